// Injected faults as the game's transport sees them: late, failed, empty, cut off, truncated, garbage and
// chosen replies, per script and for a number of requests; set by option, by the API or on the test endpoint.
#include <gtest/gtest.h>

#include <chrono>

#include "ServerFixture.h"
#include "engine/net/WebRequest.h"

namespace gameserver::test {
namespace {

using protocol::DigestScript;
using protocol::Script;

// Sets faults on a running server and checks what a request then reports: a network error, an http
// error, a status and a body. A FaultPlan holds a kind, seconds and a number of requests, and is
// attached to one script. Tests set it through SetFault, then send requests with the fixture's
// Post or Reply, or poll WebRequest themselves when several must be in flight. Most plans last for
// one request, so the next one shows that the server has gone back to normal. The last test needs
// no server and checks how the text form of a fault is parsed.
class FaultsTest : public ServerTest {
  protected:
    fe::WebForm Setting() const { return {}; }
    // Takes a bare path because the test endpoints are not among the scripts that Post accepts.
    // The request advances through PollAll on this thread, so the loop has to keep polling until
    // it is done; the time-out of 5 bounds the wait when no answer comes.
    Exchange    PostTo(const std::string& path, const fe::WebForm& form) {
           const auto request = fe::WebRequest::Post(server->BaseUrl() + path, form, 5);
           fe::WebRequest::PollAll();
           while (!request->IsDone()) {
               fe::WebRequest::WaitForActivity(20);
               fe::WebRequest::PollAll();
        }
           return {request->isNetworkError(), request->isHttpError(), request->responseCode(), request->text()};
    }
};

TEST_F(FaultsTest, EachKindReachesTheGameAsItsOwnFailure) {
    // A delay counts as a failure only against the time-out: 1.0 with a limit of 0.3 gives a
    // network error and status 0, while 0.2 with a limit of 15 gives the normal reply. Truncated
    // and garbage replies keep status 200 and raise neither error flag, so only the body gives
    // them away: "succ" is the first four of the nine characters of "success,3".
    const struct {
        const char* what;
        FaultPlan   plan;
        double      timeout;
        bool        networkError, httpError;
        long        status;
        std::string body;
    } cases[] = {
        {"500", {FaultKind::Status500, 0, 1}, 15, false, true, 500, "Internal Server Error"},
        {"204", {FaultKind::Status204, 0, 1}, 15, false, false, 204, ""},
        {"late past the time-out", {FaultKind::Delay, 1.0, 1}, 0.3, true, false, 0, ""},
        {"late within the time-out", {FaultKind::Delay, 0.2, 1}, 15, false, false, 200, "success,3"},
        {"cut off", {FaultKind::Drop, 0, 1}, 15, true, false, 0, ""},
        {"truncated", {FaultKind::Truncate, 0, 1}, 15, false, false, 200, "succ"},
        {"garbage", {FaultKind::Garbage, 0, 1}, 15, false, false, 200, std::string(kGarbageBody)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server->SetFault(Script::GetPlayerSettingVerification, c.plan);
        const Exchange spoiled = Post(Script::GetPlayerSettingVerification, Setting(), c.timeout);
        EXPECT_EQ(spoiled.networkError, c.networkError);
        EXPECT_EQ(spoiled.httpError, c.httpError);
        EXPECT_EQ(spoiled.status, c.status);
        EXPECT_EQ(spoiled.body, c.body);
        // Each plan is for one request, so this second one must get the real answer; it also
        // leaves no fault behind for the next case.
        EXPECT_EQ(Reply(Script::GetPlayerSettingVerification, Setting()), "success,3") << "once only";
    }
    // A chosen reply is used up by one request too.
    server->SetReply(Script::GetPlayerSettingVerification, "error,123");
    EXPECT_EQ(Post(Script::GetPlayerSettingVerification, Setting()).body, "error,123");
    EXPECT_EQ(Reply(Script::GetPlayerSettingVerification, Setting()), "success,3") << "once only";
}

TEST_F(FaultsTest, FailedStatusesRunNothingWhileLostRepliesKeepWhatTheScriptDid) {
    server->SetFault(Script::Register, {FaultKind::Status500, 0, 1});
    EXPECT_TRUE(Post(Script::Register, Keys({})).httpError);
    // The chosen reply stands in for the script, so no account with id 77 or any other is made;
    // the registration below still gets id 1.
    server->SetReply(Script::Register, "77");
    EXPECT_EQ(Post(Script::Register, Keys({})).body, "77");
    EXPECT_EQ(Register().id, 1) << "neither failed registration made an account";

    const Player player = Register();
    fe::WebForm  buy = Keys(player);
    buy.AddField("shop_item_no", 1009);
    buy.AddField("sum", 0);
    buy.AddField("money", 100);
    buy.AddField("value_key", ValueKey(DigestScript::BuyItem, {1009, 0}));
    // The lost answer is followed by the same form, still with sum 0 and money 100. The item costs
    // 15, so one charge leaves 85; a second would leave 70.
    server->SetFault(Script::BuyItem, {FaultKind::Drop, 0, 1});
    EXPECT_TRUE(Post(Script::BuyItem, buy).networkError);
    // The game's resend finds the purchase made and gets its answer.
    EXPECT_EQ(Reply(Script::BuyItem, buy), "success,1,1,85");
}

TEST_F(FaultsTest, RegistrationSentAgainAfterALostAnswerGetsTheAccountItMade) {
    fe::WebForm form;
    form.AddField("uuid", "0123456789abcdef_Ab3d");
    form.AddField("uuid_random", "Zy98Xw76");
    form.AddField("ownerName", "Registering");
    form.AddField("os", "Linux 6.1 x86_64");
    form.AddField("appver", 29);
    // Neither fault lets the id through: a dropped reply has an empty body and a garbage one has
    // other text. The form stays the same each time, with the same uuid and uuid_random, which is
    // what makes these repeats and not new registrations.
    for (const FaultKind kind : {FaultKind::Drop, FaultKind::Garbage}) {
        server->SetFault(Script::Register, {kind, 0, 1});
        EXPECT_NE(Post(Script::Register, form).body, "1");
    }
    EXPECT_EQ(Reply(Script::Register, form), "1");
    EXPECT_EQ(Reply(Script::Register, form), "1");
    // The account answers to the uuid the game builds from that answer.
    fe::WebForm login = Keys({1, "0123456789abcdef_Ab3d_1_Zy98Xw76"});
    login.AddField("appver", 29);
    EXPECT_EQ(Split(Reply(Script::Login, login), ",").size(), 9u);
    // Four sendings of the form above made one account, so the next free id is 2.
    EXPECT_EQ(Register().id, 2) << "another registration is another account";
}

TEST_F(FaultsTest, FaultsStayOnTheirScriptAndLastAsManyRequestsAsAsked) {
    server->SetFault(Script::GetDailyContent, {FaultKind::Status204, 0, 2});
    // A request to another script gets its normal answer and does not use up one of the two
    // faults, as the two 204 replies below show.
    EXPECT_EQ(Reply(Script::GetPlayerSettingVerification, Setting()), "success,3");
    EXPECT_EQ(Post(Script::GetDailyContent, {}).status, 204);
    EXPECT_EQ(Post(Script::GetDailyContent, {}).status, 204);
    EXPECT_EQ(Post(Script::GetDailyContent, {}).status, 200);

    // A count of -1 sets no limit: the fault stays until ClearFaults.
    server->SetFault(Script::GetDailyContent, {FaultKind::Status500, 0, -1});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Post(Script::GetDailyContent, {}).status, 500);
    server->ClearFaults();
    EXPECT_EQ(Post(Script::GetDailyContent, {}).status, 200);
}

TEST_F(FaultsTest, TwoRequestsFailingAtOnceAreBothAnsweredWhenSentAgain) {
    const Player player = Register();
    server->SetFault(Script::UpdateVersion, {FaultKind::Status500, 0, 1});
    server->SetFault(Script::GetDateVerification, {FaultKind::Delay, 1.0, 1});
    fe::WebForm update;
    update.AddField("id", player.id);
    update.AddField("appver", 30);
    fe::WebForm date = Keys(player);
    date.AddField("os", 2);
    const auto url = server->BaseUrl();
    // Both requests are started before either is polled, so they are in flight together and fail
    // in different ways: the first by status 500, the second because its delay of 1.0 exceeds the
    // time-out of 0.3.
    const auto a =
        fe::WebRequest::Post(url + std::string(protocol::ScriptPath(Script::UpdateVersion)), update, 0.3);
    const auto b =
        fe::WebRequest::Post(url + std::string(protocol::ScriptPath(Script::GetDateVerification)), date, 0.3);
    fe::WebRequest::PollAll();
    // One PollAll serves both requests, and the loop ends only when both are done, whichever fails
    // first.
    while (!a->IsDone() || !b->IsDone()) {
        fe::WebRequest::WaitForActivity(20);
        fe::WebRequest::PollAll();
    }
    EXPECT_TRUE(a->isHttpError());
    EXPECT_TRUE(b->isNetworkError());
    EXPECT_EQ(Reply(Script::UpdateVersion, update), "end");
    EXPECT_EQ(Split(Reply(Script::GetDateVerification, date), ",").size(), 4u);
}

TEST_F(FaultsTest, StoppingEndsRepliesHeldBack) {
    server->SetFault(Script::GetDailyContent, {FaultKind::Delay, 600, 1});
    const auto request = fe::WebRequest::Post(
        server->BaseUrl() + std::string(protocol::ScriptPath(Script::GetDailyContent)), {}, 0);
    // These rounds give the request time to reach the server, so that its reply is being held back
    // when the server is stopped.
    for (int i = 0; i < 10; ++i) {
        fe::WebRequest::PollAll();
        fe::WebRequest::WaitForActivity(10);
    }
    const auto start = std::chrono::steady_clock::now();
    StopServer();
    // The limit of 30 seconds leaves room for a slow machine yet is far below the delay of 600, so
    // waiting for the delay would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
        << "Stop() waited for the delay";
}

TEST_F(FaultsTest, TestEndpointSetsFaultsOnlyWhenEnabled) {
    fe::WebForm fault;
    fault.AddField("fault", "get_daily_content.php=garbage@1");
    // Without testEndpoints the path answers 404 like an unknown one, so the server has to be
    // started again with the option set.
    EXPECT_EQ(PostTo("_test/fault", fault).status, 404);

    ServerOptions options;
    options.testEndpoints = true;
    StartServer(options);
    EXPECT_EQ(PostTo("_test/fault", fault).body, "success");
    EXPECT_EQ(Reply(Script::GetDailyContent, {}), std::string(kGarbageBody));
    EXPECT_EQ(Reply(Script::GetDailyContent, {}), "3,1,0,100,4,1,0,50");

    // Starts from an empty form so that the request carries just the new plan. That plan has no
    // count and would last until the clear request below.
    fault = {};
    fault.AddField("fault", "get_daily_content.php=500");
    EXPECT_EQ(PostTo("_test/fault", fault).body, "success");
    EXPECT_EQ(Post(Script::GetDailyContent, {}).status, 500);
    EXPECT_EQ(PostTo("_test/clear", {}).body, "success");
    EXPECT_EQ(Post(Script::GetDailyContent, {}).status, 200);

    fe::WebForm bad;
    bad.AddField("fault", "nothing.php=500");
    const Exchange refused = PostTo("_test/fault", bad);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body, "fault: no script \"nothing.php\"");
}

// The form is script=kind, with :seconds after delay and @times at the end, both optional. Without
// them seconds is 16, whatever the kind, and times is -1, meaning no limit. So "login.php=204@3"
// gives 16 and 3, and "buy_item.php=delay:0.5" gives 0.5 and -1. The release/ prefix may be left
// out but .php may not, and a count of 0 or a negative delay is refused.
TEST(FaultPlanTest, ParsesTheOptionsForm) {
    const struct {
        const char*      text;
        bool             ok;
        protocol::Script script;
        FaultKind        kind;
        double           seconds;
        int              times;
    } cases[] = {
        {"score_upload.php=delay:16@1", true, protocol::Script::ScoreUpload, FaultKind::Delay, 16, 1},
        {"release/login.php=500", true, protocol::Script::Login, FaultKind::Status500, 16, -1},
        {"login.php=204@3", true, protocol::Script::Login, FaultKind::Status204, 16, 3},
        {"buy_item.php=delay:0.5", true, protocol::Script::BuyItem, FaultKind::Delay, 0.5, -1},
        {"set_point.php=truncate", true, protocol::Script::SetPoint, FaultKind::Truncate, 16, -1},
        {"login.php=drop", true, protocol::Script::Login, FaultKind::Drop, 16, -1},
        {"login.php=garbage", true, protocol::Script::Login, FaultKind::Garbage, 16, -1},
        {"login.php", false, {}, {}, 0, 0},
        {"login=500", false, {}, {}, 0, 0},
        {"login.php=404", false, {}, {}, 0, 0},
        {"login.php=500@0", false, {}, {}, 0, 0},
        {"login.php=delay:-1", false, {}, {}, 0, 0},
        {"login.php=delay:x", false, {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        protocol::Script script{};
        FaultPlan        plan;
        std::string      error;
        ASSERT_EQ(ParseFault(c.text, script, plan, error), c.ok) << error;
        // Refused texts must give a reason; the script and plan columns of their rows are only
        // fillers and are not compared.
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(script, c.script);
        EXPECT_EQ(plan.kind, c.kind);
        EXPECT_DOUBLE_EQ(plan.seconds, c.seconds);
        EXPECT_EQ(plan.times, c.times);
    }
}

}  // namespace
}  // namespace gameserver::test
