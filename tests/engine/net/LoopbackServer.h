// A small HTTP(S) server on an ephemeral 127.0.0.1 port, for the web request tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fe::test {

struct ReceivedRequest {
    std::string path;
    std::string contentType;
    std::string body;
};

// Routes (all POST): /ok replies 200 "hello 世界"; /echo replies 200 with the request body; /fail replies
// 500 "boom"; /empty replies 204; /slow holds its reply until the server is destroyed; /drip trickles its
// reply one byte every 250 ms (40 bytes, ten seconds).
class LoopbackServer {
  public:
    enum class Kind { Plain = 0, SelfSignedTls = 1 };

    explicit LoopbackServer(Kind kind = Kind::Plain);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool        Running() const;
    int         Port() const;
    std::string Url(std::string_view path) const;

    std::vector<ReceivedRequest> Received() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// A 127.0.0.1 port on which nothing listens (bound for a moment, then closed).
int ClosedLoopbackPort();

// Splits an application/x-www-form-urlencoded body into its fields, in order, decoded.
std::vector<std::pair<std::string, std::string>> DecodeForm(std::string_view body);

}  // namespace fe::test
