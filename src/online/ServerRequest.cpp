// The two kinds of server request: posting, the transport and status tests, and the popup on failure.
#include "online/ServerRequest.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/Common.h"
#include "foundation/storage/IDataStorageManager.h"
#include "online/ErrorMsg.h"

namespace game {
namespace {

// Posts a form to the game server and judges the outcome once. Guarded and Push create the request
// and post at once; the sender waits until IsDone, then calls Passed, which stores its verdict
// and, for a guarded request, passes a failure on to Fail and the popup. A request that was not
// sent has no request_ behind it: it counts as done and failed, so senders need no separate path
// for it.
constexpr long kStatusOk = 200;

// The store's missing-uuid marker is no identity: a form that carries it as the uuid is never sent.
bool SendsMissingUuid(const fe::WebForm& form) {
    return std::any_of(form.Fields().begin(), form.Fields().end(), [](const fe::WebForm::Field& field) {
        return field.first == "uuid" && field.second == IDataStorageManager::kUserUUIDNoKey;
    });
}

// text() returns a reference, so the empty result has to be an object that outlives the call.
const std::string kNoText;

}  // namespace

RequestGuard RequestGuard::Show(fe::Ref<ErrorMsg> popup, int code) {
    RequestGuard guard;
    guard.popup = std::move(popup);
    guard.code = code;
    return guard;
}

RequestGuard RequestGuard::Retry(fe::Ref<ErrorMsg> popup, fe::Owner owner, std::function<void()> retry,
                                 int code) {
    RequestGuard guard = Show(std::move(popup), code);
    guard.retry.Set(std::move(owner), std::move(retry));
    return guard;
}

// Public because std::make_shared has to call it; PassKey is a private type, so code outside the
// class cannot name it.
ServerRequest::ServerRequest(PassKey, Kind kind, std::string script, RequestGuard guard)
    : kind_(kind), script_(std::move(script)), guard_(std::move(guard)) {}

std::shared_ptr<ServerRequest> ServerRequest::Guarded(std::string_view script, const fe::WebForm& form,
                                                      RequestGuard guard) {
    auto request =
        std::make_shared<ServerRequest>(PassKey{}, Kind::Guarded, std::string(script), std::move(guard));
    // Returning the request unsent still leads the sender through Passed() to the guard's popup.
    if (SendsMissingUuid(form)) {
        fe::Log::Write("(ERROR) " + request->script_ + " not sent: no uuid is stored");
        return request;
    }
    request->request_ =
        fe::WebRequest::Post(Common::ServerURL(script), form, CommonSettings::Current().requestTimeoutSec);
    return request;
}

std::shared_ptr<ServerRequest> ServerRequest::Push(std::string_view script, const fe::WebForm& form) {
    auto request =
        std::make_shared<ServerRequest>(PassKey{}, Kind::Push, std::string(script), RequestGuard{});
    if (SendsMissingUuid(form)) {
        fe::Log::Write("(ERROR) " + request->script_ + " not sent: no uuid is stored");
        return request;
    }
    request->request_ = fe::WebRequest::Post(Common::ServerURL(script), form);
    return request;
}

// Without the null test, a sender waiting on an unsent request would wait forever.
bool ServerRequest::IsDone() const {
    return !request_ || request_->IsDone();
}

bool ServerRequest::Passed() {
    if (checked_) return passed_;
    if (!IsDone()) return false;  // asked too early: not an answer, so nothing is remembered
    checked_ = true;
    const fe::WebRequest* const request = request_.get();
    if (kind_ == Kind::Push) {
        passed_ = request && !request->isNetworkError() && request->responseCode() == kStatusOk;
        // An unsent push was logged when it was created, so it is not logged again here.
        if (request && !passed_) {
            const std::string why = request->isNetworkError()
                                        ? request->error()
                                        : "status " + std::to_string(request->responseCode());
            fe::Log::Write("(ERROR) " + script_ + " push failed: " + why);
        }
        return passed_;
    }
    // The tests run from broad to narrow: a 404 ends in this branch, while a 204 is no HTTP error
    // and is caught by the comparison with 200 below.
    if (!request || request->isNetworkError() || request->isHttpError()) {
        if (request && guard_.logTransport)
            fe::Log::Write("ERROR request.isNetworkError || request.isHttpError");
    } else if (request->responseCode() != kStatusOk) {
        fe::Log::Write("ERROR responseCode != 200");
    } else {
        passed_ = true;
        return true;
    }
    Fail();
    return false;
}

void ServerRequest::Fail() {
    Fail(guard_.code);
}

void ServerRequest::Fail(int code) {
    // The first failure wins: if Passed() has already shown code 100, a later Fail(105) changes
    // nothing. Pushes leave here too, so they bring up no popup.
    if (kind_ != Kind::Guarded || failed_) return;
    failed_ = true;
    if (ErrorMsg* const popup = guard_.popup.get()) {
        popup->SetError(code);
        if (guard_.retry) popup->SetAction(guard_.retry);
    }
}

const std::string& ServerRequest::text() const {
    return request_ && request_->IsDone() ? request_->text() : kNoText;
}

long ServerRequest::responseCode() const {
    return request_ && request_->IsDone() ? request_->responseCode() : 0;
}

}  // namespace game
