// ServerRequest: one request to the game server, in one of its two kinds — a guarded request (a time-out,
// transport and status tests, the error popup on failure) or a plain push (no time-out, failures only
// logged). Senders build the form, post, wait in their routine, then read the reply:
//
//   fe::WebForm form;
//   form.AddField("id", store.GetUserID());
//   form.AddField("uuid", store.GetUserUUID());
//   auto request = ServerRequest::Guarded(Common::URL_LOGIN, form, RequestGuard::Retry(hub.ErrorMsg, *this,
//                                          [self = fe::Ref<LoginManager>(*this)] { self->StartLogin(); }));
//   co_await fe::WaitDone(request);
//   if (!request->Passed()) co_return;                 // logged, popup shown with the retry pending
//   const auto fields = SplitReply(request->text(), ",");
//   if (fields.size() != 9) { fe::Log::Write(...); request->Fail(105); co_return; }
//   ... apply the reply ...
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"

namespace game {

class ErrorMsg;

// What a guarded request shows when it fails.
struct RequestGuard {
    fe::Ref<ErrorMsg>    popup;       // the scene's popup (LinkManager.ErrorMsg); empty: only logged
    int                  code = 100;  // the popup's code for every failure unless Fail(code) names one
    fe::Callback<void()> retry;       // OK's action; unset: OK only closes the popup
    // The transport test's log line; the login chain and the registration's first request go without.
    bool logTransport = true;

    // A failure that shows the code; OK only closes the popup.
    static RequestGuard Show(fe::Ref<ErrorMsg> popup, int code = 100);
    // A failure that shows the code; OK runs retry while its owner lives.
    static RequestGuard Retry(fe::Ref<ErrorMsg> popup, fe::Owner owner, std::function<void()> retry,
                              int code = 100);
};

class ServerRequest {
    struct PassKey {};

  public:
    enum class Kind { Guarded = 0, Push = 1 };

    // Posts form to the script's path below the game server's address ("release/login.php"), with the
    // time-out of CommonSettings::requestTimeoutSec.
    static std::shared_ptr<ServerRequest> Guarded(std::string_view script, const fe::WebForm& form,
                                                  RequestGuard guard = {});
    // Posts form without a time-out; nothing it does is shown to the player.
    static std::shared_ptr<ServerRequest> Push(std::string_view script, const fe::WebForm& form);

    ServerRequest(PassKey, Kind kind, std::string script, RequestGuard guard);

    // For fe::WaitDone: the request has ended with a reply, an error or its time-out.
    bool IsDone() const;

    // Once done: whether a reply arrived that may be read. A guarded request that fails the transport test
    // (network error, time-out, HTTP status 400 and above) or the status test (any other status than 200)
    // logs that test's line and fails (see Fail); a push logs its failure and nothing more. Asking again
    // gives the same answer and does nothing more.
    bool Passed();
    // A guarded request whose reply has the wrong shape (the sender has logged its own line): shows the
    // guard's code, or the one given, with its retry pending. Only the first failure of a request shows.
    void Fail();
    void Fail(int code);
    bool failed() const { return failed_; }

    Kind               kind() const { return kind_; }
    const std::string& script() const { return script_; }
    // The reply body; empty until done and after a network error.
    const std::string& text() const;
    long               responseCode() const;

  private:
    Kind                            kind_;
    std::string                     script_;
    RequestGuard                    guard_;
    std::shared_ptr<fe::WebRequest> request_;
    bool                            checked_ = false;
    bool                            passed_ = false;
    bool                            failed_ = false;
};

}  // namespace game
