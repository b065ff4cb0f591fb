// The map avatar: its placement when the map is shown, its teleport and walk, and its picture.
#include "flow/map/MapIconCtrl.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapLevel.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/SpriteDataManager.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

// Decides which stage the avatar stands on and brings it there. Awake collects the standing points
// once; each showing of the map then picks a picture and a target stage. A teleport shrinks the
// avatar, moves it in Land while it has no size and lets it grow again, and a walk follows the
// standing points in between. stage_pos_target may lie past the last icon, so positions go through
// StandingStage, while ChooseTarget tests the raw number.
void DebugLog(std::string_view line) {
    if (DebugSettings::Current().map_icon) fe::Log::Write(line);
}

}  // namespace

// ---- icons ---------------------------------------------------------------------------------------------

void MapIconCtrl::Awake() {
    FillIcons();
}

void MapIconCtrl::FillIcons() {
    // Both lists are emptied first so that a second filling adds no duplicates. Without a map they
    // stay empty, and TeleportTo and MoveTo then do nothing.
    map_levels.clear();
    stages_icon_tr.clear();
    const LevelsMap* map = _LinkManager ? _LinkManager->LevelsMap.get() : nullptr;
    if (!map || map->transform().childCount() == 0) return;
    const fe::GameObject& root = map->transform().GetChild(0)->gameObject();
    for (MapLevel* level : root.GetComponentsInChildren<MapLevel>(true)) {
        map_levels.emplace_back(level);
        stages_icon_tr.push_back(level->map_icon_pos);
    }
}

int MapIconCtrl::StandingStage(int stage) const {
    // With 160 icons, 0 gives 1 and 161 gives 160. The inner max keeps the bounds in order for an
    // empty list, where the result is 1 although no such point exists.
    return std::clamp(stage, 1, std::max(1, IconCount()));
}

fe::Vector3 MapIconCtrl::StandingPoint(int stage) const {
    // Needs at least one icon, which TeleportTo and MoveTo check before they get here. An icon
    // without a standing point leaves the avatar where it is.
    const fe::Ref<fe::Transform>& point = stages_icon_tr[static_cast<std::size_t>(StandingStage(stage) - 1)];
    return point ? point->position() : transform().position();
}

// ---- placement -----------------------------------------------------------------------------------------

void MapIconCtrl::OnEnable() {
    DebugLog("(MapIconCtrl) OnEnable()");
    ShowSprByChoosingMapIcon();

    const LevelManager* level = LevelManager::THIS().get();
    if (level && level->currentLevel >= 2) {
        stage_pos_target = level->currentLevel;
    } else {
        const int looked = _DataStorageManager.GetLookAtStageNo();
        const int progress = _DataStorageManager.GetStageProgress();
        // With progress 12 a stored stage 7 is taken, while 15 or 0 falls back to 12.
        stage_pos_target = looked != 0 && looked <= progress ? looked : progress;
    }
    DebugLog(fmt::format("(MapIconCtrl) stage_pos_now : {}", stage_pos_now));
    DebugLog(fmt::format("(MapIconCtrl) stage_pos_target : {}", stage_pos_target));

    if (!enable_teleport) {
        DebugLog("(MapIconCtrl) OnEnable() => enable_teleport : false => 不播放傳送動畫");
        return;
    }
    if (stage_pos_now == 0) {
        TeleportTo(false);
        return;
    }
    if (stage_pos_now <= 1) return;
    // Stepping back to the stage before the target keeps TeleportTo from seeing the avatar as
    // already there, and gives a later MoveTo its starting point: for target 8 it walks from 7 to
    // 8.
    stage_pos_now = stage_pos_target - 1;
    // A pending level-up show walks the avatar when its OK is pressed.
    if (!_DataStorageManager.GetLevelUpAvailable()) TeleportTo(false);
}

// ---- teleport and walk ---------------------------------------------------------------------------------

void MapIconCtrl::TeleportTo(bool menu_play) {
    if (stages_icon_tr.empty() || stage_pos_now == StandingStage(stage_pos_target)) return;
    DebugLog(fmt::format("(MapIconCtrl) Teleport to {}", stage_pos_target));
    // stage_pos_now changes in Land and not here, and Land reads the target when the shrinking
    // ends, so a target set in the meantime is the one used.
    fe::DOScale(transform(), 0.0f, kVanishSeconds)
        .SetEase(fe::Ease::Linear)
        .OnComplete(*this, [self = fe::Ref<MapIconCtrl>(*this), menu_play] { self->Land(menu_play); });
}

void MapIconCtrl::Land(bool menu_play) {
    const int stand = StandingStage(stage_pos_target);
    transform().SetPosition(StandingPoint(stand));
    stage_pos_now = stand;
    // The choice comes 0.6 s after the jump, while the avatar is still growing for 1 s.
    if (menu_play)
        StartCoroutine(
            DelayMethod([self = fe::Ref<MapIconCtrl>(*this)] { self->ChooseTarget(); }, kSelectDelaySeconds));
    fe::DOScale(transform(), kStandingScale, kAppearSeconds).SetEase(fe::Ease::OutElastic);
}

// The target as it stands now; one past the last stage (after the last area is cleared) is no stage.
void MapIconCtrl::ChooseTarget() {
    const int stage = stage_pos_target;
    if (stage < 1 || stage > std::min(IconCount(), Common::APP_VERSION_MAX_STAGE_NO)) return;
    LevelsMap::OnLevelSelected(stage);
}

void MapIconCtrl::MoveTo() {
    DebugLog(fmt::format("(MapIconCtrl) Move to {}", stage_pos_target));
    if (stages_icon_tr.empty()) return;
    const int from = StandingStage(stage_pos_now);
    const int to = StandingStage(stage_pos_target);
    // OnEnable can change stage_pos_now without moving the avatar, so it is put on the starting
    // icon before the walk.
    transform().SetPosition(StandingPoint(from));
    std::vector<fe::Vector3> path;
    const int                step = to >= from ? 1 : -1;
    // The end test comes after the push, so both ends are in the path and equal stages still give
    // one point. From 3 to 6 there are 4 points, which take 4 * 0.05 + 1 = 1.2 s.
    for (int stage = from;; stage += step) {
        path.push_back(StandingPoint(stage));
        if (stage == to) break;
    }
    stage_pos_now = to;
    const float seconds = static_cast<float>(path.size()) * kWalkSecondsPerPoint + kWalkSeconds;
    fe::DOPath(transform(), std::move(path), seconds).SetEase(fe::Ease::Linear);
}

// The action is taken by value so that the coroutine keeps its own copy through the wait; a
// reference could outlive the caller's object.
fe::Routine MapIconCtrl::DelayMethod(std::function<void()> action, float delay_times) {
    co_await fe::WaitForSeconds(delay_times);
    action();
}

// ---- picture -------------------------------------------------------------------------------------------

void MapIconCtrl::ShowSprByChoosingMapIcon() {
    const MapIconInfo        icon = _DataStorageManager.GetChoosingMapIcon();
    const SpriteDataManager* catalogue = _LinkManager ? _LinkManager->SpriteDataManager.get() : nullptr;
    if (spr && catalogue) spr->sprite = catalogue->GetMapIconFriend(icon.friend_id, icon.friend_level);
}

void MapIconCtrl::SetChoosingMapIcon(int id) {
    // Stored first, because the picture is chosen from what the store returns.
    _DataStorageManager.SetChoosingMapIcon(id);
    ShowSprByChoosingMapIcon();
}

}  // namespace game
