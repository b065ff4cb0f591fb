// The error popup: the texts of each code, showing and hiding, and the actions OK runs.
#include "online/ErrorMsg.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/SoundBase.h"
#include "online/ErrorCodeCommon.h"
#include "online/ServerReply.h"

namespace game {
namespace {

constexpr int kTitleOnlyCode = 103;
constexpr int kEmptyTitleCode = 106;

void SetLine(const fe::Ref<fe::Text>& line, std::string_view text) {
    if (line) line->text = std::string(text);
}

std::string_view Piece(const std::vector<std::string>& pieces, std::size_t i) {
    return i < pieces.size() ? std::string_view(pieces[i]) : std::string_view();
}

}  // namespace

std::optional<std::string_view> ErrorCodeCommon::Text(int error_code) {
    switch (error_code) {
        case 100:
            return ERROR100;
        case 101:
            return ERROR101;
        case 102:
            return ERROR102;
        case 103:
            return ERROR103;
        case 104:
            return ERROR104;
        case 105:
            return ERROR105;
        case 106:
            return ERROR106;
        default:
            return std::nullopt;
    }
}

void ErrorMsg::SetError(int error_code) {
    const std::optional<std::string_view> text = ErrorCodeCommon::Text(error_code);
    if (!text) {
        fe::Log::Write("Error(" + std::to_string(error_code) + ") : ErrorMsg設定格式錯誤");
        return;
    }
    if (error_code == kTitleOnlyCode) {
        SetError(*text, "", "");
        return;
    }
    // 106 keeps its leading empty piece as the empty title; the others drop empty pieces, and 102 has
    // no second line.
    const std::vector<std::string> pieces = SplitReply(*text, "/", error_code == kEmptyTitleCode);
    SetError(Piece(pieces, 0), Piece(pieces, 1), Piece(pieces, 2));
}

void ErrorMsg::SetError(std::string_view title, std::string_view content1, std::string_view content2) {
    SetLine(txt_title, title);
    SetLine(txt_content1, content1);
    SetLine(txt_content2, content2);
    if (popup) popup->SetActive(true);
}

void ErrorMsg::SetAction(fe::Owner owner, std::function<void()> run) {
    SetAction(fe::Callback<void()>(std::move(owner), std::move(run)));
}

void ErrorMsg::SetAction(fe::Callback<void()> run) {
    action.push_back(std::move(run));
    event_action = true;
}

void ErrorMsg::Btn_OK() {
    if (const fe::Ref<SoundBase>& sound = SoundBase::Instance()) sound->PlaySound(sound->click_effect_01);
    SetLine(txt_title, "");
    SetLine(txt_content1, "");
    SetLine(txt_content2, "");
    if (popup) popup->SetActive(false);
    if (!event_action) return;
    // Taken before running: an action that fails at once sets a new one for the next OK.
    const std::vector<fe::Callback<void()>> pending = std::move(action);
    action.clear();
    event_action = false;
    for (const fe::Callback<void()>& run : pending) run();
}

bool ErrorMsg::IsShowing() const {
    return popup && popup->activeSelf();
}

}  // namespace game
