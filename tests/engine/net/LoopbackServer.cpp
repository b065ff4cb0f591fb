// The test server: cpp-httplib on a thread, plain or with a self-signed certificate made at start.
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
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace fe::test {
namespace {

// Runs an HTTP or HTTPS server on its own thread and records each POST that reaches a route, so a
// test can compare what it sent with what arrived. The constructor registers the routes, binds,
// and only then starts the thread. Handlers share Impl with the test's thread, and one mutex
// covers the request list and the released flag. The destructor sets that flag and wakes the
// waiting handlers before it stops the server and joins. Two helpers stand apart: one picks a port
// with no listener, the other decodes form bodies.
struct SelfSigned {
    EVP_PKEY* key = nullptr;
    X509*     cert = nullptr;

    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name and the key signs its own certificate, so no chain
        // leads to a trusted root. Signing comes last because the signature covers the fields set
        // above.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

}  // namespace

struct LoopbackServer::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread                      thread;
    int                              port = -1;
    std::string                      scheme;

    // Guards released and received, which the server's handler threads and the test's thread both
    // use.
    mutable std::mutex           mutex;
    std::condition_variable      release;
    bool                         released = false;
    std::vector<ReceivedRequest> received;

    void Record(const httplib::Request& req) {
        const std::lock_guard lock(mutex);
        received.push_back({req.path, req.get_header_value("Content-Type"), req.body});
    }
};

LoopbackServer::LoopbackServer(Kind kind) : impl(std::make_unique<Impl>()) {
    Impl& s = *impl;
    if (kind == Kind::SelfSignedTls) {
        // The TLS context takes its own references to the certificate and key, so identity may be
        // freed at the end of this block.
        const SelfSigned identity;
        s.server = std::make_unique<httplib::SSLServer>(identity.cert, identity.key);
        s.scheme = "https";
    } else {
        s.server = std::make_unique<httplib::Server>();
        s.scheme = "http";
    }
    httplib::Server& http = *s.server;
    http.Post("/ok", [&s](const httplib::Request& req, httplib::Response& res) {
        s.Record(req);
        res.set_content("hello 世界", "text/plain; charset=utf-8");
    });
    http.Post("/echo", [&s](const httplib::Request& req, httplib::Response& res) {
        s.Record(req);
        res.set_content(req.body, "text/plain");
    });
    http.Post("/fail", [&s](const httplib::Request& req, httplib::Response& res) {
        s.Record(req);
        res.status = 500;
        res.set_content("boom", "text/plain");
    });
    http.Post("/empty", [&s](const httplib::Request& req, httplib::Response& res) {
        s.Record(req);
        res.status = 204;
    });
    http.Post("/slow", [&s](const httplib::Request& req, httplib::Response& res) {
        s.Record(req);
        // Taken only after Record has returned: Record locks the same mutex, which is not
        // recursive.
        std::unique_lock lock(s.mutex);
        // Waiting gives up the mutex, so other routes can still record meanwhile. The wait ends on
        // release or after ten seconds, and the reply is set either way.
        s.release.wait_for(lock, std::chrono::seconds(10), [&s] { return s.released; });
        res.set_content("late", "text/plain");
    });
    http.Post("/drip", [&s](const httplib::Request& req, httplib::Response& res) {
        s.Record(req);
        // One byte every 250 ms, until the server is destroyed or ten seconds have passed.
        res.set_chunked_content_provider("text/plain", [&s](std::size_t offset, httplib::DataSink& sink) {
            std::unique_lock lock(s.mutex);
            // offset counts the bytes sent so far, one per call, so 40 waits of 250 ms make the
            // ten seconds. wait_for gives true only when released is set; a wait that runs out
            // gives false and goes on to send a byte.
            if (offset >= 40 ||
                s.release.wait_for(lock, std::chrono::milliseconds(250), [&s] { return s.released; })) {
                sink.done();
                return true;
            }
            // Unlocked before the write, which may block on a slow client while other handlers
            // need the mutex.
            lock.unlock();
            return sink.write("x", 1);
        });
    });
    s.port = http.bind_to_any_port("127.0.0.1");
    // A failed bind leaves the thread unstarted, and Running() then returns false.
    if (s.port <= 0) return;
    s.thread = std::thread([&http] { http.listen_after_bind(); });
    // The listening thread sets the running state itself, so the constructor waits for it, for at
    // most 2000 sleeps of 1 ms.
    for (int i = 0; i < 2000 && !http.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    {
        // Set under the mutex so that a handler that has just tested the flag and is about to
        // sleep cannot miss the wake-up. This has to come before the join, because the listening
        // thread ends only when its running handlers have returned.
        const std::lock_guard lock(impl->mutex);
        impl->released = true;
    }
    impl->release.notify_all();
    impl->server->stop();
    if (impl->thread.joinable()) impl->thread.join();
}

bool LoopbackServer::Running() const {
    return impl->port > 0 && impl->server->is_running();
}
int LoopbackServer::Port() const {
    return impl->port;
}

std::string LoopbackServer::Url(std::string_view path) const {
    return impl->scheme + "://127.0.0.1:" + std::to_string(impl->port) + std::string(path);
}

std::vector<ReceivedRequest> LoopbackServer::Received() const {
    const std::lock_guard lock(impl->mutex);
    return impl->received;
}

int ClosedLoopbackPort() {
    const int   fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname reads back which one it chose.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

std::vector<std::pair<std::string, std::string>> DecodeForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t                                      start = 0;
    // An empty body gives no fields. Otherwise <= keeps the piece after a trailing '&': "a=1&" has
    // size 4, start becomes 4 after the first field, and a second field with an empty name and
    // value follows.
    while (start <= body.size() && !body.empty()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        // Only the first '=' splits, so "a=b=c" gives "a" and "b=c". Without one, eq is npos and
        // the whole piece becomes the name.
        const std::size_t      eq = pair.find('=');
        const std::string      name(pair.substr(0, eq));
        const std::string      value(eq == std::string_view::npos ? "" : pair.substr(eq + 1));
        // Decoding comes after the splitting, so an escaped '&' or '=' stays inside its field. The
        // true argument also turns '+' into a space.
        fields.emplace_back(httplib::detail::decode_url(name, true),
                            httplib::detail::decode_url(value, true));
        start = end + 1;
    }
    return fields;
}

}  // namespace fe::test
