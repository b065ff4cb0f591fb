// The settings screen: opening and closing, the switches, the owner name and its request, the id copy,
// the story list, the avatar choice and orderings, the how-to-play pages and the web pages.
#include "online/Settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "companions/FriendSeeds.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/net/WebForm.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/MenuCommon.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "foundation/SpriteDataManager.h"
#include "online/ErrorMsg.h"
#include "online/LoginManager.h"
#include "online/OwnerName.h"
#include "online/ServerRequest.h"

namespace game {
namespace {

// Runs the settings screen on top of the map. OnEnable loads the stored values into the widgets
// and switches the map off, and Btn_Close switches it on again. The buttons write their changes to
// the store at once, except for the owner name, which goes to the server first and is stored when
// accepted. The name button doubles as the lock for that request: a press locks it, and the
// failure popup or the next opening unlocks it. ShowPage keeps the main page, the story list and
// the avatar choice exclusive.
constexpr std::string_view kTitleScene = "main";
constexpr int              kRequestFailedCode = 100;
constexpr fe::Color        kCopyInfoColor{1, 0, 0, 1};

// Scene references may be empty; going through here spares each caller the test.
void Show(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Takes a pointer to member, so callers name the sound without needing a SoundBase object at hand.
void Play(AudioFile SoundBase::*effect) {
    MenuCommon::PlayClick(effect);
}

}  // namespace

// ---- opening and closing -------------------------------------------------------------------------------

void Settings::Open() {
    gameObject().SetActive(true);
}

// Sets everything afresh, because the object is only switched off on closing and would come back
// with the page, the lock and the texts it was left with.
void Settings::OnEnable() {
    ShowPage(setting_list_ui);
    Show(how_to_play_root, false);
    // An accepted name leaves the button locked; this is where it becomes usable again.
    if (set_name_btn) set_name_btn->SetInteractable(true);
    if (ownerName) ownerName->SetTextWithoutNotify(_DataStorageManager.GetOwnerName());
    if (lable_uid) lable_uid->text = LoginManager::ShownPlayerId(_DataStorageManager.GetUserID());
    MapShown(false);
    const MapIconInfo        icon = _DataStorageManager.GetChoosingMapIcon();
    const SpriteDataManager* catalogue = _LinkManager ? _LinkManager->SpriteDataManager.get() : nullptr;
    if (img_map_icon && catalogue)
        img_map_icon->sprite = catalogue->GetMapIconFriend(icon.friend_id, icon.friend_level);
    // The field has to be loaded before the call, which applies whatever music_on holds; in the
    // other order a stale value would be applied. The same goes for sound_on.
    music_on = _DataStorageManager.GetMusic();
    SettingMusicOnOff();
    sound_on = _DataStorageManager.GetSound();
    SettingSoundOnOff();
    Show(debug_btn_stage160, false);
}

// The map's input and its stage icons, off while the screen covers the map.
void Settings::MapShown(bool shown) {
    if (!_LinkManager) return;
    if (MapCtrl* map = _LinkManager->MapCtrl.get()) map->SetEnabled(shown);
    // Switches the first child of LevelsMap and not its own object. The child count is tested
    // first because GetChild(0) needs one to exist.
    if (LevelsMap* levels = _LinkManager->LevelsMap.get(); levels && levels->transform().childCount() > 0)
        levels->transform().GetChild(0)->gameObject().SetActive(shown);
}

// One of the three pages: the main page, the story list or the avatar choice.
void Settings::ShowPage(const fe::Ref<fe::GameObject>& page) {
    // Hides the other pages in the same pass, so a caller names just the page it wants and need
    // not know which one was open.
    for (const fe::Ref<fe::GameObject>* each : {&setting_list_ui, &story_list_ui, &map_icon_ui})
        Show(*each, *each == page);
}

void Settings::Btn_Close() {
    Play(&SoundBase::click_effect_02);
    MapShown(true);
    gameObject().SetActive(false);
}

void Settings::Btn_BackToMainScene() {
    // The map is not switched back on here, as the scene is being left for the title.
    Play(&SoundBase::click_effect_01);
    fe::SceneManager::LoadScene(kTitleScene);
}

// ---- music and sound -----------------------------------------------------------------------------------

void Settings::SettingMusicOnOff() {
    MenuCommon::ApplyMusic(_DataStorageManager, music_on, {music_btn_spr, music_on_spr, music_off_spr});
}

void Settings::SettingSoundOnOff() {
    MenuCommon::ApplySound(_DataStorageManager, sound_on, {sound_btn_spr, sound_on_spr, sound_off_spr});
}

// Flips the field first, since both calls after it work from the new state.
void Settings::Btn_MusicOnOff() {
    music_on = !music_on;
    SettingMusicOnOff();
    MenuCommon::PlayMusicToggleClick(music_on);
}

void Settings::Btn_SoundOnOff() {
    sound_on = !sound_on;
    SettingSoundOnOff();
    // Played after the switch has been applied, so the click comes under the new setting.
    Play(&SoundBase::click_effect_01);
}

// ---- the owner name ------------------------------------------------------------------------------------

void Settings::UnlockNameButton() {
    if (set_name_btn) set_name_btn->SetInteractable(true);
}

void Settings::ShowNameError(int error_code) {
    ErrorMsg* popup = _LinkManager ? _LinkManager->ErrorMsg.get() : nullptr;
    // With no popup there is no OK to press, so the button is unlocked at once; otherwise it would
    // stay locked until the next opening.
    if (!popup) {
        UnlockNameButton();
        return;
    }
    popup->SetError(error_code);
    // The button stays locked while the popup is up, and OK unlocks it.
    popup->SetAction(*this, [self = fe::Ref<Settings>(*this)] { self->UnlockNameButton(); });
}

void Settings::Btn_register_name() {
    // Presses made with two or more fingers on the screen are ignored.
    if (fe::Input::touchCount() >= 2) return;
    // A locked button sends nothing: one request at a time, and none after the server took the name.
    if (set_name_btn && !set_name_btn->interactable()) return;
    Play(&SoundBase::click_effect_01);
    // Locked before the name is checked, so each way out has to deal with the lock: a refused name
    // through ShowNameError, a failed request through the guard's retry. Success keeps it locked.
    if (set_name_btn) set_name_btn->SetInteractable(false);
    const std::string name = ownerName ? ownerName->text() : std::string();
    if (const std::optional<int> refusal = OwnerName::Refusal(name)) {
        ShowNameError(*refusal);
        return;
    }
    StartCoroutine(HTTP_RegisterOwnerName(name), "HTTP_RegisterOwnerName");
}

// Takes the name by value: the player can go on typing during the wait, and the name stored at the
// end must be the one that was sent.
fe::Routine Settings::HTTP_RegisterOwnerName(std::string owner_name) {
    const fe::Ref<ErrorMsg>              popup = _LinkManager ? _LinkManager->ErrorMsg : fe::Ref<ErrorMsg>();
    // The retry does not send again. It unlocks the button, and the player decides whether to
    // press it once more.
    const std::shared_ptr<ServerRequest> request = ServerRequest::Guarded(
        Common::URL_REGISTER_OWNER_NAME, OwnerName::Form(_DataStorageManager, owner_name),
        RequestGuard::Retry(
            popup, *this, [self = fe::Ref<Settings>(*this)] { self->UnlockNameButton(); },
            kRequestFailedCode));
    co_await fe::WaitDone(request);
    if (!request->Passed()) co_return;
    // A status of 200 is not enough; the body has to equal the accepted text exactly. Passed() has
    // not failed the request, so Fail() still shows the popup with the guard's code and the
    // unlocking action.
    if (request->text() != OwnerName::kAccepted) {
        fe::Log::Write("網路註冊場主名錯誤！");
        request->Fail();
        co_return;
    }
    _DataStorageManager.SetOwnerName(owner_name);
}

void Settings::Btn_CopyText() {
    Play(&SoundBase::select_friend);
    fe::Log::Write("Btn_CopyText()");
    if (lable_uid) fe::Platform::Clipboard().SetText(lable_uid->text);
    fe::Text* notice = copyInfo.get();
    if (!notice) return;
    notice->gameObject().SetActive(true);
    // A second press may come during the fade. The running tween has to go first, or its
    // completion would hide the notice while the new fade is still under way.
    fe::Tweens::Kill(notice->gameObject());
    // The previous fade may have been stopped halfway, so the full alpha is restored before the
    // new one begins.
    notice->color = kCopyInfoColor;
    fe::DOFade(*notice, 0, kCopyFadeSeconds)
        .SetEase(fe::Ease::InSine)
        .OnComplete(*notice, [info = fe::Ref<fe::Text>(*notice)] {
            info->color = kCopyInfoColor;
            info->gameObject().SetActive(false);
        });
}

// ---- the story list ------------------------------------------------------------------------------------

void Settings::Btn_OpenStoryListUI() {
    Play(&SoundBase::click_effect_01);
    ShowPage(story_list_ui);
    // Every entry is hidden first, including those beyond the shorter list, which the loop below
    // does not reach.
    for (const fe::Ref<fe::GameObject>& entry : story_obj_list) Show(entry, false);
    int               shown = 0;
    // An entry needs both an object and a stage number. The label is optional and has its own
    // bounds test, so a short text list does not hide entries.
    const std::size_t count = std::min(story_obj_list.size(), story_stage_no_list.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int stage = story_stage_no_list[i];
        if (i < story_stage_no_text_list.size() && story_stage_no_text_list[i])
            story_stage_no_text_list[i]->text = fmt::format("{}{}", Common::STAGE, stage);
        // One star is enough to unlock the story of a stage; with none, the label is still written
        // but the entry stays hidden.
        if (_DataStorageManager.GetStageStarsCount(stage) > 0) {
            Show(story_obj_list[i], true);
            ++shown;
        }
    }
    // Sized by the entries shown and not by the list: 3 open stories out of 20 give three entry
    // heights.
    if (story_scroll_view_content)
        story_scroll_view_content->SetSizeDelta({0, kStoryEntryHeight * static_cast<float>(shown)});
}

void Settings::Btn_BackToSettingUI() {
    Play(&SoundBase::click_effect_01);
    ShowPage(setting_list_ui);
}

// ---- the avatar icon -----------------------------------------------------------------------------------

void Settings::Btn_OpenSelectMapIconUI() {
    Play(&SoundBase::click_effect_01);
    ShowPage(map_icon_ui);
    // Icon ids count from 1 and the vector from 0, so button 0 stands for icon 1.
    for (std::size_t n = 1; n <= map_icon_objs.size(); ++n)
        Show(map_icon_objs[n - 1], _DataStorageManager.GetMapIconAvailable(static_cast<int>(n)));
}

void Settings::Btn_ChooseMapIcon(int id) {
    Play(&SoundBase::select_friend);
    // The choice is stored before any picture is touched, so it holds even when the sprite
    // catalogue or the buttons are absent.
    _DataStorageManager.SetChoosingMapIcon(id);
    const MapIconInfo        icon = _DataStorageManager.GetMapIcon(id);
    const SpriteDataManager* catalogue = _LinkManager ? _LinkManager->SpriteDataManager.get() : nullptr;
    if (catalogue) {
        const fe::Sprite picture = catalogue->GetMapIconFriend(icon.friend_id, icon.friend_level);
        if (img_map_icon) img_map_icon->sprite = picture;
        if (spr_map_icon) spr_map_icon->sprite = picture;
    }
    // The first child of a button is its selection frame. All frames go off before the chosen one
    // goes on, so no earlier choice stays marked.
    for (const fe::Ref<fe::GameObject>& button : map_icon_objs)
        if (button && button->transform().childCount() > 0)
            button->transform().GetChild(0)->gameObject().SetActive(false);
    // An id without a button still changes the stored choice and the pictures; there is just no
    // frame to show.
    if (id < 1 || id > static_cast<int>(map_icon_objs.size())) return;
    const fe::Ref<fe::GameObject>& chosen = map_icon_objs[static_cast<std::size_t>(id - 1)];
    if (!chosen || chosen->transform().childCount() == 0) return;
    fe::Transform& frame = *chosen->transform().GetChild(0);
    frame.gameObject().SetActive(true);
    // Set before the tween, so that choosing the same icon again repeats the pop instead of
    // starting at full size.
    frame.localScale = {kFrameStartScale, kFrameStartScale, kFrameStartScale};
    fe::DOScale(frame, 1.0f, kFramePopSeconds).SetEase(fe::Ease::OutElastic);
}

// In the order given, each button moves to the front: the last one moved ends first.
void Settings::OrderIcons(int (*key)(const MapIconInfo&)) {
    // A null key means the order of the buttons in map_icon_objs. Since moving to the front turns
    // the order round, that list is reversed first: places 3, 2, 1 moved in turn end as 1, 2, 3. A
    // sorted list is not reversed, so levels 1, 2, 3 end as 3, 2, 1, the highest first.
    Play(&SoundBase::click_effect_01);
    std::vector<std::pair<std::size_t, MapIconInfo>> icons;  // a button's place, its icon's record
    for (std::size_t n = 1; n <= map_icon_objs.size(); ++n)
        icons.emplace_back(n - 1, _DataStorageManager.GetMapIcon(static_cast<int>(n)));
    // The stable sort keeps equal keys in list order, which makes the result repeatable; after the
    // moves, the later of two equals stands in front.
    if (key)
        std::stable_sort(icons.begin(), icons.end(),
                         [key](const auto& a, const auto& b) { return key(a.second) < key(b.second); });
    else
        std::reverse(icons.begin(), icons.end());
    for (const auto& [at, icon] : icons)
        if (const fe::Ref<fe::GameObject>& button = map_icon_objs[at])
            button->transform().SetAsFirstSibling();
}

// Uses the place in the list; the friend_id of the records is not read.
void Settings::Btn_SequenceByFriendID() {
    OrderIcons(nullptr);
}

void Settings::Btn_SequenceByFriendLevel() {
    OrderIcons([](const MapIconInfo& icon) { return icon.friend_level; });
}

// The largest get_order comes first.
void Settings::Btn_SequenceByGetOrder() {
    OrderIcons([](const MapIconInfo& icon) { return icon.get_order; });
}

// ---- how to play ---------------------------------------------------------------------------------------

void Settings::Btn_HowToPlay() {
    Play(&SoundBase::click_effect_01);
    Show(how_to_play_root, true);
    // Each opening starts at page 1, whatever page was showing when the guide was closed.
    page_number = 1;
    ShowHowToPlay();
}

void Settings::ShowHowToPlay() {
    MenuCommon::ShowHowToPlay(page_number, how_to_play_list, prev_btn_obj, next_btn_obj);
}

void Settings::Btn_HowToPlayPrev() {
    page_number = MenuCommon::PreviousPage(page_number);
    ShowHowToPlay();
}

void Settings::Btn_HowToPlayNext() {
    page_number = MenuCommon::NextPage(page_number);
    ShowHowToPlay();
}

void Settings::Btn_CloseHowToPlay() {
    Play(&SoundBase::click_effect_02);
    Show(how_to_play_root, false);
}

// ---- web pages -----------------------------------------------------------------------------------------

std::string Settings::TermsOfServiceURL() {
    return Common::ServerAddress(CommonSettings::Current().WebBase(), Common::URL_TERMS_OF_SERVICE);
}

// Built on PolicyBase, while the terms and the support page use WebBase.
std::string Settings::PrivacyPolicyURL() {
    return Common::ServerAddress(CommonSettings::Current().PolicyBase(), Common::URL_PRIVACY_POLICY);
}

std::string Settings::SupportURL() {
    // The two version values are joined by a dot: 3 and 12 become "3.12".
    const std::string version =
        fmt::format("{}.{}", _DataStorageManager.GetAppStoreVersion(), _DataStorageManager.GetAppVersion());
    // The same form of the id as in lable_uid, so the address carries what the player sees on the
    // screen.
    const std::string id = LoginManager::ShownPlayerId(_DataStorageManager.GetUserID());
    // Each value is encoded by itself, so that a "&" or a space inside one cannot break up the
    // query; the separators have to stay unencoded.
    return fmt::format("{}?v={}&uid={}&os={}",
                       Common::ServerAddress(CommonSettings::Current().WebBase(), Common::URL_SUPPORT),
                       fe::WebForm::EncodeComponent(version), fe::WebForm::EncodeComponent(id),
                       fe::WebForm::EncodeComponent(fe::Platform::Device().PlatformName()));
}

void Settings::Btn_TermsOfService() {
    Play(&SoundBase::click_effect_01);
    fe::Platform::Browser().OpenURL(TermsOfServiceURL());
}

void Settings::Btn_Support() {
    Play(&SoundBase::click_effect_01);
    fe::Platform::Browser().OpenURL(SupportURL());
}

void Settings::Btn_PrivacyPolicy() {
    Play(&SoundBase::click_effect_01);
    fe::Platform::Browser().OpenURL(PrivacyPolicyURL());
}

// ---- the developer button ------------------------------------------------------------------------------

// Hidden at every opening: stages 1 to 160 cleared with 3 stars, the companions back to their seeds.
void Settings::Btn_Debug_stage160() {
    // Clearing has to come before the loop that writes the scores and stars, or it would wipe them
    // again.
    for (int stage = 1; stage <= kDebugLastStage; ++stage) _DataStorageManager.ClearStageProgress(stage);
    // Companion indexes count from 1, so the bound is inclusive and covers 1 to 8.
    for (int index = 1; index <= 8; ++index)
        _DataStorageManager.SetFriendInfo(
            GetInitFriendInfo(_DataStorageManager, index, FriendSeedRanges::DebugReset));
    for (int stage = 1; stage <= kDebugLastStage; ++stage) {
        _DataStorageManager.SetStageScore(stage, kDebugScore);
        _DataStorageManager.SetStageStarsCount(stage, 3);
    }
}

}  // namespace game
