// The companion's figure: poses, run speed, ground speed, skin, shadow, layers and the skill effects.
#include "companions/FriendBehaviour.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "board/LevelManager.h"
#include "companions/FriendSkillCounter.h"
#include "companions/GroundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

constexpr std::string_view kUseCloverItem = "UseCloverItem";
constexpr std::string_view kSkill = "Skill";
constexpr std::string_view kMaxSkill = "Max_Skill";
constexpr std::string_view kLV2Skill = "LV2_Skill";
constexpr std::string_view kWinAniSpeed = "win_ani_speed";
constexpr std::string_view kWinBool = "Win";

// Playback gained per unit of run factor above 1, so the clip quickens far less than the run:
// factor 3 gives 1 + 0.09 * 2 = 1.18.
constexpr float kPlaybackPerFactor = 0.09f;

// Where the effects appear, from the figure or the target, and how long the code keeps them.
constexpr fe::Vector3 kBallOffset{-0.1f, 0.15f, 0};
constexpr fe::Vector3 kEggOffset{-0.04f, 0.135f, 0};
constexpr float       kEggLifetime = 5;
constexpr fe::Vector3 kPetalsOffset{0, -0.15f, 0};
constexpr float       kPetalsLifetime = 1.6f;
constexpr float       kSelfPetalsDelay = 0.55f;
constexpr fe::Vector3 kSelfPetalsOffset{0, -1.2f, 0};
constexpr fe::Vector3 kSmokeOffset{0, -1, 0};
constexpr float       kSmokeLifetime = 3;
// Spawn sets a timed destroy only for a lifetime above 0, so this value leaves the object alive
// until something else ends it.
constexpr float       kKeptByCaller = 0;

// The shadow each ground number shows; -1 for none. The green shadow suits no ground.
enum Shadow { kNoShadow = -1, kWhite = 0, kBrown = 1, kGray = 3 };
// Indexed by ground number. The values are themselves indexes into the shadows array of
// SwitchShadow, so the enum and that array must keep the same order.
constexpr int kShadowOfGround[] = {kWhite, kBrown, kGray, kBrown, kGray, kGray, kBrown, kGray};

void ShowAll(const std::vector<fe::Ref<fe::GameObject>>& parts, const bool shown) {
    for (const fe::Ref<fe::GameObject>& part : parts)
        if (part) part->SetActive(shown);
}

void SetLayer(const std::vector<fe::Ref<fe::GameObject>>& parts, std::string_view layer) {
    for (const fe::Ref<fe::GameObject>& part : parts) {
        if (!part) continue;
        if (auto* renderer = part->GetComponent<fe::SpriteRenderer>())
            renderer->sortingLayerName = std::string(layer);
    }
}

}  // namespace

void FriendBehaviour::Awake() {
    if (!animator) animator = GetComponent<fe::Animator>();
    // Frames of the figure's own clips may call these.
    BindEvent("Sakura_self_effect", [this](std::optional<int>) { Sakura_self_effect(); });
    BindEvent("Fujibuta_smoke_effect", [this](std::optional<int>) { Fujibuta_smoke_effect(); });
}

// Applied again every frame because the playback also depends on the Win bool and a float read
// from the animator. SetAniWin, for one, raises the bool only after ResetRunSpeed has already
// computed a speed.
void FriendBehaviour::Update() {
    ApplyAnimatorSpeed();
}

void FriendBehaviour::ShowDebugLog(const std::string_view str) const {
    if (_DebugSettings && _DebugSettings->friend_ani) fe::Log::Write(str);
}

// ---- poses ----------------------------------------------------------------------------------------------

bool FriendBehaviour::HoldsPose() const {
    // The animator's own bools are the record of a held pose. Without an animator nothing is held,
    // and the walk and idle calls still drive the ground.
    return animator && (animator->GetBool("Win") || animator->GetBool("Jump") || animator->GetBool("Sad"));
}

// Writes every bool in the table, so at most one stays true. kPoseBools must follow the order of
// Pose; a value that matches no index clears them all.
void FriendBehaviour::SetPose(const Pose pose) {
    if (!animator) return;
    for (int i = 0; i < static_cast<int>(std::size(kPoseBools)); ++i)
        animator->SetBool(kPoseBools[i], i == static_cast<int>(pose));
}

// A held Win, Jump or Sad pose wins over walking: only the ground is stopped. The run factor is
// not reset here, and the ground speed is worked out once per call, so a later Move_speed_timer
// changes the playback at once but the ground only at the next walk call. With move_speed 2 and
// factor 1.5 the ground gets 3.
void FriendBehaviour::SetAniWalk() {
    if (HoldsPose()) return SetGroundRunSpeed(0);
    SetPose(Pose::Walk);
    SetGroundRunSpeed(move_speed * move_speed_timer);
    ShowDebugLog("SetAniWalk()");
}

// The held pose is tested before nervous, so a nervous figure that is jumping, winning or sad is
// not pulled back into tension.
void FriendBehaviour::SetAniIdle() {
    if (HoldsPose()) return SetGroundRunSpeed(0);
    if (nervous) return SetAniTension_Ani();
    SetPose(Pose::Idle);
    SetGroundRunSpeed(0);
    ShowDebugLog("SetAniIdle()");
}

void FriendBehaviour::SetAniTension_Ani() {
    ResetRunSpeed();
    SetPose(Pose::Tension);
    SetGroundRunSpeed(0);
    ShowDebugLog("SetAniTension_Ani()");
}

// Setting nervous makes the tension last: later SetAniIdle calls lead back to it until SetAniInit
// or SetAniJumpToIdle clears the flag.
void FriendBehaviour::SetAniTension() {
    nervous = true;
    SetAniTension_Ani();
}

// The Jump pose keeps walk and idle requests out during the wait. DelayToWin does not look at the
// pose again, so whatever was set meanwhile gives way to Win.
void FriendBehaviour::SetAniJumpToWin(const float time) {
    ResetRunSpeed();
    SetPose(Pose::Jump);
    SetGroundRunSpeed(0);
    StartCoroutine(DelayToWin(time));
}

fe::Routine FriendBehaviour::DelayToWin(const float time) {
    co_await fe::WaitForSeconds(time);
    ShowDebugLog("delay_to_win_animation");
    SetAniWin();
}

void FriendBehaviour::SetAniWin() {
    ResetRunSpeed();
    SetPose(Pose::Win);
    SetGroundRunSpeed(0);
}

// Clears the pose bools as well as nervous, which releases a held Win, Jump or Sad so that walk
// and idle work again.
void FriendBehaviour::SetAniInit() {
    nervous = false;
    ResetRunSpeed();
    SetPose(Pose::None);
    SetGroundRunSpeed(0);
    ShowDebugLog("SetAniInit()");
}

void FriendBehaviour::SetAniSad() {
    ResetRunSpeed();
    SetPose(Pose::Sad);
    SetGroundRunSpeed(0);
    ShowDebugLog("SetAniSad()");
}

void FriendBehaviour::SetAniJumpToNervous() {
    ResetRunSpeed();
    SetPose(Pose::Tension);
    if (animator) animator->SetTrigger(kUseCloverItem);
    nervous = true;
    SetGroundRunSpeed(0);
}

// Nothing changes until the wait ends; pose, nervous flag and ground speed keep their values until
// then.
void FriendBehaviour::SetAniJumpToNervous(const float time) {
    StartCoroutine(DelayToNervous(time));
}

fe::Routine FriendBehaviour::DelayToNervous(const float time) {
    co_await fe::WaitForSeconds(time);
    SetAniJumpToNervous();
}

// nervous must be cleared here, or the next SetAniIdle would put the figure back into tension.
void FriendBehaviour::SetAniJumpToIdle() {
    nervous = false;
    ResetRunSpeed();
    SetPose(Pose::Idle);
    if (animator) animator->SetTrigger(kUseCloverItem);
    SetGroundRunSpeed(0);
}

// Fires a one-time trigger and leaves the pose bools alone, so the pose set earlier still stands.
// The level picks the clip for some companions only: SAMURAI below LVMAX still uses the plain
// skill trigger.
void FriendBehaviour::SetAniSkill() {
    ShowDebugLog("SetAniSkill()");
    ResetRunSpeed();
    std::string_view trigger = kSkill;
    switch (fd) {
        case FD::SAMURAI:
        case FD::KIMUCHI:
            if (fd_level >= FD_Level::LVMAX) trigger = kMaxSkill;
            break;
        case FD::MANGO:
            // The highest level is tested first, since LVMAX would also pass the LV2 test.
            if (fd_level >= FD_Level::LVMAX)
                trigger = kMaxSkill;
            else if (fd_level >= FD_Level::LV2)
                trigger = kLV2Skill;
            break;
        default:
            break;
    }
    if (animator) animator->SetTrigger(trigger);
    if (fd == FD::FUJISAN)
        if (FriendSkillCounter* counter = SkillCounter()) counter->limit_run_timer = kFujisanRunStop;
    SetGroundRunSpeed(0);
}

// ---- run speed and ground ---------------------------------------------------------------------------------

// Paused (time scale 0), the request is taken as it stands: the factor must stay a number.
void FriendBehaviour::Move_speed_timer(const float value) {
    const float scale = fe::Time::timeScale();
    // Dividing by the time scale offsets slowed or quickened game time: a request of 2 at scale
    // 0.5 becomes 4, then the cap applies. The 1 from ResetRunSpeed goes through the same
    // division, so at scale 2 it is stored as 0.5.
    move_speed_timer = std::min(scale > 0 ? value / scale : value, kMaxRunFactor);
    ApplyAnimatorSpeed();
}

void FriendBehaviour::ApplyAnimatorSpeed() {
    if (!animator) return;
    // Computed afresh from the factor rather than from the current speed, so the call in each
    // frame does not compound.
    float playback = 1 + kPlaybackPerFactor * (move_speed_timer - 1);
    if (animator->GetBool(kWinBool) && animator->HasParameter(kWinAniSpeed))
        playback *= animator->GetFloat(kWinAniSpeed);
    animator->speed = playback;
}

// Empty while there is no level or it has no counter, so callers test the result before use.
FriendSkillCounter* FriendBehaviour::SkillCounter() const {
    const fe::Ref<LevelManager>& level = LevelManager::THIS();
    return level ? level->_FriendSkillCounter.get() : nullptr;
}

// Leaves the ground's speed as it is; the pose methods follow it with their own SetGroundRunSpeed
// call.
void FriendBehaviour::ResetRunSpeed() {
    if (FriendSkillCounter* counter = SkillCounter()) counter->run_sec = 0;
    Move_speed_timer(1);
}

void FriendBehaviour::SetGroundRunSpeed(const float speed) {
    if (!choosing_ground_obj) return;
    GroundManager* ground = choosing_ground_obj->GetComponent<GroundManager>();
    if (!ground) return;
    // The size of the speed decides, so a negative speed turns the ground too. Anything within
    // kStillSpeed is stored as exactly 0.
    const bool turns = std::fabs(speed) > GroundManager::kStillSpeed;
    ground->rotating = turns;
    ground->speed = turns ? speed : 0;
}

// ---- skin, shadow and layer -------------------------------------------------------------------------------

void FriendBehaviour::DisableAllObjs() {
    for (const auto* parts : {&lv1_objs, &lv2_objs, &lv3_objs, &lvMax_objs}) ShowAll(*parts, false);
}

void FriendBehaviour::SwitchSkin() {
    DisableAllObjs();
    // The clamped level is written back, which keeps the array index below in range and is also
    // what SetAniSkill later compares. Hiding comes before showing, so a part listed under two
    // levels ends up visible.
    fd_level = std::clamp(fd_level, FD_Level::LV1, FD_Level::LVMAX);
    const std::vector<fe::Ref<fe::GameObject>>* const byLevel[] = {&lv1_objs, &lv2_objs, &lv3_objs,
                                                                   &lvMax_objs};
    ShowAll(*byLevel[static_cast<int>(fd_level)], true);
}

void FriendBehaviour::SwitchShadow(const int ground_id) {
    const fe::Ref<fe::GameObject> shadows[] = {spr_shadow_white, spr_shadow_brown, spr_shadow_green,
                                               spr_shadow_gray};
    for (const fe::Ref<fe::GameObject>& shadow : shadows)
        if (shadow) shadow->SetActive(false);
    // A ground number outside the table leaves all shadows hidden. Ground 2 maps to kGray, which
    // is 3, and so shows spr_shadow_gray.
    const bool known = ground_id >= 0 && ground_id < static_cast<int>(std::size(kShadowOfGround));
    const int  shown = known ? kShadowOfGround[ground_id] : kNoShadow;
    if (shown != kNoShadow && shadows[shown]) shadows[shown]->SetActive(true);
}

void FriendBehaviour::SetLayerItemMask() {
    SetLayer(All_objs, "ItemMask");
}

void FriendBehaviour::SetLayerUIParticle() {
    SetLayer(All_objs, "UI_Particle");
}

// ---- skill effect objects ---------------------------------------------------------------------------------

fe::Ref<fe::GameObject> FriendBehaviour::Spawn(const fe::Template& effect, const fe::Vector3 position,
                                               const float lifetime, const std::string_view what) {
    // A missing template is logged and gives an empty reference, which the skill methods that
    // return an object pass on, so their callers must be ready for it.
    if (!effect) {
        fe::Log::Write(fmt::format("(ERROR) {} of {} has no template", what, FDName(fd)));
        return {};
    }
    fe::GameObject& made = fe::Instantiate(effect, position);
    if (lifetime > 0) fe::Destroy(made, lifetime);
    return made;
}

fe::Ref<fe::GameObject> FriendBehaviour::minibuta_skill() {
    return Spawn(minibuta_skill_ball, transform().position() + kBallOffset, kKeptByCaller, "minibuta_skill");
}

void FriendBehaviour::kaisendon_skill(const fe::Transform& target_tr) {
    Spawn(kaisendon_skill_egg, target_tr.position() + kEggOffset, kEggLifetime, "kaisendon_skill");
}

fe::Ref<fe::GameObject> FriendBehaviour::samurai_skill(const fe::Transform& target_tr) {
    return Spawn(samurai_skill_swordlight, target_tr.position(), kKeptByCaller, "samurai_skill");
}

void FriendBehaviour::Sakura_skill(const fe::Transform& target_tr) {
    Spawn(sakura_skill_sakura, target_tr.position() + kPetalsOffset, kPetalsLifetime, "Sakura_skill");
}

void FriendBehaviour::Sakura_self_effect() {
    Sakura_self_effect_delay_spawn();
}

// The handle lets a caller follow the delayed spawn; Sakura_self_effect drops it, as a clip event
// has no use for one.
fe::RoutineHandle FriendBehaviour::Sakura_self_effect_delay_spawn() {
    return StartCoroutine(SakuraSelfEffectRoutine());
}

fe::Routine FriendBehaviour::SakuraSelfEffectRoutine() {
    // The figure's position is read after this wait, so the petals appear where it stands then,
    // not where it stood when the effect was requested.
    co_await fe::WaitForSeconds(kSelfPetalsDelay);
    // The template ends itself; the code keeps no hold of it.
    Spawn(sakura_skill_self_effect, transform().position() + kSelfPetalsOffset, kKeptByCaller,
          "Sakura_self_effect_delay_spawn");
}

fe::Ref<fe::GameObject> FriendBehaviour::Kimuchi_FireBall(const float x_offset, const float y_offset) {
    return Spawn(kimuchi_skill_fire_ball, transform().position() + fe::Vector3{x_offset, y_offset, 0},
                 kKeptByCaller, "Kimuchi_FireBall");
}

void FriendBehaviour::Fujibuta_smoke_effect() {
    Spawn(fujibuta_skill_smoke_effect, transform().position() + kSmokeOffset, kSmokeLifetime,
          "Fujibuta_smoke_effect");
}

}  // namespace game
