// The companion book's list and detail page, and the new-companion popup.
#include "companions/PiggyDex.h"

#include <fmt/format.h>

#include <string>

#include "companions/FriendScreens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "foundation/LinkManager.h"

namespace game {

using FriendScreens::kMaxLevel;
using FriendScreens::SetShown;
using FriendScreens::SetText;

// Fills the companion book and the popup for a new companion from the data store. Enabling
// PiggyDex first locks every list entry, then unlocks those with a level of at least 1, and
// finally selects companion 1 through the same method the list buttons use. GetNewFriend is set up
// by SetFriendUIInfo and closed by Btn_OK, which runs an optional action left in ok_action.
// Companion ids count from 1 while the lists count from 0.
DataStorageManager PiggyDex::_DataStorageManager;
DataStorageManager GetNewFriend::_DataStorageManager;

namespace {

// Gives null for an index outside the list as well as for an empty reference, so the parallel
// lists may differ in length.
template <class T>
T* Entry(const std::vector<fe::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get()
                                                               : nullptr;
}

void SetEntryButton(const fe::Ref<fe::GameObject>& entry, bool enabled) {
    if (fe::Button* button = entry ? entry->GetComponent<fe::Button>() : nullptr) button->SetEnabled(enabled);
}

void SetBar(fe::Image* bar, float fill, const fe::Sprite& sprite) {
    if (!bar) return;
    bar->SetFillAmount(fill);
    bar->sprite = sprite;
}

}  // namespace

void PiggyDex::OnEnable() {
    // The page can be opened again after levels have changed, so all entries go back to locked
    // before the owned ones are opened.
    for (const fe::Ref<fe::GameObject>& entry : friend_obj_list) SetEntryButton(entry, false);
    for (const fe::Ref<fe::GameObject>& mark : friend_progress_max_list) SetShown(mark, false);
    for (const fe::Ref<fe::GameObject>& mask : friend_bg_mask_list) SetShown(mask, true);
    FriendScreens::SetMapShown(_LinkManager.get(), false);

    for (int id = 1; id <= DataStorageManager::kFriendCount; ++id) {
        const int level = _DataStorageManager.GetFriendLevel(id);
        const int at = id - 1;
        // A level below 1 leaves the entry masked and its button off. The size check is needed
        // because friend_obj_list is indexed directly further down.
        if (level < 1 || at >= static_cast<int>(friend_obj_list.size())) continue;
        if (fe::Image* picture = Entry(friend_image_list, at)) {
            picture->color = fe::Color::white();
            picture->sprite = FriendScreens::FriendIcon(_LinkManager.get(), id, level);
        }
        if (fe::GameObject* mask = Entry(friend_bg_mask_list, at)) mask->SetActive(false);
        SetEntryButton(friend_obj_list[static_cast<std::size_t>(at)], true);
        fe::Text* label = Entry(friend_level_list, at);
        if (level >= kMaxLevel) {
            // At the top level the mark takes the place of the level text, and the bar is simply
            // full, with no progress read.
            if (label) label->text.clear();
            SetBar(Entry(friend_progress_bar, at), 1, progress_bar_green);
            if (fe::GameObject* mark = Entry(friend_progress_max_list, at)) mark->SetActive(true);
        } else {
            if (label) label->text = fmt::format("Lv.{}", level);
            const int range = FriendScreens::RangeLength(_DataStorageManager, id);
            const int progress =
                FriendScreens::ProgressInLevel(_DataStorageManager.GetFriendProgress(id), range);
            // The casts keep the fraction: 5 of 20 gives 0.25, where integer division would give
            // 0.
            SetBar(Entry(friend_progress_bar, at), static_cast<float>(progress) / static_cast<float>(range),
                   progress_bar_yellow);
        }
    }

    // Keeps the selection sound silent while the page picks companion 1 by itself; it must be
    // lowered again afterwards so real presses are heard.
    on_enable_select_friend = true;
    Btn_ShowHero(1);
    on_enable_select_friend = false;
}

void PiggyDex::Btn_ShowHero(const int friend_id) {
    if (!on_enable_select_friend) FriendScreens::Play(&SoundBase::select_friend);
    if (!friend_outside_frame_list.empty()) {
        // All frames return to the plain sprite before the chosen one is marked, so no earlier
        // choice stays lit.
        for (const fe::Ref<fe::Image>& frame : friend_outside_frame_list)
            if (frame) frame->sprite = sprite_ui_friend;
        if (fe::Image* chosen = Entry(friend_outside_frame_list, friend_id - 1))
            chosen->sprite = sprite_ui_friend_choosing;
    }

    DataStorageManager& store = _DataStorageManager;
    const int           level = store.GetFriendLevel(friend_id);
    FriendScreens::SetPicture(friend_icon, FriendScreens::FriendIcon(_LinkManager.get(), friend_id, level));
    SetText(friend_name, store.GetFriendName(friend_id));
    SetText(friend_Level, level >= 1 && level < kMaxLevel ? fmt::format("Lv.{}", level) : "Lv.Max");
    SetText(friend_Stage_Range, fmt::format("ステージ {}~{}", store.GetFriendStageNoStart(friend_id),
                                            store.GetFriendStageNoEnd(friend_id)));
    SetText(friend_skill_description, store.GetFriendSkillIntro(friend_id));
    SetText(friend_skill_description_long, store.GetFriendIntro(friend_id));

    const int range = FriendScreens::RangeLength(store, friend_id);
    // The top level has no next step to count towards, so it shows a full range, such as "20/20",
    // in green.
    if (level >= kMaxLevel) {
        SetText(txt_friend_Progress, fmt::format("{}/{}", range, range));
        SetBar(img_friend_progress.get(), 1, progress_bar_green);
    } else {
        const int progress = FriendScreens::ProgressInLevel(store.GetFriendProgress(friend_id), range);
        SetText(txt_friend_Progress, fmt::format("{}/{}", progress, range));
        SetBar(img_friend_progress.get(), static_cast<float>(progress) / static_cast<float>(range),
               progress_bar_yellow);
    }
    FriendScreens::SetPicture(friend_skill_icon,
                              FriendScreens::FriendSkillIcon(_LinkManager.get(), friend_id, level));
    // These quantities are asked for by id alone, while the level-up page passes a level as well.
    SetText(friend_skill_require_qunatity, std::to_string(store.GetFriendSkillRequiredQuantity(friend_id)));
    SetText(friend_skill_target_qunatity, std::to_string(store.GetFriendSkillTargetQuantity(friend_id)));
}

void PiggyDex::Btn_Close() {
    FriendScreens::Play(&SoundBase::click_effect_02);
    // In lite mode the map is not brought back on closing, although OnEnable hid it in either
    // mode.
    if (!piggydex_lite) FriendScreens::SetMapShown(_LinkManager.get(), true);
    gameObject().SetActive(false);
}

// ---- the new-companion popup ------------------------------------------------------------------------

void GetNewFriend::SetFriendUIInfo(const int friend_id) {
    // Drops an action left from an earlier popup. A caller that wants one must therefore set
    // ok_action after this call.
    ok_action = nullptr;
    // Starts the paper at zero size so the tween at the end can grow it; the texts and pictures
    // are filled in between.
    if (paper) paper->transform().localScale = {0, 0, 0};
    const fe::Ref<fe::GameObject> particles[] = {openUI_particle_01, openUI_particle_02, openUI_particle_03};
    for (const fe::Ref<fe::GameObject>& particle : particles) SetShown(particle, true);
    FriendScreens::Play(&SoundBase::game_complete);
    // The callback holds its own references to the particles and so doesn't need this object's
    // fields when the timer fires.
    FriendScreens::After(*this, kParticleSeconds, [p0 = particles[0], p1 = particles[1], p2 = particles[2]] {
        for (const fe::Ref<fe::GameObject>* particle : {&p0, &p1, &p2}) SetShown(*particle, false);
    });

    DataStorageManager& store = _DataStorageManager;
    // A new companion is shown with its level 1 picture and skill icon, without asking the store
    // for its level.
    FriendScreens::SetPicture(friend_icon, FriendScreens::FriendIcon(_LinkManager.get(), friend_id, 1));
    SetText(txt_friend_name, store.GetFriendName(friend_id) + "が");
    FriendScreens::SetPicture(friend_skill_icon,
                              FriendScreens::FriendSkillIcon(_LinkManager.get(), friend_id, 1));
    SetText(friend_skill_intro, store.GetFriendSkillIntro(friend_id));
    SetText(txt_required_quantity, std::to_string(store.GetFriendSkillRequiredQuantity(friend_id)));
    SetText(txt_target_quantity, std::to_string(store.GetFriendSkillTargetQuantity(friend_id)));
    if (paper) fe::DOScale(paper->transform(), 1, kGrowSeconds).SetEase(fe::Ease::OutBounce);
}

void GetNewFriend::Btn_OK() {
    // The action is moved out and the field cleared before the call, so it runs once at most. The
    // explicit null matters because a moved-from std::function has an unspecified state.
    std::function<void()> action = std::move(ok_action);
    ok_action = nullptr;
    if (action) action();
    // The popup closes after the action has run, so the action still finds it active.
    gameObject().SetActive(false);
}

}  // namespace game
