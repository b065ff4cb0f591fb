// The HTTP side of the server: cpp-httplib on its own thread, one route per script, faults applied around it.
// The packaged cpp-httplib is a compiled library built with these three; the header must agree with it.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include "core/GameServer.h"

#include <httplib.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "core/Database.h"
#include "core/Form.h"
#include "core/Schema.h"
#include "core/ScriptSupport.h"
#include "core/Scripts.h"

namespace gameserver {
namespace {

constexpr std::size_t      kMaxRequestBytes = 64 * 1024;
constexpr std::string_view kReplyType = "text/plain; charset=utf-8";

bool IsLoopback(std::string_view host) {
    return host == "localhost" || host == "::1" || host.substr(0, 4) == "127.";
}

}  // namespace

struct GameServer::Impl {
    ServerOptions                    options;
    std::unique_ptr<Database>        db;
    std::mutex                       dbMutex;  // one request at a time touches the database
    FaultTable                       faults;
    std::unique_ptr<httplib::Server> http;
    std::thread                      thread;
    int                              port = -1;
    std::string                      scheme = "http";

    std::mutex              stopMutex;
    std::condition_variable stopSignal;
    bool                    stopping = false;

    void Log(std::string_view line) const {
        if (options.log) {
            options.log(line);
        } else {
            std::fprintf(stderr, "ferrumo-server: %.*s\n", static_cast<int>(line.size()), line.data());
        }
    }

    std::int64_t Now() const {
        const auto now = options.clock ? options.clock() : std::chrono::system_clock::now();
        return std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
    }

    // Waits, or returns early once the server stops.
    void Hold(double seconds) {
        std::unique_lock lock(stopMutex);
        stopSignal.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping; });
    }

    void Serve(protocol::Script script, const httplib::Request& req, httplib::Response& res);
    void ServeTest(const httplib::Request& req, httplib::Response& res, bool clear);
    void Route();
};

void GameServer::Impl::Serve(protocol::Script script, const httplib::Request& req, httplib::Response& res) {
    const FaultTable::Taken taken = faults.Take(script);
    const FaultPlan&        fault = taken.plan;
    if (fault.kind == FaultKind::Status500) {
        res.status = 500;
        res.set_content("Internal Server Error", std::string(kReplyType));
        return;
    }
    if (fault.kind == FaultKind::Status204) {
        res.status = 204;
        return;
    }
    if (fault.kind == FaultKind::Reply) {
        res.set_content(taken.body, std::string(kReplyType));
        return;
    }
    ScriptReply reply;
    {
        const std::lock_guard lock(dbMutex);
        ScriptContext         context{*db, options.digestKeys, Now(), req.remote_addr};
        reply = RunScript(script, context, req.body);
        if (reply.refusal == Refusal::Server)
            Log(std::string(protocol::ScriptFile(script)) + ": database: " + db->FirstError());
    }
    if (reply.refusal && reply.refusal != Refusal::Server)
        Log(std::string(protocol::ScriptFile(script)) +
            " refused: " + std::string(RefusalName(*reply.refusal)));

    switch (fault.kind) {
        case FaultKind::Delay:
            Hold(fault.seconds);
            break;
        case FaultKind::Drop:
            // The status line and headers go out, then the connection closes before the body.
            res.set_content_provider(reply.body.size() + 1, std::string(kReplyType),
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        case FaultKind::Truncate:
            reply.body = TruncatedBody(reply.body);
            break;
        case FaultKind::Garbage:
            reply.body = std::string(kGarbageBody);
            break;
        default:
            break;
    }
    res.set_content(reply.body, std::string(kReplyType));
}

void GameServer::Impl::ServeTest(const httplib::Request& req, httplib::Response& res, bool clear) {
    if (!IsLoopback(req.remote_addr)) {
        res.status = 403;
        return;
    }
    if (clear) {
        faults.ClearAll();
        res.set_content("success", std::string(kReplyType));
        return;
    }
    // One field "fault" in the command line's form: SCRIPT=KIND[:SECONDS][@TIMES].
    const std::optional<FormFields> fields = DecodeForm(req.body);
    protocol::Script                script{};
    FaultPlan                       plan;
    std::string                     error;
    if (!fields || fields->size() != 1 || (*fields)[0].first != "fault" ||
        !ParseFault((*fields)[0].second, script, plan, error)) {
        res.status = 400;
        res.set_content(error.empty() ? "expected one field fault=SCRIPT=KIND[:SECONDS][@TIMES]" : error,
                        std::string(kReplyType));
        return;
    }
    faults.Set(script, plan);
    res.set_content("success", std::string(kReplyType));
}

void GameServer::Impl::Route() {
    http->Post(R"(/release/([A-Za-z0-9_]+\.php))",
               [this](const httplib::Request& req, httplib::Response& res) {
                   const std::optional<protocol::Script> script = protocol::FindScript(req.matches[1].str());
                   if (!script) {
                       res.status = 404;
                       return;
                   }
                   Serve(*script, req, res);
               });
    if (options.testEndpoints) {
        http->Post("/_test/fault", [this](const httplib::Request& req, httplib::Response& res) {
            ServeTest(req, res, false);
        });
        http->Post("/_test/clear", [this](const httplib::Request& req, httplib::Response& res) {
            ServeTest(req, res, true);
        });
    }
}

GameServer::GameServer(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

GameServer::~GameServer() {
    Stop();
}

std::unique_ptr<GameServer> GameServer::Start(ServerOptions options, std::string& error) {
    auto s = std::make_unique<Impl>();
    s->options = std::move(options);
    const ServerOptions& o = s->options;
    const bool           tls = !o.certFile.empty() || !o.keyFile.empty();
    if (o.databasePath.empty()) {
        error = "no database file given";
        return nullptr;
    }
    if (tls && (o.certFile.empty() || o.keyFile.empty())) {
        error = "HTTPS needs both a certificate and a key";
        return nullptr;
    }
    if (!tls && !IsLoopback(o.host)) {
        error = "plain http is served on loopback addresses only; give a certificate and a key for " + o.host;
        return nullptr;
    }
    if (o.port < 0 || o.port > 65535) {
        error = "port " + std::to_string(o.port) + " is not a port";
        return nullptr;
    }

    s->db = Database::Open(o.databasePath, error);
    if (!s->db) return nullptr;
    if (!PrepareDatabase(*s->db, o.seedJson.empty() ? BuiltInSeed() : std::string_view(o.seedJson), error))
        return nullptr;
    for (const auto& [script, plan] : o.faults) s->faults.Set(script, plan);

    if (tls) {
        auto secure = std::make_unique<httplib::SSLServer>(o.certFile.c_str(), o.keyFile.c_str());
        if (!secure->is_valid()) {
            error = "cannot read the certificate " + o.certFile + " or the key " + o.keyFile;
            return nullptr;
        }
        s->http = std::move(secure);
        s->scheme = "https";
    } else {
        s->http = std::make_unique<httplib::Server>();
    }
    s->http->set_payload_max_length(kMaxRequestBytes);
    // Replies go out as headers and body in two writes; without this each waits for a delayed ACK.
    s->http->set_tcp_nodelay(true);
    s->Route();
    if (o.port == 0) {
        s->port = s->http->bind_to_any_port(o.host);
    } else {
        s->port = s->http->bind_to_port(o.host, o.port) ? o.port : -1;
    }
    if (s->port <= 0) {
        error = "cannot listen on " + o.host + ":" + std::to_string(o.port);
        return nullptr;
    }
    httplib::Server& http = *s->http;
    s->thread = std::thread([&http] { http.listen_after_bind(); });
    for (int i = 0; i < 5000 && !http.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::unique_ptr<GameServer>(new GameServer(std::move(s)));
}

void GameServer::Stop() {
    if (!impl || !impl->http) return;
    {
        const std::lock_guard lock(impl->stopMutex);
        impl->stopping = true;
    }
    impl->stopSignal.notify_all();
    impl->http->stop();
    if (impl->thread.joinable()) impl->thread.join();
    impl->http.reset();
    const std::lock_guard lock(impl->dbMutex);
    impl->db.reset();
}

int GameServer::Port() const {
    return impl->port;
}

std::string GameServer::BaseUrl() const {
    const std::string& host = impl->options.host;
    const std::string  shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return impl->scheme + "://" + shown + ":" + std::to_string(impl->port) + "/";
}

void GameServer::SetFault(protocol::Script script, FaultPlan plan) {
    impl->faults.Set(script, plan);
}

void GameServer::SetReply(protocol::Script script, std::string body, int times) {
    impl->faults.SetReply(script, std::move(body), times);
}

void GameServer::ClearFaults() {
    impl->faults.ClearAll();
}

bool GameServer::AddStageRecord(const StageRecord& record, std::string& error) {
    const std::lock_guard lock(impl->dbMutex);
    Database&             db = *impl->db;
    if (!db.Begin()) {
        error = "database: " + db.FirstError();
        return false;
    }
    const bool ok = InsertStageRecord(db, record, Setting(db, "max_stage"), error);
    if (!ok) {
        db.Rollback();
        return false;
    }
    if (!db.Finish()) {
        error = "database: " + db.FirstError();
        return false;
    }
    return true;
}

bool GameServer::AddMailRecord(const MailRecord& record, std::string& error) {
    const std::lock_guard lock(impl->dbMutex);
    Database&             db = *impl->db;
    if (!db.Begin()) {
        error = "database: " + db.FirstError();
        return false;
    }
    if (!InsertMailRecord(db, record, error)) {
        db.Rollback();
        return false;
    }
    if (!db.Finish()) {
        error = "database: " + db.FirstError();
        return false;
    }
    return true;
}

}  // namespace gameserver
