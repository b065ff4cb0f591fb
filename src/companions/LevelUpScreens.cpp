// The star page, the level-up page and where their OK buttons lead.
#include "companions/LevelUpScreens.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "board/LevelManager.h"
#include "companions/FriendScreens.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "flow/AreaClearAnimation.h"
#include "flow/FlowServices.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/MapIconCtrl.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "online/DailyBonus.h"

namespace game {

using FriendScreens::SetShown;
using FriendScreens::SetText;

// Turns the stars won in a stage into a filling bar and, when the bar fills, into a level-up
// sequence. Enabling LevelUpUIManager reads the store, splits the progress into level and
// remainder, and starts a tween whose value Update draws in each frame. If the bar fills,
// FinishAni hands the old level and the leftover stars to LevelUpEventAnimation and swaps the
// pages. There SetLevelUpInfo shows the old state, and the button then runs one coroutine that
// replaces it piece by piece. Both OK handlers end in LevelUpLeadOn, whose result decides whether
// the stage icons come back.
DataStorageManager LevelUpUIManager::_DataStorageManager;
DataStorageManager LevelUpEventAnimation::_DataStorageManager;

namespace {

// The tutorial of this stage must have been read before a first level-up may open the daily bonus.
constexpr int kDailyBonusTutorialStage = 4;

void SetScale(const fe::Ref<fe::GameObject>& object, const float scale) {
    if (object) object->transform().localScale = {scale, scale, scale};
}

// Without a sprite the bar keeps the one it has; this lets FinishAni and Update change the fill
// alone.
void SetFill(const fe::Ref<fe::Image>& bar, const float fill, const fe::Sprite* sprite = nullptr) {
    if (!bar) return;
    bar->SetFillAmount(fill);
    if (sprite) bar->sprite = *sprite;
}

// The wait for a tween's end (or for its kill).
fe::detail::WaitAwaiter WaitFor(const fe::Behaviour& owner, const fe::TweenHandle tween) {
    // The handle is captured by value because the condition is polled long after this call has
    // returned.
    return fe::WaitUntil(owner, [tween] { return !tween.IsActive(); });
}

// Null both for a missing label and for a label without a parent, so callers test the result
// before scaling it.
fe::Transform* PanelOf(const fe::Ref<fe::Text>& label) {
    return label ? label->transform().parent() : nullptr;
}

}  // namespace

// The area-clear show gets the first chance; only when it declines does the map open. False also
// comes back when there is no hub or no map, so the callers still restore the stage icons.
bool LevelUpLeadOn(const LinkManager* hub, const int current_stage_no) {
    if (AreaClearAnimation* show = hub ? hub->AreaClearAnimation.get() : nullptr)
        if (show->StartAreaClear(current_stage_no)) return true;
    // The level manager's current level is taken as the stage to walk to. Without a manager it is
    // derived: after winning stage 12 the target is 13, so the avatar starts at 12 and moves to
    // 13.
    const LevelManager* level = LevelManager::THIS().get();
    const int           stage = level ? level->currentLevel : current_stage_no + 1;
    if (MapCtrl* map = hub ? hub->MapCtrl.get() : nullptr) {
        map->SetEnabled(true);
        if (MapIconCtrl* avatar = hub->MapIconCtrl.get()) {
            // Both ends of the walk must be set before MoveTo, which takes no arguments.
            avatar->stage_pos_now = stage - 1;
            avatar->stage_pos_target = stage;
            avatar->MoveTo();
        }
        map->LookAtLevel(stage, true);
    }
    return false;
}

// ---- the star page --------------------------------------------------------------------------------------

void LevelUpUIManager::OnEnable() {
    // An earlier run may have left either page scaled or visible, so the starting state is set in
    // full: star page at full size, level-up page hidden at zero.
    SetScale(getStarPage, 1);
    SetScale(levelUpPage, 0);
    getStarPage_UI_showing = levelUpPage_UI_showing = level_up_event = false;
    SetShown(getStarPage, true);
    SetShown(levelUpPage, false);
    SetShown(star_ani_mask, true);
    for (std::size_t i = 0; i < ani_stars.size(); ++i) {
        SetShown(ani_stars[i], false);
        SetShown(ani_stars_effect[i], false);
    }
    if (img_friend_progressBar_content) img_friend_progressBar_content->sprite = progress_bar_yellow;
    // A result that filled the bar left the button disabled; it is enabled here and disabled again
    // below if this result fills the bar too.
    if (btn_ok) btn_ok->SetInteractable(true);
    StopOpenUIParticle();
    FriendScreens::SetMapShown(_LinkManager.get(), false);

    DataStorageManager& store = _DataStorageManager;
    friend_id = store.GetLevelUpFriendID();
    friend_name = store.GetFriendName(friend_id);
    friend_stage_no_start = store.GetFriendStageNoStart(friend_id);
    friend_stage_no_end = store.GetFriendStageNoEnd(friend_id);
    // This is the progress before the new stars; the stars just gained are read separately and
    // added after the level has been worked out.
    int       progress = store.GetLevelUpProgress();
    const int gained = store.GetLevelUpGettingStars();
    // The range length doubles as the number of stars one level takes. It has to be above zero,
    // since the loop below subtracts it and Update divides by it.
    total_stars = FriendScreens::RangeLength(store, friend_id);
    SetText(txt_friend_name, friend_name);
    SetText(txt_friend_stage_no_start, std::to_string(friend_stage_no_start));
    SetText(txt_friend_stage_no_end, std::to_string(friend_stage_no_end));

    // Peels whole levels off the running total. With 15 stars a level and a progress of 40, two
    // rounds leave 10 and calc_level ends at 3, the level before this result.
    calc_level = 1;
    while (progress - total_stars >= 0) {
        progress -= total_stars;
        ++calc_level;
    }
    SetText(txt_friend_level, fmt::format("Lv.{}", calc_level));

    // With 15 stars a level, a remainder of 13 and 3 gained make 16: the bar stops at 15,
    // level_up_event is set and 1 star is carried over. A remainder of 10 gives 13 and no
    // level-up. Exactly 15 counts as a level-up with 0 carried.
    int target = progress + gained;
    if (target >= total_stars) {
        target = total_stars;
        level_up_event = true;
        if (btn_ok) btn_ok->SetInteractable(false);
        progressAfterLevelUp = progress + gained - total_stars;
    }
    StartCoroutine(StarsAnimation(gained, kStarInterval));

    // The stored level is already the new one: a level reached shows the picture of the one before.
    const int stored = store.GetFriendLevel(friend_id);
    // With a full bar a stored level of 3 shows picture 2; a stored level of 1 is kept, so the
    // picture level never drops to 0 through the subtraction.
    const int shown = level_up_event && stored >= 2 ? stored - 1 : stored;
    FriendScreens::SetPicture(img_friend_icon,
                              FriendScreens::FriendIcon(_LinkManager.get(), friend_id, shown));

    // The value must hold the old progress before progress_bar_showing lets Update draw it, and
    // total_stars must be set by then too.
    animationing_progress_value = static_cast<float>(progress);
    progress_bar_showing = true;
    const fe::Ref<LevelUpUIManager> self(*this);
    // InQuint starts slowly and rushes at the end, so most of the bar's growth comes after the
    // stars have landed. The callbacks hold a Ref to this object, not a bare pointer.
    fe::Tweens::To(
        *this, [self] { return self->animationing_progress_value; },
        [self](float v) { self->animationing_progress_value = v; }, static_cast<float>(target),
        animation_cost_time)
        .SetEase(fe::Ease::InQuint)
        .OnComplete(*this, [self, target] { self->FinishAni(target, self->total_stars); });
}

void LevelUpUIManager::Update() {
    if (progress_bar_showing) {
        // The fill uses the fractional value for a smooth bar, while the label cuts it to whole
        // stars: 12.7 of 15 reads "12/15".
        SetFill(img_friend_progressBar_content,
                animationing_progress_value / static_cast<float>(total_stars));
        SetText(txt_friend_progress,
                fmt::format("{}/{}", static_cast<int>(animationing_progress_value), total_stars));
    }
    // One value drives both pages; the two flags say which page follows it, and LevelUpCor
    // switches them between its two tweens.
    if (getStarPage_UI_showing) SetScale(getStarPage, animationing_UI_appear_value);
    if (levelUpPage_UI_showing) SetScale(levelUpPage, animationing_UI_appear_value);
}

fe::Routine LevelUpUIManager::StarsAnimation(const int stars, const float interval) {
    co_await fe::WaitForFixedUpdate();
    // More stars than there are star objects (three) still count in the bar, but only the first
    // three are shown.
    for (int i = 0; i < stars && i < static_cast<int>(ani_stars.size()); ++i) {
        SetShown(ani_stars[static_cast<std::size_t>(i)], true);
        // Started without waiting, so the stars overlap. The third starts at 0.8 s, lands at 1.55
        // s, and its flash ends at about 2.98 s, just inside the default 3 s of the bar tween.
        StartCoroutine(ani_star_cor(i));
        co_await fe::WaitForSeconds(interval);
    }
}

fe::Routine LevelUpUIManager::ani_star_cor(const int index) {
    co_await fe::WaitForSeconds(kStarLanding);
    // The bump lasts 0.13 s and the stars come 0.4 s apart, so one bump is over before the next
    // begins.
    SetScale(progress_bar_obj, kBarBumpScale);
    FriendScreens::Play(&SoundBase::exp_get_star);
    co_await fe::WaitForSeconds(kStarBump);
    SetScale(progress_bar_obj, 1);
    SetShown(ani_stars_effect[static_cast<std::size_t>(index)], true);
    co_await fe::WaitForSeconds(kStarFlash);
    StarAnimationFinished(index);
}

void LevelUpUIManager::StarAnimationFinished(const int index) {
    // The range check lets this be called with any index; ani_star_cor passes one already bounded
    // by StarsAnimation.
    if (index >= 0 && index < static_cast<int>(ani_stars_effect.size()))
        SetShown(ani_stars_effect[static_cast<std::size_t>(index)], false);
}

LevelUpEventAnimation* LevelUpUIManager::LevelUpPage() const {
    return levelUpPage ? levelUpPage->GetComponent<LevelUpEventAnimation>() : nullptr;
}

// Writes the exact end values instead of relying on the last tween step. Without a level-up
// nothing more follows and the player leaves by OK.
void LevelUpUIManager::FinishAni(const int final_progress, const int total_stars_val) {
    SetText(txt_friend_progress, fmt::format("{}/{}", final_progress, total_stars_val));
    SetFill(img_friend_progressBar_content,
            static_cast<float>(final_progress) / static_cast<float>(total_stars_val));
    if (!level_up_event) return;
    if (img_friend_progressBar_content) img_friend_progressBar_content->sprite = progress_bar_green;
    // The level-up page is filled while still hidden, so it already shows the old level when it
    // bounces in.
    if (LevelUpEventAnimation* page = LevelUpPage())
        page->SetLevelUpInfo(friend_id, friend_name, calc_level, progressAfterLevelUp, total_stars_val);
    const fe::Ref<LevelUpUIManager> self(*this);
    Delay_method([self] { self->LevelUpCor(); }, kSwapDelay);
}

void LevelUpUIManager::LevelUpCor() {
    SetShown(star_ani_mask, false);
    // The value has to be 1 before the flag is raised, or the next Update would draw the star page
    // at a stale scale.
    animationing_UI_appear_value = 1;
    getStarPage_UI_showing = true;
    const fe::Ref<LevelUpUIManager> self(*this);
    const auto                      get = [self] { return self->animationing_UI_appear_value; };
    const auto                      set = [self](float v) { self->animationing_UI_appear_value = v; };
    fe::Tweens::To(*this, get, set, 0, kPageSwapSeconds)
        .SetEase(fe::Ease::InQuint)
        .OnComplete(*this, [self, get, set] {
            // The scale is zeroed before the flags change hands, so the level-up page starts from
            // nothing. The star page is hidden first and only then set back to full size, so it
            // doesn't flash up again.
            self->animationing_UI_appear_value = 0;
            self->getStarPage_UI_showing = false;
            self->levelUpPage_UI_showing = true;
            SetShown(self->getStarPage, false);
            SetScale(self->getStarPage, 1);
            SetShown(self->levelUpPage, true);
            SetScale(self->levelUpPage, 0);
            self->Delay_method([self] { self->PlayOpenUIParticle(); }, kParticleDelay);
            fe::Tweens::To(*self, get, set, 1, kPageSwapSeconds)
                .SetEase(fe::Ease::OutBounce)
                .OnComplete(*self, [self] {
                    // With both flags down Update no longer touches the scales, so the final size
                    // is set here by hand.
                    self->animationing_UI_appear_value = 1;
                    self->getStarPage_UI_showing = self->levelUpPage_UI_showing = false;
                    SetShown(self->getStarPage, false);
                    SetShown(self->levelUpPage, true);
                    SetScale(self->levelUpPage, 1);
                });
        });
}

void LevelUpUIManager::PlayOpenUIParticle() {
    for (const fe::Ref<fe::GameObject>* particle :
         {&openUI_particle_01, &openUI_particle_02, &openUI_particle_03})
        SetShown(*particle, true);
    FriendScreens::Play(&SoundBase::game_complete);
    const fe::Ref<LevelUpUIManager> self(*this);
    Delay_method([self] { self->StopOpenUIParticle(); }, kParticleSeconds);
}

void LevelUpUIManager::StopOpenUIParticle() {
    for (const fe::Ref<fe::GameObject>* particle :
         {&openUI_particle_01, &openUI_particle_02, &openUI_particle_03})
        SetShown(*particle, false);
}

// Takes the action first and the delay second, the reverse of LevelUpEventAnimation::DelayMethod;
// the timer belongs to this behaviour.
void LevelUpUIManager::Delay_method(std::function<void()> action, const float delay_at_start) {
    FriendScreens::After(*this, delay_at_start, std::move(action));
}

void LevelUpUIManager::Btn_OK() {
    // After a full bar the way on leads through the level-up page's own OK, so this handler does
    // nothing, even in the time before the pages swap.
    if (level_up_event) return;
    FriendScreens::Play(&SoundBase::click_effect_01);
    // When the area-clear show has started, the stage icons are left as they are.
    if (!LevelUpLeadOn(_LinkManager.get(), current_stage_no))
        FriendScreens::SetStageIconsShown(_LinkManager.get(), true);
    progress_bar_showing = false;
    gameObject().SetActive(false);
    StopOpenUIParticle();
}

// ---- the level-up page ----------------------------------------------------------------------------------

std::string LevelUpEventAnimation::GetStrByLevel(const int level) {
    if (level >= 1 && level <= 3) return fmt::format("Lv.{}", level);
    if (level == FriendScreens::kMaxLevel) return "Lv.Max";
    // A wrong level is logged but still gets a label: 0 reads "Lv.1" and 5 reads "Lv.Max".
    fe::Log::Write(fmt::format("(ERROR) LevelUpEventAnimation.level設置錯誤 , level = {}", level));
    return level > FriendScreens::kMaxLevel ? "Lv.Max" : "Lv.1";
}

// Shows the page as it was before the step, with a full bar, and stores the target level and
// progress for the button. With friend_level_before 2 the page reads "Lv.2" and target_level
// becomes 3.
void LevelUpEventAnimation::SetLevelUpInfo(const int friend_id_val, const std::string& friend_name,
                                           const int friend_level_before, const int progress_after_level_up,
                                           const int total_stars_val) {
    SetShown(level_up_btn_obj, true);
    if (fe::Button* button = level_up_btn_obj ? level_up_btn_obj->GetComponent<fe::Button>() : nullptr)
        button->SetInteractable(true);
    SetShown(ok_btn_obj, false);
    SetShown(level_up_particle, false);
    total_stars = total_stars_val;
    friend_id = friend_id_val;
    // The step moves both panels, so they are put back here: the old one at the centre, the new
    // one above it, ready to drop.
    if (before_skill_condition_ui) before_skill_condition_ui->transform().localPosition = {0, 0, 0};
    if (after_skill_condition_ui)
        after_skill_condition_ui->transform().localPosition = {0, kNewPanelStartY, 0};

    DataStorageManager& store = _DataStorageManager;
    const LinkManager*  hub = _LinkManager.get();
    const int           before = friend_level_before;
    FriendScreens::SetPicture(img_friend_icon, FriendScreens::FriendIcon(hub, friend_id, before));
    SetText(txt_friend_name, friend_name);
    SetText(txt_friend_level, GetStrByLevel(before));
    SetText(txt_friend_stage_no_start, std::to_string(store.GetFriendStageNoStart(friend_id)));
    SetText(txt_friend_stage_no_end, std::to_string(store.GetFriendStageNoEnd(friend_id)));
    SetText(txt_friend_progress, fmt::format("{}/{}", total_stars, total_stars));
    SetFill(img_friend_progressBar_content, 1, &progress_bar_green);
    FriendScreens::SetPicture(img_friend_skill_id_content,
                              FriendScreens::FriendSkillIcon(hub, friend_id, before));
    const std::string required = std::to_string(store.GetFriendDexSkillRequiredQuantity(friend_id, before));
    const std::string target = std::to_string(store.GetFriendDexSkillTargetQuantity(friend_id, before));
    const std::string intro = store.GetFriendDexSkillIntro(friend_id, before);
    SetText(txt_required_quantity, required);
    SetText(txt_target_quantity, target);
    SetText(txt_skill_intro, intro);
    // The new panel starts with the old texts as well. SwapQuantity compares against them, so an
    // unchanged number stays still and a changed one is seen to change.
    SetText(txt_required_quantity_after, required);
    SetText(txt_target_quantity_after, target);
    SetText(txt_skill_intro_after, intro);
    target_level = before + 1;
    target_progress = progress_after_level_up;
}

void LevelUpEventAnimation::Btn_Level_Up() {
    StartCoroutine(LevelUpStep());
}

fe::Routine LevelUpEventAnimation::LevelUpStep() {
    // The old picture shrinks away.
    first_time_level_up = false;
    // Disabled at once, so a second press can't start a second step over the running one.
    if (fe::Button* button = level_up_btn_obj ? level_up_btn_obj->GetComponent<fe::Button>() : nullptr)
        button->SetInteractable(false);
    FriendScreens::Play(&SoundBase::friend_level_up);
    // Waits until the picture has shrunk to nothing, which hides the change of sprite that
    // follows.
    if (img_friend_icon)
        co_await WaitFor(
            *this, fe::DOScale(img_friend_icon->transform(), 0, kPictureSeconds).SetEase(fe::Ease::InQuint));

    // The new level, its carried progress and its skill text; the new picture bounces in.
    DataStorageManager& store = _DataStorageManager;
    // Emptied before the fill tween starts, so the carried stars grow from zero: 1 of 15 fills
    // about 7 percent.
    SetFill(img_friend_progressBar_content, 0, &progress_bar_yellow);
    FriendScreens::SetPicture(img_friend_icon,
                              FriendScreens::FriendIcon(_LinkManager.get(), friend_id, target_level));
    SetText(txt_friend_level, GetStrByLevel(target_level));
    SetText(txt_friend_progress, fmt::format("{}/{}", target_progress, total_stars));
    // Not awaited; the bar grows while the picture bounces in.
    if (img_friend_progressBar_content)
        fe::DOFillAmount(*img_friend_progressBar_content,
                         static_cast<float>(target_progress) / static_cast<float>(total_stars), kBarSeconds);
    SetShown(level_up_particle, true);
    SetText(txt_skill_intro_after, store.GetFriendDexSkillIntro(friend_id, target_level));
    if (img_friend_icon)
        co_await WaitFor(
            *this,
            fe::DOScale(img_friend_icon->transform(), 1, kPictureSeconds).SetEase(fe::Ease::OutBounce));

    // The new skill's panel drops in over the old one.
    FriendScreens::SetPicture(img_friend_skill_id_content_after,
                              FriendScreens::FriendSkillIcon(_LinkManager.get(), friend_id, target_level));
    // Runs alongside the new panel's drop. Both take one second, so waiting for the drop covers
    // this move too.
    if (before_skill_condition_ui)
        fe::DOLocalMoveY(before_skill_condition_ui->transform(), kOldPanelOutY, kPanelSeconds);
    DelayMethod(kChangeSkillSoundAt, [] { FriendScreens::Play(&SoundBase::change_skill); });
    if (after_skill_condition_ui)
        co_await WaitFor(*this, fe::DOLocalMoveY(after_skill_condition_ui->transform(), 0, kPanelSeconds)
                                    .SetEase(fe::Ease::OutBounce));

    // Only a quantity that changes is swapped.
    co_await SwapQuantity(txt_required_quantity_after,
                          std::to_string(store.GetFriendDexSkillRequiredQuantity(friend_id, target_level)));
    // Starts after the first swap has finished, so two changed quantities pop one after the other.
    co_await SwapQuantity(txt_target_quantity_after,
                          std::to_string(store.GetFriendDexSkillTargetQuantity(friend_id, target_level)));

    SetShown(level_up_particle, false);
    // OK appears only now, so this page's OK can't be pressed in the middle of the step.
    SetShown(level_up_btn_obj, false);
    SetShown(ok_btn_obj, true);
    // The stored flag makes the dialog play once, on the first level-up; first_time_level_up
    // carries the same fact to Btn_OK for the daily bonus.
    if (fe::Prefs::GetInt(plain_keys::HasLevelUp, 0) == 0) {
        fe::Prefs::SetInt(plain_keys::HasLevelUp, 1);
        first_time_level_up = true;
        FlowServices::Current().tutorialPlay(kFirstLevelUpDialog);
    }
}

// Both arguments are taken by value because the coroutine uses them after it has been suspended. A
// missing label or an equal text ends it at once, without a wait.
fe::Routine LevelUpEventAnimation::SwapQuantity(const fe::Ref<fe::Text> label, const std::string value) {
    if (!label || label->text == value) co_return;
    // The parent panel is scaled, not the label, so the text changes while its whole bubble is at
    // zero size. Without a parent the text changes straight away.
    if (PanelOf(label)) co_await WaitFor(*this, fe::DOScale(*PanelOf(label), 0, kSwapSeconds));
    // Checked again because the label may have gone during the wait.
    if (!label) co_return;
    label->text = value;
    DelayMethod(kBubbleSoundAt, [] { FriendScreens::Play(&SoundBase::pink_bubble); });
    if (PanelOf(label))
        co_await WaitFor(*this, fe::DOScale(*PanelOf(label), 1, kSwapSeconds).SetEase(fe::Ease::OutBounce));
}

void LevelUpEventAnimation::DelayMethod(const float delay_time, std::function<void()> action) {
    FriendScreens::After(*this, delay_time, std::move(action));
}

void LevelUpEventAnimation::Btn_OK() {
    const LinkManager* hub = _LinkManager.get();
    if (!LevelUpLeadOn(hub, current_stage_no)) {
        bool dailyBonus = false;
        if (first_time_level_up) {
            // Cleared before the checks, so the bonus is considered once per first level-up,
            // whether or not it opens.
            first_time_level_up = false;
            DailyBonus* bonus = hub ? hub->DailyBonus.get() : nullptr;
            // The null test comes first and guards the later use of bonus; the object is switched
            // on before its content is requested.
            dailyBonus = bonus && _DataStorageManager.GetDailyBonusAvailable() &&
                         fe::Prefs::GetInt(plain_keys::HasRegisterName, 0) == 1 &&
                         _DataStorageManager.GetTutorialHasReadByStageNo(kDailyBonusTutorialStage);
            if (dailyBonus) {
                bonus->gameObject().SetActive(true);
                bonus->GetDailyContent();
            }
        }
        // The icons stay hidden while the daily bonus is opening.
        if (!dailyBonus) FriendScreens::SetStageIconsShown(hub, true);
    }
    SetShown(level_up_total_ui_page, false);
}

}  // namespace game
