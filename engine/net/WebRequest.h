// Form posts over libcurl's multi interface, polled once per frame on the main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/WebForm.h"

namespace fe {

// What ends a request whose peer stops answering, with or without a time-out: no connection within
// connectSeconds, or under kStallBytesPerSecond for stallSeconds (whole seconds). A server that answers
// keeps all the time it is given; a dead, silent or trickling one cannot hold a request for the run.
struct WebStallLimits {
    static constexpr long kStallBytesPerSecond = 64;
    double                connectSeconds = 10;
    long                  stallSeconds = 30;
};

// One form post. Post() returns at once with a shared handle; the transfer moves on inside PollAll(), which
// the frame loop calls once per frame, and a routine waits until IsDone(). The engine keeps a request alive
// while it is in flight, so a caller may drop its handle without cancelling it.
//
// Only https is sent, with the peer's certificate and host name always verified. Plain http is allowed to
// loopback hosts only (127.0.0.0/8, localhost, [::1]); any other address or scheme ends the request at once
// with a network error and nothing is sent. Redirects are not followed. Request bodies are never logged.
//
// The result accessors keep the names the game reads (isNetworkError, responseCode, ...). Main thread only.
class WebRequest {
    struct PassKey {};

  public:
    // timeoutSeconds: the whole exchange must end within it, else a network error; 0 (or less) means none.
    static std::shared_ptr<WebRequest> Post(std::string_view url, const WebForm& form,
                                            double timeoutSeconds = 0, WebStallLimits limits = {});

    // Advances every transfer without blocking and finishes the ones that ended.
    static void PollAll();
    // Blocks until some transfer has socket activity or maxMilliseconds have passed; returns at once when
    // nothing is in flight. For tests and tools that pump requests outside the frame loop.
    static void WaitForActivity(int maxMilliseconds);
    // Aborts everything in flight (each ends as a network error "Request aborted") and frees the multi
    // handle. Called at exit; a later Post starts afresh.
    static void        Shutdown();
    static std::size_t InFlightCount();
    // Starts loading libcurl in the background, for a program that will send soon: the first Post then
    // finds it ready instead of loading it inside a frame.
    static void Preload();

    WebRequest(PassKey, std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const { return done; }
    // Ends this request now as a network error "Request aborted"; harmless once done.
    void Abort();

    // A network error covers every failure to get a whole reply: refused address, no connection, TLS
    // failure, time-out, abort, a reply too large. Then responseCode is 0 and text is empty.
    bool isNetworkError() const { return networkError; }
    // A reply arrived with a status of 400 or above.
    bool               isHttpError() const { return httpError; }
    long               responseCode() const { return status; }
    const std::string& text() const { return body; }
    // A short description of the failure, empty on success.
    const std::string& error() const { return errorText; }
    const std::string& url() const { return target; }

  private:
    bool Start(const WebForm& form, double timeoutSeconds, const WebStallLimits& limits);
    void Finish(int curlCode);
    void FailNow(std::string message);
    void Release();

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);

    std::string target;
    std::string payload;  // the encoded form; libcurl reads it in place while the request is in flight
    std::string body;
    std::string errorText;
    long        status = 0;
    bool        done = false;
    bool        networkError = false;
    bool        httpError = false;
    bool        tooLarge = false;
    void*       easy = nullptr;       // CURL*
    void*       parsedUrl = nullptr;  // CURLU*, the very URL that was checked
    void*       headers = nullptr;    // curl_slist*
};

}  // namespace fe
