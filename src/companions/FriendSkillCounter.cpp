// The skill counter's charge: counting cleared pieces, the gauge, and the figure's run pacing.
#include "companions/FriendSkillCounter.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {
namespace {

// Counts matching cleared pieces up to a full charge, shows the count in a label and a gauge, and
// paces the figure's walk. The charged state is not held here: it is friend_on_skill on
// LevelManager, raised by CollectFriendItem and lowered by SetFriendInit. ShowFriendProgressInfo
// sets only the gauge's target, and Update moves the fill towards it. PlayRunAni adds run time,
// which RunTicker turns into walking speed.
constexpr std::string_view kSkillAction = "skill_action";
constexpr float            kGaugeSettled = 0.01f;
constexpr float            kRunGrowth = 5;  // run seconds gained per second of clearing
constexpr float            kRunSteady = 2;  // run seconds before the run speeds up
constexpr float            kRunSpeedUp = 0.12f;

}  // namespace

bool FriendSkillCounter::HasFriend() const {
    return choosing_friendInfo && choosing_friendInfo->ID >= 1 && choosing_friendInfo->ID <= kFDCount;
}

bool FriendSkillCounter::Charged() const {
    const LevelManager* level = LevelManager::THIS().get();
    return level && level->friend_on_skill;
}

void FriendSkillCounter::SetFriendInfo(std::shared_ptr<FriendInfo> friendInfo) {
    choosing_friendInfo = std::move(friendInfo);
    // Needs the new record in place, since the full charge is read from it.
    SetFriendInit();
}

void FriendSkillCounter::SetFriendInit() {
    // Lowered before ShowFriendProgressInfo runs below, which would otherwise take its charged
    // branch and show a full gauge.
    if (LevelManager* level = LevelManager::THIS().get()) level->friend_on_skill = false;
    int required = choosing_friendInfo ? static_cast<int>(choosing_friendInfo->skill_required_quantity) : 0;
    // A full charge of 0 would charge at every piece and the gauge would divide by it.
    if (required <= 0) {
        // With no companion chosen a quantity of 0 is normal, so only a real one is logged.
        if (HasFriend())
            fe::Log::Write(fmt::format("(ERROR) Friend {} required quantity {} read as 1",
                                       choosing_friendInfo->ID, required));
        required = 1;
    }
    item_max = required;
    item_progress = 0;
    // Target and current value are zeroed together and the fill is set directly, so Update finds
    // no gap to animate.
    skill_progress_bar_target_value = 0;
    skill_progress_bar_now_value = 0;
    if (skill_progress_bar) skill_progress_bar->SetFillAmount(0);
    ShowFriendProgressInfo();
}

void FriendSkillCounter::CheckFriendRequiredItem(const int color, const ItemsTypes itemsTypes) {
    if (!HasFriend()) return;
    const FriendInfo& info = *choosing_friendInfo;
    // A required kind of NONE accepts every kind; the colour must still match.
    if (info.skill_required_itemsTypes != ItemsTypes::NONE && itemsTypes != info.skill_required_itemsTypes)
        return;
    if (color == info.skill_color) CollectFriendItem();
}

void FriendSkillCounter::CollectFriendItem() {
    LevelManager* level = LevelManager::THIS().get();
    // Pieces cleared while charged are not counted. With 12 required, the piece that takes 11 to
    // 12 puts the count back to 0 and raises the flag in the same call.
    if (!level || !level->friend_on_skill) item_progress = item_progress + 1;
    if (item_progress >= item_max) {
        item_progress = 0;
        if (level) level->friend_on_skill = true;
    }
    ShowFriendProgressInfo();
}

void FriendSkillCounter::PlayRunAni(const float sec) {
    if (!Charged()) run_sec += sec;
}

void FriendSkillCounter::ShowFriendProgressInfo() {
    const int  max = item_max;
    const bool inGame = LevelManager::THIS().get() != nullptr;
    const bool charged = inGame && Charged();
    // The count is already back at 0 here, so the full state is written out as max/max instead of
    // being derived from it.
    if (charged) {
        if (skill_progress_text) skill_progress_text->text = fmt::format("{}/{}", max, max);
        skill_progress_bar_target_value = 1;
        if (skill_progress_bar_onskill) skill_progress_bar_onskill->SetEnabled(true);
        if (ui_skill_counter_animator) ui_skill_counter_animator->SetTrigger(kSkillAction);
        return;
    }
    const int progress = item_progress;
    if (skill_progress_text) skill_progress_text->text = fmt::format("{}/{}", progress, max);
    // 3 of 12 gives 0.25, which the gauge takes one second to reach from empty at kGaugeRise.
    skill_progress_bar_target_value = max > 0 ? static_cast<float>(progress) / static_cast<float>(max) : 0;
    if (inGame && skill_progress_bar_onskill) skill_progress_bar_onskill->SetEnabled(false);
}

void FriendSkillCounter::SetProgressForTutorial() {
    item_progress = item_max - kTutorialShort;
    ShowFriendProgressInfo();
}

void FriendSkillCounter::SetProgressForAdBonus() {
    // One short of full, so the charge itself goes through CollectFriendItem like that of a real
    // piece.
    item_progress = item_max - 1;
    ShowFriendProgressInfo();
    CollectFriendItem();
    // Comes after the charge, so the flag is already up when the board runs.
    if (LevelManager* level = LevelManager::THIS().get()) level->FindMatches();
}

void FriendSkillCounter::DelayMethod(const float delay_time, std::function<void()> action) {
    StartCoroutine(Delayed(delay_time, std::move(action)));
}

// The action is taken by value: the coroutine's frame must own it across the wait, when the
// caller's copy may be gone.
fe::Routine FriendSkillCounter::Delayed(const float delay_time, std::function<void()> action) {
    co_await fe::WaitForSeconds(delay_time);
    if (action) action();
}

FriendBehaviour* FriendSkillCounter::Figure() const {
    return choosing_FriendBehaviour.get();
}

void FriendSkillCounter::Start() {
    StartCoroutine(RunTicker());
}

void FriendSkillCounter::Update() {
    const float dt = fe::Time::deltaTime();
    // The gauge rises at a steady pace and drops at once.
    const float gap = skill_progress_bar_target_value - skill_progress_bar_now_value;
    // A rising step can overshoot; if it does so by more than 0.01, the gap turns negative and the
    // next frame sets the fill to the target.
    if (std::fabs(gap) > kGaugeSettled) {
        if (gap > 0)
            skill_progress_bar_now_value += kGaugeRise * dt;
        else
            skill_progress_bar_now_value = skill_progress_bar_target_value;
        if (skill_progress_bar) skill_progress_bar->SetFillAmount(skill_progress_bar_now_value);
    }
    // Zeroing the run time every frame drops what PlayRunAni adds while the limit lasts.
    if (limit_run_timer > 0) {
        limit_run_timer -= dt;
        run_sec = 0;
    }
    if (limit_run_timer <= 0) limit_run_timer = 0;
}

fe::Routine FriendSkillCounter::RunTicker() {
    for (;;) {
        co_await fe::WaitForSeconds(kRunTick);
        FriendBehaviour* figure = Figure();
        // The figure is looked up at each tick because it can appear after the ticker has started.
        // An unset Level_Obj does not stop the ticker.
        if (!figure || (Level_Obj && !Level_Obj->activeInHierarchy())) continue;
        if (run_sec > 0) {
            run_sec += kRunGrowth * fe::Time::deltaTime();
            // The factor stays 1 up to 2 run seconds and grows from there without a jump: 7 gives
            // 1 + 0.12 * 5 = 1.6.
            const float factor = run_sec <= kRunSteady ? 1 : 1 + kRunSpeedUp * (run_sec - kRunSteady);
            figure->Move_speed_timer(factor);
            figure->SetAniWalk();
        } else {
            run_sec = 0;
            figure->SetAniIdle();
        }
    }
}

}  // namespace game
