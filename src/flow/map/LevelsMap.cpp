// The stage map: the stage choice, the lock rule, stars and locks shown on the icons, the debug
// completion, and the pointer tracking over the icons.
#include "flow/map/LevelsMap.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "flow/map/MapLevel.h"
#include "flow/map/MapServices.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

// ---- class-wide ----------------------------------------------------------------------------------------

fe::Ref<LevelsMap>& LevelsMap::_instance() {
    return MapServices::Current().levelsMap;
}
LevelReachedEvent& LevelsMap::LevelSelected() {
    return MapServices::Current().LevelSelected;
}
LevelReachedEvent& LevelsMap::LevelReached() {
    return MapServices::Current().LevelReached;
}

void LevelsMap::Awake() {
    _instance() = *this;
}

void LevelsMap::OnDestroy() {
    // A newer map may have taken the place in its own Awake; the test keeps the older one from
    // emptying it.
    if (_instance().get() == this) _instance().reset();
}

void LevelsMap::OnEnable() {
    if (IsGenerated) UpdateMapLevels();
}

bool LevelsMap::GetIsClickEnabled() {
    // With no live map the answer is false, as in the two queries below, whatever the defaults of
    // the fields are.
    const LevelsMap* map = _instance().get();
    return map && map->IsClickEnabled;
}
bool LevelsMap::IsStarsEnabled() {
    const LevelsMap* map = _instance().get();
    return map && map->StarsEnabled;
}
bool LevelsMap::GetIsConfirmationEnabled() {
    const LevelsMap* map = _instance().get();
    return map && map->IsConfirmationEnabled;
}

// ---- stage choice and locks ----------------------------------------------------------------------------

void LevelsMap::OnLevelSelected(int number) {
    LevelReachedEvent& selected = LevelSelected();
    // A locked stage is ignored silently. The listener count is tested first, so the store is not
    // read when nobody would hear the event.
    if (selected.listenerCount() == 0 || IsLevelLocked(number)) return;
    selected.Invoke(_instance(), LevelReachedEventArgs(number));
}

bool LevelsMap::IsLevelLocked(int number) {
    if (number < 2) return false;
    DataStorageManager store;
    // The stars of the stage before are what counts: stage 5 opens with the first star on stage 4,
    // and its own stars play no part.
    return store.GetStageStarsCount(number - 1) == 0;
}

std::vector<MapLevel*> LevelsMap::GetMapLevels() {
    std::vector<MapLevel*> levels = fe::SceneManager::GetActiveScene().FindObjectsOfType<MapLevel>();
    // Disabled or hidden icons drop out here, so the refresh, the star pattern and the clearing of
    // progress pass them by.
    std::erase_if(levels, [](const MapLevel* level) {
        return !level->enabled() || !level->gameObject().activeInHierarchy();
    });
    // Icons that share a number keep the order in which the scene search returned them.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const MapLevel* a, const MapLevel* b) { return a->Number < b->Number; });
    return levels;
}

void LevelsMap::UpdateMapLevels() {
    DataStorageManager store;
    for (MapLevel* level : GetMapLevels())
        level->UpdateState(store.GetStageStarsCount(level->Number), IsLevelLocked(level->Number));
}

void LevelsMap::CompleteLevel(int number) {
    // One star is the lowest count accepted and enough to open the next stage.
    CompleteLevel(number, 1);
}

void LevelsMap::CompleteLevel(int number, int starsCount) {
    // The lock rule makes stages complete in order: stage 3 is refused until stage 2 has a star.
    if (IsLevelLocked(number)) {
        fe::Log::Write(fmt::format("Can't complete locked level {}.", number));
        return;
    }
    if (starsCount < 1 || starsCount > 3) {
        fe::Log::Write(fmt::format("Can't complete level {}. Invalid stars count {}.", number, starsCount));
        return;
    }
    DataStorageManager store;
    // A worse result does not lower the store: with 3 stored, a given 1 leaves 3.
    store.SetStageStarsCount(number, std::max(store.GetStageStarsCount(number), starsCount));
    // The stars are stored even when no map lives; the refresh also shows the next stage's lock as
    // opened.
    if (_instance()) UpdateMapLevels();
}

// ---- kept for the tools --------------------------------------------------------------------------------

int LevelsMap::GetLastestReachedLevel() {
    int highest = 0;
    // The search covers active icons, so an open stage without one does not count.
    for (const MapLevel* level : GetMapLevels())
        if (!IsLevelLocked(level->Number)) highest = std::max(highest, level->Number);
    return highest;
}

void LevelsMap::RaiseLevelReached(int number) {
    const MapLevel* level = GetLevel(number);
    // The scene is loaded when exactly one active icon has the number and names a scene. The event
    // is raised in either case, and no lock is checked.
    if (level && !level->SceneName.empty()) fe::SceneManager::LoadScene(level->SceneName);
    LevelReached().Invoke(_instance(), LevelReachedEventArgs(number));
}

MapLevel* LevelsMap::GetLevel(int number) {
    MapLevel* found = nullptr;
    for (MapLevel* level : GetMapLevels()) {
        if (level->Number != number) continue;
        // Two icons with the same number count as no match, so RaiseLevelReached then loads no
        // scene.
        if (found) return nullptr;  // not a single one
        found = level;
    }
    return found;
}

void LevelsMap::ClearAllProgress() {
    DataStorageManager store;
    // Progress is cleared by icon: a stage without an active icon keeps its stored stars.
    for (const MapLevel* level : GetMapLevels()) store.ClearStageProgress(level->Number);
    UpdateMapLevels();
}

void LevelsMap::SetStarsEnabled(bool bEnabled) {
    if (LevelsMap* map = _instance().get()) map->StarsEnabled = bEnabled;
    int pattern = 0;
    for (MapLevel* level : GetMapLevels()) {
        // The pattern is for display and leaves the store alone; the next UpdateMapLevels passes
        // the stored stars to the icons again.
        level->UpdateStars(pattern);
        pattern = (pattern + 1) % 4;
    }
}

// ---- pointer tracking ----------------------------------------------------------------------------------

MapLevel* LevelsMap::IconUnderPointer() const {
    const fe::Camera* camera = fe::Camera::main();
    if (!camera) return nullptr;
    const fe::Vector2 pointer = fe::Input::mousePosition();
    const fe::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    // Colliders without a MapLevel are passed over, so something else lying on an icon does not
    // hide it; of overlapping icons the first one returned wins.
    for (fe::Collider2D* collider : fe::Physics2D::OverlapPointAll({world.x, world.y}))
        if (MapLevel* level = collider->gameObject().GetComponent<MapLevel>()) return level;
    return nullptr;
}

// As a finger sees it: entering and leaving an icon, pressing on one, and a release on the icon the
// press began on taps it.
void LevelsMap::Update() {
    MapLevel* over = IconUnderPointer();
    if (hovered_.get() != over) {
        // The old icon is told before the new one, so two icons are not both hovered when the
        // pointer moves straight across.
        if (MapLevel* left = hovered_.get()) left->OnMouseExit();
        hovered_ = over;
        if (over) over->OnMouseEnter();
    }
    if (fe::Input::GetMouseButtonDown()) {
        // A press beside the icons stores none, so sliding onto an icon and releasing there is no
        // tap.
        pressed_ = over;
        if (over) over->OnMouseDown();
    }
    if (fe::Input::GetMouseButtonUp()) {
        MapLevel* pressed = pressed_.get();
        // The press is forgotten before the tap is reported and wherever the release happens:
        // pressing on icon 3 and releasing on icon 4 taps neither. As the press is handled first,
        // a press and release within one frame still make a tap.
        pressed_.reset();
        if (pressed && pressed == over) pressed->OnMouseUpAsButton();
    }
}

}  // namespace game
