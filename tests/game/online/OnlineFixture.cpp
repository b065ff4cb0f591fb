// The online fixture: the title scene, the in-process server, and a probe sender built on the request frame.
#include "OnlineFixture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "foundation/Common.h"
#include "online/ErrorMsg.h"
#include "online/ServerReply.h"
#include "scenes/Scenes.h"

namespace game::test {

// Also the retry's target: each resend starts a new coroutine with a new request.
void ProbeSender::Send() {
    StartCoroutine(HTTP_Probe(), "HTTP_Probe");
}

fe::Routine ProbeSender::HTTP_Probe() {
    // Counts attempts, resends included, while answered rises only for a reply that passed each
    // check below. One refused attempt followed by a good one leaves sent at 2 and answered at 1.
    ++sent;
    RequestGuard guard =
        RequestGuard::Retry(popup, *this, [self = fe::Ref<ProbeSender>(*this)] { self->Send(); });
    guard.logTransport = logTransport;
    const std::shared_ptr<ServerRequest> request =
        ServerRequest::Guarded(script, fe::WebForm{}, std::move(guard));
    co_await fe::WaitDone(request);
    // A request that did not pass ends the routine here, with reply and answered as they were.
    if (!request->Passed()) co_return;
    const std::vector<std::string> got = SplitReply(request->text(), ",");
    // SplitReply drops empty pieces, so a reply of "1,,2" counts as two fields and fails a probe
    // that expects three.
    if (got.size() != fields) {
        fe::Log::Write("(ERROR) result = " + request->text());
        request->Fail();
        co_return;
    }
    // With firstNumber 1, "success,50" has only its 50 read as a number; with the default 0 the
    // word itself would fail.
    for (std::size_t i = firstNumber; i < got.size(); ++i) {
        if (!ParseReplyInt(got[i])) {
            LogReplyNumberError("field", got[i]);
            request->Fail();
            co_return;
        }
    }
    // Stored only after the whole reply was read, so a bad reply never replaces the last good one.
    reply = got;
    ++answered;
}

// The server starts before the title scene loads, since its port is known only once it runs and
// serverBase must point to it before anything in the scene can send.
OnlineTest::OnlineTest() {
    gameserver::ServerOptions options;
    options.databasePath = (h.dataDir() / "ferrumo-server.db").string();
    // The clock reads the atomic now on each call, so a test moves the server's time with a plain
    // now += 3600.
    options.clock = [this] {
        return std::chrono::system_clock::time_point(std::chrono::seconds(now.load()));
    };
    options.log = [this](std::string_view line) {
        // The server may log from a thread other than the test's, so writer and reader (ServerLog)
        // take the same mutex.
        const std::lock_guard lock(logMutex);
        serverLog.emplace_back(line);
    };
    std::string error;
    server = gameserver::GameServer::Start(std::move(options), error);
    EXPECT_TRUE(server) << error;
    if (server) CommonSettings::Current().serverBase = server->BaseUrl();
    fe::Log::ClearCapture();
    RegisterScenes();
    fe::SceneManager::LoadSceneNow("main");
    // These suites drive the requests themselves: the title's own chains and date check stay out of it.
    for (const char* object : {"LoginManager", "LifeTimer"})
        if (fe::GameObject* found = fe::GameObject::Find(object)) fe::DestroyImmediate(*found);
    h.Step();
}

OnlineTest::~OnlineTest() {
    // Requests end before the server they talk to. The server goes while now, logMutex and
    // serverLog still exist, because its clock and log callbacks use them through this.
    fe::WebRequest::Shutdown();
    server.reset();
}

LinkManager& OnlineTest::Hub() {
    LinkManager* hub = fe::SceneManager::GetActiveScene().FindObjectOfType<LinkManager>();
    EXPECT_NE(hub, nullptr);
    return *hub;
}

ProbeSender& OnlineTest::MakeProbe(std::string_view script, std::size_t fields) {
    ProbeSender& probe = fe::SceneManager::GetActiveScene().CreateObject("Probe").AddComponent<ProbeSender>();
    probe.script = std::string(script);
    probe.fields = fields;
    probe.popup = Hub().ErrorMsg;
    return probe;
}

// The deadline runs on the real steady clock, not on the server's now. The predicate is tested
// before the deadline, so one that already holds returns true without stepping a frame.
bool OnlineTest::Pump(const std::function<bool()>& pred, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        fe::WebRequest::WaitForActivity(5);
        h.Step();
    }
    return true;
}

// The count reaches zero before the waiting coroutines have run on; the extra frames let them act
// on their replies.
void OnlineTest::Settle() {
    EXPECT_TRUE(Pump([] { return fe::WebRequest::InFlightCount() == 0; }));
    h.Step(2);
}

// The stored uuid is put together from three parts: the text sent, the id the server answered and
// the random letters. For id 1 it ends in "_1_" and the eight letters. Nothing is stored unless
// the request passed and the id reads as a number.
void OnlineTest::RegisterPlayer() {
    fe::WebForm       form;
    const std::string sent = "0123456789abcdef0123456789abcdef_" + PHPServerController::GetRandomWords(4);
    const std::string letters = PHPServerController::GetRandomWords(8);
    form.AddField("uuid", sent);
    form.AddField("uuid_random", letters);
    form.AddField("ownerName", "Registering");
    form.AddField("os", "Linux");
    form.AddField("appver", Common::APP_VERSION_AT_INSTALL);
    const auto request = ServerRequest::Guarded(Common::URL_REGISTER, form);
    ASSERT_TRUE(Pump([&] { return request->IsDone(); }));
    ASSERT_TRUE(request->Passed());
    const std::optional<std::int32_t> id = ParseReplyInt(request->text());
    ASSERT_TRUE(id) << request->text();
    DataStorageManager store;
    store.SetUserID(*id);
    store.SetUserUUID(sent + "_" + request->text() + "_" + letters);
}

std::vector<std::string> OnlineTest::ServerLog() const {
    const std::lock_guard lock(logMutex);
    return serverLog;
}

std::size_t LogCount(std::string_view fragment) {
    return fe::Log::CountContaining(fragment);
}

}  // namespace game::test
