// The libcurl multi handle behind WebRequest: address checks, transfer set-up, per-frame polling.
#include "engine/net/WebRequest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/WebRequestSystem.h"

namespace fe {
namespace {

// A reply larger than this is refused: the game's replies are a few kilobytes at most.
constexpr std::size_t kMaxReplyBytes = 16u * 1024u * 1024u;

// Seconds as libcurl's whole milliseconds, at least one.
long Milliseconds(const double seconds) {
    // Rounding up and the floor of 1 matter because libcurl reads 0 as "use the default", not as
    // "at once": 0.0004 s is 0.4 ms and becomes 1. The ceiling of 2.0e9 still fits a 32-bit long,
    // and infinity or NaN gets it too.
    const double ms = std::isfinite(seconds) ? std::ceil(seconds * 1000.0) : 2.0e9;
    return static_cast<long>(std::clamp(ms, 1.0, 2.0e9));
}

// The map is what keeps a request alive after its caller dropped the handle. Its entries are
// started and not yet done: PollAll and Abort take an entry out before they finish its request,
// and Shutdown relies on that.
struct NetState {
    CURLM*                                                 multi = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<WebRequest>> inFlight;

    // At exit without Shutdown: the requests let go of their handles while the multi handle still exists.
    ~NetState() {
        inFlight.clear();
        if (multi != nullptr) Curl()->multi_cleanup(multi);
        multi = nullptr;
    }
};

NetState& State() {
    static NetState state;
    return state;
}

// The multi handle, made on first use; nullptr when libcurl is not there.
CURLM* Multi() {
    NetState& s = State();
    // A failed attempt is not remembered, so the next call tries again; after Shutdown this makes
    // a fresh handle.
    if (s.multi == nullptr && Curl() != nullptr) s.multi = Curl()->multi_init();
    return s.multi;
}

bool IsLoopbackV4(const in_addr& a) {
    return (ntohl(a.s_addr) >> 24) == 127;
}

bool IsLoopbackV6(const in6_addr& a) {
    if (IN6_IS_ADDR_LOOPBACK(&a)) return true;
    if (!IN6_IS_ADDR_V4MAPPED(&a)) return false;
    in_addr v4;
    std::memcpy(&v4, &a.s6_addr[12], sizeof v4);
    return IsLoopbackV4(v4);
}

// The host part as the URL parser gives it: IPv6 literals keep their brackets.
bool IsLoopbackHost(std::string host) {
    // Host names ignore case, so "LocalHost" must match too. The lambda takes unsigned char
    // because tolower is undefined for negative values.
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost") return true;
    in_addr v4;
    // This judges the text alone and looks no name up: a name that merely begins with "127." does
    // not parse as an address and ends at the false below.
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return IsLoopbackV4(v4);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr          v6;
        const std::string inner = host.substr(1, host.size() - 2);
        return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return false;
}

// Plain http may only ever reach this machine; the name was checked, this checks every address it became.
curl_socket_t OpenLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
    // Stays false for every other address family and for an address too short for its type, so
    // those are refused.
    bool loopback = false;
    if (address->family == AF_INET && address->addrlen >= sizeof(sockaddr_in)) {
        loopback = IsLoopbackV4(reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr);
    } else if (address->family == AF_INET6 && address->addrlen >= sizeof(sockaddr_in6)) {
        loopback = IsLoopbackV6(reinterpret_cast<const sockaddr_in6*>(&address->addr)->sin6_addr);
    }
    // Refused before a socket exists, so nothing leaves the machine; libcurl ends the transfer as
    // a failed connection.
    if (!loopback) return CURL_SOCKET_BAD;
    return socket(address->family, address->socktype, address->protocol);
}

std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (Curl()->url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string out(text);
    // The text belongs to libcurl and must go back through its own free, after the copy is taken.
    Curl()->free(text);
    return out;
}

std::string ShortError(CURLcode code, bool tooLarge) {
    // Comes first because a reply that OnBody refused arrives here as a plain write error, whose
    // own text would hide the cause.
    if (tooLarge) return "Reply too large";
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return "Request timeout";
        case CURLE_COULDNT_CONNECT:
            return "Cannot connect to destination host";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Cannot resolve destination host";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "Certificate verification failed";
        case CURLE_SSL_CONNECT_ERROR:
            return "Unable to complete SSL connection";
        case CURLE_GOT_NOTHING:
            return "Empty reply from server";
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return "Connection lost";
        default:
            return Curl()->easy_strerror(code);
    }
}

}  // namespace

WebRequest::WebRequest(PassKey, std::string url) : target(std::move(url)) {}

WebRequest::~WebRequest() {
    Release();
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string_view url, const WebForm& form, double timeoutSeconds,
                                             const WebStallLimits limits) {
    if (App::HasCurrent()) App::Current().Service<WebRequestSystem>();
    auto request = std::make_shared<WebRequest>(PassKey{}, std::string(url));
    // Only a request that started enters the map. One that was refused goes back to the caller
    // already done, its handles released. No transfer can end before the emplace, since data moves
    // only in PollAll.
    if (request->Start(form, timeoutSeconds, limits))
        State().inFlight.emplace(static_cast<CURL*>(request->easy), request);
    return request;
}

bool WebRequest::Start(const WebForm& form, double timeoutSeconds, const WebStallLimits& limits) {
    CURLM* const multi = Multi();
    if (multi == nullptr) {
        FailNow("Network unavailable");
        return false;
    }
    const CurlLibrary& curl = *Curl();
    CURLU* const       url = curl.url();
    // Each handle is stored in its member as soon as it is made, before it is checked or used, so
    // that any FailNow further down frees it through Release.
    parsedUrl = url;
    if (url == nullptr) {
        FailNow("Network unavailable");
        return false;
    }
    if (curl.url_set(url, CURLUPART_URL, target.c_str(), 0) != CURLUE_OK) {
        FailNow("Malformed URL");
        return false;
    }
    const std::string scheme = UrlPart(url, CURLUPART_SCHEME);
    const std::string host = UrlPart(url, CURLUPART_HOST);
    const bool        plain = scheme == "http";
    // An empty host also covers the case where UrlPart could not read one.
    if (host.empty() || (!plain && scheme != "https")) {
        FailNow("Unsupported protocol");
        return false;
    }
    if (plain && !IsLoopbackHost(host)) {
        Log::Write("WebRequest refused: plain http to " + host);
        FailNow("Insecure connection not allowed");
        return false;
    }

    CURL* const handle = curl.easy_init();
    easy = handle;
    if (handle == nullptr) {
        FailNow("Network unavailable");
        return false;
    }
    payload = form.Encode();
    auto* list = curl.slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    // A header name with nothing after the colon removes that header: libcurl would otherwise add
    // "Expect: 100-continue" to larger posts and wait for the server's go-ahead before sending the
    // body.
    list = curl.slist_append(list, "Expect:");
    headers = list;
    // Hands over the parsed URL itself, so the address used is the one checked above and no second
    // parse can read it differently. libcurl keeps the pointer, so the URL must outlive the easy
    // handle.
    curl.easy_setopt(handle, CURLOPT_CURLU, url);
    curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect therefore ends as an ordinary reply: a 302 gives responseCode 302 and, being
    // below 400, no HTTP error.
    curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which would act on the whole process.
    curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(handle, CURLOPT_USERAGENT, "ferrumo/0.1");
    curl.easy_setopt(handle, CURLOPT_HTTPHEADER, list);
    curl.easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(payload.size()));
    curl.easy_setopt(handle, CURLOPT_POSTFIELDS, payload.c_str());
    curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    // A raw pointer to this object: it stays valid because requests cannot be copied and the
    // destructor releases the easy handle first.
    curl.easy_setopt(handle, CURLOPT_WRITEDATA, this);
    if (plain) {
        // Never through a proxy from the environment, and never to an address off this machine.
        curl.easy_setopt(handle, CURLOPT_PROXY, "");
        curl.easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackSocket);
    }
    // Zero, negative, NaN and infinite values set no overall limit; the connect and stall limits
    // below still apply.
    if (timeoutSeconds > 0 && std::isfinite(timeoutSeconds))
        curl.easy_setopt(handle, CURLOPT_TIMEOUT_MS, Milliseconds(timeoutSeconds));
    curl.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectSeconds));
    curl.easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, WebStallLimits::kStallBytesPerSecond);
    // Zero would switch the stall check off, so one second is the least.
    curl.easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, std::max(1L, limits.stallSeconds));
    // This only queues the transfer; the first bytes move in the next PollAll.
    if (curl.multi_add_handle(multi, handle) != CURLM_OK) {
        FailNow("Network unavailable");
        return false;
    }
    return true;
}

// libcurl calls this from multi_perform, as a rule several times per reply, with the next piece
// each time. Returning anything but the number of bytes given ends the transfer.
std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto&             request = *static_cast<WebRequest*>(self);
    const std::size_t bytes = size * count;
    // The check precedes the append, so the body never outgrows the limit: a reply of exactly
    // 16777216 bytes passes, one byte more is refused.
    if (request.body.size() + bytes > kMaxReplyBytes) {
        request.tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    request.body.append(data, bytes);
    return bytes;
}

void WebRequest::Finish(int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        long received = 0;
        // The status is read from the easy handle, so this must come before Release.
        Curl()->easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &received);
        status = received;
        httpError = received >= 400;
        // The body is kept and networkError stays false: a 404 reports "HTTP 404" and its page can
        // still be read through text().
        if (httpError) errorText = "HTTP " + std::to_string(received);
        Release();
        done = true;
    } else {
        FailNow(ShortError(code, tooLarge));
    }
}

// The one way to fail, from any stage: Release copes with handles not made yet, and a partly
// received body is dropped so that no caller takes it for a whole reply.
void WebRequest::FailNow(std::string message) {
    Release();
    body.clear();
    status = 0;
    httpError = false;
    networkError = true;
    errorText = std::move(message);
    done = true;
}

void WebRequest::Release() {
    // Every handle was made by the loaded library; with none there is nothing to free.
    if (easy == nullptr && parsedUrl == nullptr && headers == nullptr) return;
    const CurlLibrary& curl = *Curl();
    // The easy handle goes first, detached from the multi handle and then freed, because it still
    // points at the URL and the header list. Each pointer is cleared, so the destructor's call
    // after Finish or FailNow does nothing.
    if (easy != nullptr) {
        if (State().multi != nullptr) curl.multi_remove_handle(State().multi, static_cast<CURL*>(easy));
        curl.easy_cleanup(static_cast<CURL*>(easy));
        easy = nullptr;
    }
    if (parsedUrl != nullptr) {
        curl.url_cleanup(static_cast<CURLU*>(parsedUrl));
        parsedUrl = nullptr;
    }
    if (headers != nullptr) {
        curl.slist_free_all(static_cast<curl_slist*>(headers));
        headers = nullptr;
    }
}

void WebRequest::Abort() {
    if (done) return;
    // Copied now because FailNow clears easy, and the handle is the map's key.
    CURL* const handle = static_cast<CURL*>(easy);
    // Keep this request alive until it is fully finished, even if the map held the last reference.
    const auto keep = State().inFlight.extract(handle);
    FailNow("Request aborted");
}

void WebRequest::PollAll() {
    NetState& s = State();
    if (s.multi == nullptr || s.inFlight.empty()) return;
    int running = 0;
    Curl()->multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* const msg = Curl()->multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The extracted node holds a reference until the end of this pass, so Finish can run to
        // its end even if the caller dropped the request.
        auto node = s.inFlight.extract(msg->easy_handle);
        if (node.empty()) continue;
        // The result is passed by value: Finish frees the easy handle, after which msg may no
        // longer be read.
        node.mapped()->Finish(msg->data.result);
    }
}

void WebRequest::WaitForActivity(int maxMilliseconds) {
    NetState& s = State();
    if (s.multi == nullptr || s.inFlight.empty()) return;
    // A negative wait becomes 0, a check without blocking. This call finishes no request; PollAll
    // must follow.
    Curl()->multi_poll(s.multi, nullptr, 0, std::max(0, maxMilliseconds), nullptr);
}

void WebRequest::Shutdown() {
    NetState& s = State();
    // Abort removes the entry it is called on, which would invalidate an iterator, so each pass
    // starts again from the first. The multi handle goes last because each abort still detaches
    // from it.
    while (!s.inFlight.empty()) {
        const std::shared_ptr<WebRequest> request = s.inFlight.begin()->second;
        request->Abort();
    }
    if (s.multi != nullptr) {
        Curl()->multi_cleanup(s.multi);
        s.multi = nullptr;
    }
}

void WebRequest::Preload() {
    PreloadCurl();
}

std::size_t WebRequest::InFlightCount() {
    return State().inFlight.size();
}

}  // namespace fe
