// MapCtrl: the world map's view — drag, pinch zoom, the glide onto the nearest open stage on release,
// the area panel with its two arrows, and the stage the map last looked at, kept in the store.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "foundation/storage/DataStorageManager.h"

namespace fe {
class Camera;
class InputField;
class Text;
}  // namespace fe

namespace game {

class LinkManager;

// A snap candidate: a stage icon's world position and its stage.
struct StagePosInfo {
    fe::Vector2 v2;
    int         stage_no = 0;
};

// Sits on the object that carries the map camera: moving it moves the view. Acts only while enabled and
// while the game is in the state Map or EndStory.
class MapCtrl final : public fe::Behaviour {
  public:
    static constexpr int kLevelSlots = 200;  // icons the map can hold
    // The area of stages 1 to 90, 91 to 140 and 141 to 160, and the progress that opens the next one.
    static constexpr int   kJapanLast = 90;
    static constexpr int   kKoreaLast = 140;
    static constexpr float kGlideSpeed = 15;    // world units per second toward the snap target
    static constexpr float kMoveSpeed = 3;      // the same for MoveToLevel
    static constexpr float kDragDivisor = 180;  // screen pixels to world units, times move_sensitive
    static constexpr float kPinchDivisor = -100;
    static constexpr float kSearchStart = 1000;  // the snap search starts from this distance

    DataStorageManager _DataStorageManager;

    std::array<fe::Vector2, kLevelSlots>             levels_pos{};
    std::array<fe::Ref<fe::GameObject>, kLevelSlots> levels_obj;
    int   progress_level = 0;  // highest stage with stars when the map started
    int   area_max_level = 1;  // the last icon's number
    int   choosing_level = 1;  // the next stage to play
    int   looking_level = 1;
    float move_sensitive = 1.2f;
    float scale_factor_sensitive = 10;
    float press_time = 0;
    bool  fix_loc = false;  // the view glides toward min_v2
    bool  moving = false;   // the view moves toward the stage of MoveToLevel

    fe::Vector2 start_Pos, end_Pos, old_pos, new_pos, direction;  // screen pixels
    fe::Vector2 min_v2;                                           // the snap target, world
    int         min_stage_no = 0;
    fe::Touch   oldTouch1, oldTouch2;
    float       touch2_offset = 0;
    int         country_mover_left_stage_no = 1;
    int         country_mover_right_stage_no = kJapanLast + 1;

    // ---- set in the scene --------------------------------------------------------------------------
    float                   limit_dis = 2.5f;  // snap catch distance on each axis
    fe::Ref<fe::Camera>     camera;
    float                   cameraMaxSize = 10;
    float                   cameraMinSize = 5;
    fe::Ref<fe::GameObject> country_mover;  // the area panel
    fe::Ref<fe::GameObject> country_mover_btn_left, country_mover_btn_right;
    fe::Ref<fe::Text>       txt_country_name;
    fe::Ref<fe::Text>       debugTxt_MoveSensitive, debugTxt_CameraSize;
    fe::Ref<fe::InputField> debugInputField_MoveSensitive, debugInputField_CameraSize;
    fe::Ref<LinkManager>    _LinkManager;

    void Start() override;
    void Update() override;

    // Puts the view on a stage (at most the last) and sets the area panel; with record_pos stores it.
    void LookAtLevel(int choosing, bool record_pos);
    void Btn_CountryMoverLeft();
    void Btn_CountryMoverRight();
    void MoveToLevel(int choosing);
    void MoveToLevelAndOpen(int currentLevel);
    void GetGesture();
    void GetLevelPos();
    void Debug_UI_Update();
    void Btn_SetDebugValue();

    // One frame of two fingers: the first frame of the second finger only takes the pair.
    void Pinch(const fe::Touch& touch1, const fe::Touch& touch2);

  private:
    fe::Vector2 View() const;
    void        PutView(fe::Vector2 at);
    void        SetAreaPanel(int stage, bool hideArrowsFirst);
    void        Release();
    void        MoveStep();
};

}  // namespace game
