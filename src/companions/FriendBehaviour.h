// The companion's figure on the running stage: the game's events become its poses, its run speed and
// the ground's speed stay in step, it shows the parts of its level and a shadow that suits the ground,
// and it spawns the effect objects of the skill shows.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "companions/FriendInfo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/routine/Routine.h"

namespace game {

class FriendSkillCounter;
struct DebugSettings;
class GroundManager;

// The scene builds one template per companion and sets every field but those the running stage sets
// (fd_level, choosing_ground_obj, move_speed). The figure reaches the skill counter's run pacing through
// the stage controller.
//
// The animator's parameters: the six pose bools of kPoseBools, at most one true; the triggers
// "UseCloverItem", "Skill", "Max_Skill" and "LV2_Skill"; the float "win_ani_speed", which scales the
// win pose's playback.
class FriendBehaviour : public fe::Behaviour {
  public:
    // ---- set on the template ----------------------------------------------------------------------
    FD                                   fd = FD::MINIBUTA;
    FD_Level                             fd_level = FD_Level::LV1;  // set by the running stage
    std::vector<fe::Ref<fe::GameObject>> All_objs;                  // every drawn part, for the layer
    std::vector<fe::Ref<fe::GameObject>> lv1_objs, lv2_objs, lv3_objs, lvMax_objs;
    fe::Ref<fe::GameObject> spr_shadow_white, spr_shadow_brown, spr_shadow_green, spr_shadow_gray;
    fe::Ref<fe::GameObject> choosing_ground_obj;  // set by the running stage
    fe::Template            minibuta_skill_ball, kaisendon_skill_egg, samurai_skill_swordlight,
        fujibuta_skill_smoke_effect, sakura_skill_sakura, sakura_skill_self_effect, kimuchi_skill_fire_ball;
    float                          move_speed_timer = 1;  // run-speed factor, at most 5
    float                          move_speed = -5;       // the record's; -5 until a ground is chosen
    fe::Ref<fe::Animator>          animator;
    bool                           nervous = false;  // idle requests give the tension pose
    std::shared_ptr<DebugSettings> _DebugSettings;   // friend_ani writes the pose lines

    static constexpr std::string_view kPoseBools[] = {"isWalk", "isIdle", "Tension", "Jump", "Win", "Sad"};
    static constexpr float            kMaxRunFactor = 5;
    static constexpr float            kFujisanRunStop = 5.7f;

    // ---- poses ------------------------------------------------------------------------------------
    // Walk and idle are the run ticker's; they only stop the ground while the win, jump or sad pose holds.
    void SetAniWalk();
    void SetAniIdle();
    void SetAniTension();              // nervous from now on, tension pose
    void SetAniTension_Ani();          // the tension pose alone
    void SetAniJumpToWin(float time);  // jump now, the win pose after time seconds of scaled time
    void SetAniWin();
    void SetAniInit();  // every pose bool off, not nervous
    void SetAniSad();
    void SetAniJumpToNervous();            // tension pose with the clover jump; nervous
    void SetAniJumpToNervous(float time);  // the same after time seconds of scaled time
    void SetAniJumpToIdle();               // idle with the clover jump; not nervous
    // The skill trigger of this companion and level; FUJISAN's also holds the run stopped 5.7 s.
    void SetAniSkill();

    // ---- run speed and ground ---------------------------------------------------------------------
    float Move_speed_timer() const { return move_speed_timer; }
    // Stores the smaller of value / time scale and 5; the animator plays at 1 + 0.09 x (factor - 1).
    void Move_speed_timer(float value);
    // The skill counter's run time to 0, the factor to 1.
    void ResetRunSpeed();
    // Above 0.05 in magnitude the ground turns at speed; otherwise it stands with speed 0.
    void SetGroundRunSpeed(float speed);

    // ---- skin, shadow and layer -------------------------------------------------------------------
    void SwitchSkin();  // the parts of fd_level (clamped into LV1..LVMAX) only
    void DisableAllObjs();
    // Ground 0 white, 1, 3 and 6 brown, 2, 4, 5 and 7 gray; any other none.
    void SwitchShadow(int ground_id);
    void SetLayerItemMask();    // over the board's mask while a board tool or the shop is open
    void SetLayerUIParticle();  // its usual layer

    // ---- skill effect objects (at world positions, without parent or rotation) --------------------
    fe::Ref<fe::GameObject> minibuta_skill();  // at the figure; the show removes it
    void                    kaisendon_skill(const fe::Transform& target_tr);  // removed after 5 s
    fe::Ref<fe::GameObject> samurai_skill(const fe::Transform& target_tr);    // the show removes it
    void                    Sakura_skill(const fe::Transform& target_tr);     // removed after 1.6 s
    void                    Sakura_self_effect();  // the figure's own petals, 0.55 s from now
    // The same, started on the figure (and ending with it); its handle for a show that waits for it.
    fe::RoutineHandle       Sakura_self_effect_delay_spawn();
    fe::Ref<fe::GameObject> Kimuchi_FireBall(float x_offset, float y_offset);  // the show removes it
    void                    Fujibuta_smoke_effect();                           // removed after 3 s

    void ShowDebugLog(std::string_view str) const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    enum class Pose { None = -1, Walk = 0, Idle = 1, Tension = 2, Jump = 3, Win = 4, Sad = 5 };

    bool                    HoldsPose() const;  // win, jump or sad: walk and idle leave it
    void                    SetPose(Pose pose);
    void                    ApplyAnimatorSpeed();
    FriendSkillCounter*     SkillCounter() const;
    fe::Ref<fe::GameObject> Spawn(const fe::Template& effect, fe::Vector3 position, float lifetime,
                                  std::string_view what);
    fe::Routine             DelayToWin(float time);
    fe::Routine             DelayToNervous(float time);
    fe::Routine             SakuraSelfEffectRoutine();
};

}  // namespace game
