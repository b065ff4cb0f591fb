// The world map's view: start, look-at and area panel, drag, pinch, the glide onto a stage, the area
// arrows, the slow move and the debug panel.
#include "flow/map/MapCtrl.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "board/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapLevel.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

// Moves the map view by writing the position of its own object. Start finds the progress, caches
// the icon positions and places the view; after that Update feeds two fingers to the zoom or the
// pointer to the drag. Letting go picks a target in min_v2 and sets fix_loc, which makes the view
// glide there, while MoveToLevel sets moving for a slower trip that ends by setting fix_loc as
// well. Stage numbers start at 1, so slot n - 1 of levels_pos and levels_obj belongs to stage n.
constexpr int kLastStage = Common::APP_VERSION_MAX_STAGE_NO;

// Sizes 5 and 10 of the camera give the drag factors 1.2 and 2.2.
constexpr float kSensitiveBaseSize = 5;
constexpr float kSensitivePerSize = 0.2f;
constexpr float kSensitiveAtBase = 1.2f;

void DebugLog(std::string_view line) {
    if (DebugSettings::Current().map_ctrl) fe::Log::Write(line);
}

void Show(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

fe::Vector3 MoveTowards(fe::Vector3 from, fe::Vector3 to, float maxStep) {
    const fe::Vector3 gap = to - from;
    const float       length = gap.Magnitude();
    // A gap no longer than the step returns the target itself, so the view lands on it exactly and
    // MoveStep can test for arrival with a plain comparison. With a gap of 10 and a step of 0.25
    // the result is 2.5 percent of the way along.
    if (length <= maxStep || length == 0) return to;
    return from + gap * (maxStep / length);
}

std::string Describe(fe::Vector2 v) {
    return fmt::format("({:.1f}, {:.1f})", v.x, v.y);
}

// The whole text as a number; none for anything else.
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is checked too: 1.5 reads
    // as a number, while 1.5x and an empty text give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

fe::Vector2 MapCtrl::View() const {
    return transform().position().xy();
}

void MapCtrl::PutView(fe::Vector2 at) {
    transform().SetPosition({at.x, at.y, 0});
}

// ---- start ---------------------------------------------------------------------------------------------

void MapCtrl::Start() {
    Show(country_mover, false);
    Show(country_mover_btn_left, false);
    Show(country_mover_btn_right, false);
    DebugLog("(MapCtrl) Start()");

    for (const MapLevel* level : LevelsMap::GetMapLevels()) {
        // The list is taken to be in ascending stage order: the last entry sets area_max_level and
        // the last one with stars sets progress_level, even if a stage before it has none.
        area_max_level = level->Number;
        if (_DataStorageManager.GetStageStarsCount(level->Number) > 0) progress_level = level->Number;
    }
    choosing_level = progress_level + 1;
    // Needs area_max_level from the loop above, and must run before the look-at, which reads
    // levels_pos, and before the hiding, which needs levels_obj.
    GetLevelPos();
    LookAtLevel(choosing_level, false);

    // The map shows the stages with stars and the next one.
    for (int stage = progress_level + 2; stage <= std::min(area_max_level, kLevelSlots); ++stage)
        Show(levels_obj[static_cast<std::size_t>(stage - 1)], false);

    const fe::Vector2 stored = _DataStorageManager.GetLookAtStagePos();
    if (stored == fe::Vector2{0, 0}) return;  // never stored
    PutView(stored);
    // The look-at above has already reset both arrows, so this call only adjusts them to the
    // stored stage. A stage number out of range leaves the panel as the look-at set it.
    SetAreaPanel(_DataStorageManager.GetLookAtStageNo(), false);
}

void MapCtrl::GetLevelPos() {
    const LevelsMap*     map = _LinkManager ? _LinkManager->LevelsMap.get() : nullptr;
    const fe::Transform* root =
        map && map->transform().childCount() > 0 ? map->transform().GetChild(0) : nullptr;
    for (int i = 0; i < std::min(area_max_level, kLevelSlots); ++i) {
        fe::Transform* child = root ? root->GetChild(i) : nullptr;
        // A missing icon leaves its slot at (0, 0) with a null object, and the later icons still
        // get their own index.
        if (!child) {
            DebugLog("(MapCtrl) NULL");
            continue;
        }
        levels_pos[static_cast<std::size_t>(i)] = child->position().xy();
        levels_obj[static_cast<std::size_t>(i)] = child->gameObject();
    }
}

// ---- look-at and area panel ----------------------------------------------------------------------------

void MapCtrl::LookAtLevel(int choosing, bool record_pos) {
    DebugLog(fmt::format("(MapCtrl) LookAtLevel() => {}", choosing));
    if (progress_level >= kJapanLast) Show(country_mover, true);
    // Below stage 1 there is no icon to look at.
    choosing = std::clamp(choosing, 1, kLastStage);
    looking_level = choosing;
    const fe::Vector2 at = levels_pos[static_cast<std::size_t>(choosing - 1)];
    DebugLog(fmt::format("(MapCtrl) LookAtLevel() => levels_pos[{}] : {}", choosing - 1, Describe(at)));
    PutView(at);
    if (record_pos) {
        _DataStorageManager.SetLookAtStageNo(choosing);
        _DataStorageManager.SetLookAtStagePos(View());
    }
    SetAreaPanel(choosing, true);
}

// The area's name and its arrows: each arrow jumps to the neighbouring area's edge stage, the right one
// only once the area it leads to is open.
void MapCtrl::SetAreaPanel(int stage, bool hideArrowsFirst) {
    if (stage < 1 || stage > kLastStage) return;
    if (hideArrowsFirst) {
        Show(country_mover_btn_left, false);
        Show(country_mover_btn_right, false);
    }
    std::string_view name;
    if (stage <= kJapanLast) {
        name = Common::COUNTRY_NAME_JAPAN;
        Show(country_mover_btn_left, false);
        country_mover_left_stage_no = 1;
        if (progress_level >= kJapanLast) {
            Show(country_mover_btn_right, true);
            country_mover_right_stage_no = kJapanLast + 1;
        }
    } else if (stage <= kKoreaLast) {
        name = Common::COUNTRY_NAME_KOREAN;
        Show(country_mover_btn_left, true);
        country_mover_left_stage_no = kJapanLast;
        // At stage 100 with progress 120 the left arrow leads to stage 90 and the right one is not
        // turned on; from progress 140 it leads to stage 141.
        if (progress_level >= kKoreaLast) {
            Show(country_mover_btn_right, true);
            country_mover_right_stage_no = kKoreaLast + 1;
        }
    } else {
        name = Common::COUNTRY_NAME_TAIWAN;
        Show(country_mover_btn_left, true);
        country_mover_left_stage_no = kKoreaLast;
        Show(country_mover_btn_right, false);
    }
    if (txt_country_name) txt_country_name->text = std::string(name);
}

void MapCtrl::Btn_CountryMoverLeft() {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->map_choose_country);
    LookAtLevel(country_mover_left_stage_no, true);
}

void MapCtrl::Btn_CountryMoverRight() {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->map_choose_country);
    LookAtLevel(country_mover_right_stage_no, true);
}

// ---- per frame -----------------------------------------------------------------------------------------

void MapCtrl::Update() {
    const LevelManager* level = LevelManager::THIS().get();
    if (!level || (level->GameStatus != GameState::Map && level->GameStatus != GameState::EndStory)) return;
    if (fe::Input::touchCount() == 2) {
        const fe::Touch second = fe::Input::GetTouch(1);
        Pinch(fe::Input::GetTouch(0), second);
        // The frame in which the second finger lands has no earlier pair to compare with, so it
        // ends here, and the slow move and the debug texts skip it too.
        if (second.phase == fe::TouchPhase::Began) return;
    } else {
        GetGesture();
    }
    if (moving) MoveStep();
    Debug_UI_Update();
}

void MapCtrl::Pinch(const fe::Touch& touch1, const fe::Touch& touch2) {
    if (touch2.phase == fe::TouchPhase::Began) {
        oldTouch1 = touch1;
        oldTouch2 = touch2;
        return;
    }
    const float before = fe::Vector2::Distance(oldTouch1.position, oldTouch2.position);
    const float now = fe::Vector2::Distance(touch1.position, touch2.position);
    // The change since the previous frame, as the saved pair is replaced at the end of the call.
    // Fingers going from 200 to 300 pixels apart give 100, which takes 1 off the size: 7 becomes
    // 6, and the drag factor 1.4.
    touch2_offset = now - before;
    if (camera) {
        // Fingers spreading shrink the size: the map zooms in.
        float size = camera->orthographicSize + touch2_offset / kPinchDivisor;
        // std::clamp needs an upper bound that is not below the lower one. Should the scene set
        // the maximum under the minimum, the size stays at cameraMinSize.
        size = std::clamp(size, cameraMinSize, std::max(cameraMinSize, cameraMaxSize));
        camera->orthographicSize = size;
        move_sensitive = (size - kSensitiveBaseSize) * kSensitivePerSize + kSensitiveAtBase;
    }
    oldTouch1 = touch1;
    oldTouch2 = touch2;
}

void MapCtrl::GetGesture() {
    const fe::Vector2 pointer = fe::Input::mousePosition();
    if (fe::Input::GetMouseButtonDown()) {
        // A press stops the glide, which would otherwise pull against the finger. old_pos starts
        // at the pointer, so the first frame of a press moves nothing.
        fix_loc = false;
        start_Pos = pointer;
        old_pos = pointer;
    }
    if (fe::Input::GetMouseButton()) {
        new_pos = pointer;
        // press_time adds up how long the held pointer rests on one spot; a movement or a release
        // sets it back to 0.
        if (new_pos == old_pos) {
            press_time += fe::Time::deltaTime();
        } else {
            // The map follows the finger.
            direction = new_pos - old_pos;
            press_time = 0;
            // At the factor 1.2 a drag of 150 pixels shifts the view by 1 world unit, against the
            // direction of the finger.
            const float       s = move_sensitive / kDragDivisor;
            const fe::Vector3 at = transform().position();
            transform().SetPosition({at.x - direction.x * s, at.y - direction.y * s, at.z});
        }
        old_pos = new_pos;
    } else {
        press_time = 0;
    }
    if (fe::Input::GetMouseButtonUp()) {
        fix_loc = true;
        end_Pos = pointer;
        // Runs before the glide below, which would otherwise take its first step toward the
        // previous target.
        Release();
    }
    // The flag stays set after arrival, so the view is held on min_v2 until a press or MoveToLevel
    // clears it. At 60 frames a second one step is 0.25 units.
    if (fix_loc)
        transform().SetPosition(MoveTowards(transform().position(), {min_v2.x, min_v2.y, 0},
                                            kGlideSpeed * fe::Time::deltaTime()));
}

// The snap: the nearest open stage within the catch distance on both axes, the lower stage at equal
// distance. Without one the view goes to the next stage to play and glides there, never toward the
// (0, 0) that stands for "no target".
void MapCtrl::Release() {
    const fe::Vector2 view = View();
    // Start hides the stages beyond the next one to play, so they are no snap targets: with
    // progress 5 the search covers stages 1 to 6.
    const int         last = std::min({progress_level + 1, area_max_level, kLevelSlots});
    bool              found = false;
    float             best = kSearchStart;
    StagePosInfo      nearest;
    for (int n = 1; n <= last; ++n) {
        const fe::Vector2 at = levels_pos[static_cast<std::size_t>(n - 1)];
        // The catch area is a square, not a circle. With limit_dis at 2.5 an icon offset by (2.4,
        // 2.4) counts although it is about 3.4 away, while one at (2.6, 0) does not.
        if (std::fabs(at.x - view.x) >= limit_dis || std::fabs(at.y - view.y) >= limit_dis) continue;
        const float distance = fe::Vector2::Distance(at, view);
        found = true;
        if (distance < best) {
            best = distance;
            nearest = {at, n};
        }
    }
    if (!found) {
        DebugLog("stage_pos_info_list.Count == 0");
        // Puts the view straight onto the icon and leaves the clamped stage in looking_level,
        // which the next line reads, so the glide has no distance left to cover.
        LookAtLevel(choosing_level, true);
        nearest = {levels_pos[static_cast<std::size_t>(looking_level - 1)], looking_level};
    }
    min_v2 = nearest.v2;
    min_stage_no = nearest.stage_no;
    // Stored on release rather than on arrival, so the store holds the target even if the map is
    // left in the middle of the glide.
    _DataStorageManager.SetLookAtStagePos(min_v2);
    _DataStorageManager.SetLookAtStageNo(min_stage_no);
}

// ---- the slow move -------------------------------------------------------------------------------------

void MapCtrl::MoveToLevel(int choosing) {
    DebugLog(fmt::format("(MapCtrl) MoveToLevel({})", choosing));
    // With both flags set, the glide would pull toward the old min_v2 in the same frames in which
    // this move pulls toward the new stage.
    fix_loc = false;
    moving = true;
    looking_level = choosing - 1;  // here an index into levels_pos
}

void MapCtrl::MoveStep() {
    const fe::Vector2 target =
        levels_pos[static_cast<std::size_t>(std::clamp(looking_level, 0, kLevelSlots - 1))];
    transform().SetPosition(
        MoveTowards(transform().position(), {target.x, target.y, 0}, kMoveSpeed * fe::Time::deltaTime()));
    if (View() != target) return;
    fix_loc = true;
    moving = false;
    // The hold that fix_loc has just switched on aims at min_v2, so without this the view would be
    // drawn back to the last snap target.
    min_v2 = target;
}

void MapCtrl::MoveToLevelAndOpen(int currentLevel) {
    DebugLog("(MapCtrl) 這不是廢棄類別 請消除廢棄註記：MoveToLevelAndOpen(int currentLevel)");
    // For currentLevel 12 the view starts on slot 11, and the call with 13 aims for slot 12.
    PutView(levels_pos[static_cast<std::size_t>(std::clamp(currentLevel, 1, kLevelSlots) - 1)]);
    MoveToLevel(currentLevel + 1);
}

// ---- debug panel ---------------------------------------------------------------------------------------

void MapCtrl::Debug_UI_Update() {
    if (debugTxt_MoveSensitive) debugTxt_MoveSensitive->text = fmt::format("{}", move_sensitive);
    if (debugTxt_CameraSize && camera)
        debugTxt_CameraSize->text = fmt::format("{}", camera->orthographicSize);
}

// An input left empty shows the value it keeps; one that reads as no number keeps the value too.
void MapCtrl::Btn_SetDebugValue() {
    if (debugInputField_MoveSensitive) {
        if (debugInputField_MoveSensitive->text().empty())
            debugInputField_MoveSensitive->SetText(fmt::format("{}", move_sensitive));
        // A typed factor lasts until the next pinch, which works it out again from the camera
        // size.
        if (const auto value = ParseFloat(debugInputField_MoveSensitive->text())) move_sensitive = *value;
    }
    if (debugInputField_CameraSize && camera) {
        if (debugInputField_CameraSize->text().empty())
            debugInputField_CameraSize->SetText(fmt::format("{}", camera->orthographicSize));
        if (const auto value = ParseFloat(debugInputField_CameraSize->text()))
            camera->orthographicSize = *value;
    }
}

}  // namespace game
