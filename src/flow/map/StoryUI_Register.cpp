// The registration story: its start on a first entry into the game scene, the name panel's OK, the name
// request and what its answer does.
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "flow/map/StoryUI.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "online/ErrorMsg.h"
#include "online/OwnerName.h"
#include "online/ServerRequest.h"

namespace game {
namespace {

constexpr std::string_view kTitleScene = "main";

}  // namespace

void StoryUI::Start() {
    if (!_DataStorageManager.GetRegisterStoryHasRead())
        StartCoroutine(DelayStartRegisterStory(kRegisterStoryDelaySeconds), "DelayStartRegisterStory");
}

fe::Routine StoryUI::DelayStartRegisterStory(float delay_time) {
    co_await fe::WaitForSeconds(delay_time);
    StartRegisterStory();
}

void StoryUI::StartRegisterStory() {
    show_menuplay_ui = show_setting_ui = show_levelup_ui = false;
    enable_MapCtrl = true;
    LogFlags("Story.StartRegisterStory() => show_menuplay_ui : ");
    ShowPanel(story_mode_UI, true);
    ShowPanel(next_dialog_UI, false);
    // Without a registration story the panel stays empty and the first tap ends it, as for any story
    // without lines.
    const bool has_story = _StoryManager && !_StoryManager->stories.empty();
    if (!has_story) fe::Log::Write("(ERROR) Story.StartRegisterStory() => no registration story");
    choosing_story = has_story ? _StoryManager->stories.front() : Story{};
    if (!bg_spritesInfo.empty() && stage_bg_img) stage_bg_img->sprite = bg_spritesInfo.front().bg_sprite;
    register_storying = true;
    dialog_index = 0;
    ShowDialog();
}

bool StoryUI::NamePending() const {
    const std::vector<Dialog>& lines = choosing_story.story_contents;
    return register_storying && dialog_index >= 0 && dialog_index < static_cast<int>(lines.size()) &&
           lines[static_cast<std::size_t>(dialog_index)].end_event == kRegisterNameEvent;
}

// ---- the name panel ------------------------------------------------------------------------------------

void StoryUI::Btn_register_name() {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->click_effect_01);
    // One request at a time, and only while the name is asked for: a second press cannot send it twice.
    if (register_name_sending || !NamePending()) return;
    const std::string name = register_name_input ? register_name_input->text() : std::string();
    if (const std::optional<int> refusal = OwnerName::Refusal(name)) {
        if (ErrorMsg* popup = _LinkManager ? _LinkManager->ErrorMsg.get() : nullptr)
            popup->SetError(*refusal);
        return;
    }
    register_name_sending = true;
    if (register_name_btn) register_name_btn->SetInteractable(false);
    StartCoroutine(HTTP_RegisterOwnerName(name), "HTTP_RegisterOwnerName");
}

// Another try from the open panel: OK works again.
void StoryUI::NameRefused(int error_code) {
    ErrorMsg*  popup = _LinkManager ? _LinkManager->ErrorMsg.get() : nullptr;
    const auto unlock = [self = fe::Ref<StoryUI>(*this)] {
        self->register_name_sending = false;
        if (self->register_name_btn) self->register_name_btn->SetInteractable(true);
    };
    if (!popup) {
        unlock();
        return;
    }
    popup->SetError(error_code);
    popup->SetAction(*this, unlock);
}

// ---- the request ---------------------------------------------------------------------------------------

// A lost request or a bad status leaves the game scene: the popup's OK loads the title, and the story
// plays again at the next entry.
fe::Routine StoryUI::HTTP_RegisterOwnerName(std::string owner_str) {
    const fe::Ref<ErrorMsg>              popup = _LinkManager ? _LinkManager->ErrorMsg : fe::Ref<ErrorMsg>();
    const std::shared_ptr<ServerRequest> request = ServerRequest::Guarded(
        Common::URL_REGISTER_OWNER_NAME, OwnerName::Form(_DataStorageManager, owner_str),
        RequestGuard::Retry(
            popup, *this, [] { fe::SceneManager::LoadScene(kTitleScene); }, OwnerName::kRefusedCode));
    co_await fe::WaitDone(request);
    if (!request->Passed()) co_return;
    if (request->text() != OwnerName::kAccepted) {
        fe::Log::Write("網路註冊場主名錯誤！");
        NameRefused(OwnerName::kRefusedCode);
        co_return;
    }
    RegisteredOwnerName(owner_str);
}

// The name stored is the one the server took, whatever the field holds by now. The flag comes first, so
// that the story never plays again once the server has the name; the line after the name line follows, or
// the story ends when the name line was its last.
void StoryUI::RegisteredOwnerName(const std::string& owner_str) {
    fe::Prefs::SetInt(plain_keys::HasRegisterName, 1);
    _DataStorageManager.SetOwnerName(owner_str);
    register_name_sending = false;
    ShowPanel(register_name_UI, false);
    ShowPanel(dialog_ui_obj, true);
    eventing = false;
    if (dialog_index + 1 >= static_cast<int>(choosing_story.story_contents.size())) {
        EndStory();
        return;
    }
    ++dialog_index;
    ShowDialog();
}

}  // namespace game
