// The turning ground: its scenery spawned on enabling, the speed cap, the mileage and the drum's turn.
#include "companions/GroundManager.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>

#include "companions/RotGroundObjBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {
namespace {

// Rebuilds the scenery of a turning ground whenever it is enabled, then drives it all from one
// growing number, the mileage. OnEnable spawns both record lists and sets the mileage to 0; after
// that Update adds each frame's distance through Mileage(value), which shifts the scenery windows
// and turns the drum. Spawning fills scenery_, the list that the later steps walk.
constexpr std::string_view kBadModeLine = "(ERROR) 3D 地板 DistanceMode 圖層設置錯誤";
constexpr std::string_view kBadPresetModeLine = "(ERROR) (開場物件) 3D 地板 DistanceMode 圖層設置錯誤";

// The record indexes by ascending order in layer; equal orders keep the list's order.
template <class Record>
std::vector<std::size_t> ByOrderInLayer(const std::vector<Record>& records) {
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indexes and not records, so the spawned transform can be written into the record in
    // its own place. Orders 5, 1, 5 give indexes 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&records](std::size_t a, std::size_t b) {
        return records[a].order_in_layer < records[b].order_in_layer;
    });
    return order;
}

void DestroyChildren(const fe::Ref<fe::GameObject>& point) {
    if (!point) return;
    // The loop ends because DestroyImmediate lowers the child count at once; a deferred destroy
    // would keep it running.
    while (point->transform().childCount() > 0)
        fe::DestroyImmediate(point->transform().GetChild(0)->gameObject());
}

}  // namespace

void GroundManager::OnEnable() {
    if (transform().childCount() > 0) rot_Obj = transform().GetChild(0);
    if (rot_Obj) rot_Obj->localEulerAngles = {0, 0, 0};
    SpawnScenery();
    Mileage(0);
}

void GroundManager::SpawnScenery() {
    DestroyChildren(ground_objs_background_spawn_point);
    DestroyChildren(ground_objs_foreground_spawn_point);
    // Both lists still refer to the objects just destroyed, and would grow with each enabling if
    // not emptied.
    moving_objs.clear();
    scenery_.clear();

    // Spawns one record's object under the spawn point of its mode and hands back its behaviour.
    const auto spawn = [this](auto& record, std::string_view badModeLine) -> RotGroundObjBehaviour* {
        // The background point is the default, so a record with an unknown mode is logged and
        // still spawned there.
        fe::Ref<fe::GameObject> point = ground_objs_background_spawn_point;
        if (record._DistanceMode == DistanceMode::FOREGROUND)
            point = ground_objs_foreground_spawn_point;
        else if (record._DistanceMode != DistanceMode::BACKGROUND)
            fe::Log::Write(badModeLine);
        if (!point || !record.obj) return nullptr;
        fe::GameObject& made = fe::InstantiateLocal(record.obj, point->transform());
        moving_objs.emplace_back(made);
        record.link_transform = made.transform();
        auto* scenery = made.GetComponent<RotGroundObjBehaviour>();
        if (scenery) {
            scenery->_DistanceMode = record._DistanceMode;
            // An object without the behaviour stays in moving_objs but is not driven by the
            // mileage.
            scenery_.emplace_back(*scenery);
        }
        return scenery;
    };

    for (const std::size_t at : ByOrderInLayer(sprOnRotGroundObjs)) {
        SprOnRotGround& record = sprOnRotGroundObjs[at];
        if (RotGroundObjBehaviour* scenery = spawn(record, kBadModeLine)) {
            // With enter_mileage 50 and movable_distance 100 the window runs from 50 to 150.
            scenery->SetMileage(record.enter_mileage, record.enter_mileage + movable_distance, 0,
                                record.threshold_of_distance_mode, *this, ground_objs_background_spawn_point,
                                ground_objs_foreground_spawn_point, record.order_in_layer, record.name);
            // Hidden until Mileage passes the entry; the preset objects below are left active.
            scenery->gameObject().SetActive(false);
        }
    }
    for (const std::size_t at : ByOrderInLayer(pre_sprOnRotGroundObjs)) {
        PreSetSprOnRotGround& record = pre_sprOnRotGroundObjs[at];
        if (RotGroundObjBehaviour* scenery = spawn(record, kBadPresetModeLine)) {
            scenery->is_pre_object = true;
            scenery->SetMileage(0, movable_distance, record.animator_progress,
                                record.threshold_of_distance_mode, *this, ground_objs_background_spawn_point,
                                ground_objs_foreground_spawn_point, record.order_in_layer, record.name);
        }
    }
}

void GroundManager::Mileage(const float value) {
    mileage = value;
    for (const fe::Ref<RotGroundObjBehaviour>& ref : scenery_) {
        RotGroundObjBehaviour* scenery = ref.get();
        if (!scenery) continue;
        float& enter = scenery->enter_mileage;
        float& exit = scenery->exit_mileage;
        // For a window of 50 to 150, mileage 51 moves the entry to 410 and leaves the exit at 150.
        // At 411 the entry becomes 770, more than a turn past the exit, so the exit follows to
        // 510.
        if (value > enter) {
            enter += kTurn;
            if (enter > exit + kTurn) exit += kTurn;
            scenery->EnableObject();
        }
        // Catches an object that is off though its exit is still ahead: entry 410, exit 150 and
        // mileage 120 put the entry back to 50.
        if (enter > exit && value < exit && !scenery->gameObject().activeSelf()) {
            enter -= kTurn;
            scenery->EnableObject();
        }
    }
    if (rot_Obj) rot_Obj->localEulerAngles = {-value, 0, 0};
}

void GroundManager::SetSceneryMovable(const bool movable) {
    for (const fe::Ref<RotGroundObjBehaviour>& scenery : scenery_)
        if (scenery) scenery->movable = movable;
}

void GroundManager::Update() {
    // Scenery may move while editing, but the mileage is not advanced.
    if (edit_mode) {
        SetSceneryMovable(true);
        return;
    }
    if (std::fabs(speed) <= kStillSpeed || !rotating) {
        SetSceneryMovable(false);
        return;
    }
    SetSceneryMovable(true);
    if (speed > kMaxSpeed) speed = kMaxSpeed;
    // The absolute value makes a speed of -5 run forward like 5, so the mileage never falls. At
    // speed 12, half a second adds 6.
    Mileage(mileage + std::fabs(speed) * fe::Time::deltaTime());
}

}  // namespace game
