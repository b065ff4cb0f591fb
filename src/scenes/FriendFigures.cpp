// The companion figures' templates, their animator controllers and clips, and the skill effect objects.
#include "scenes/FriendFigures.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "companions/FriendBehaviour.h"
#include "companions/FriendSkillEffect.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "scenes/FriendFigureArt.h"
#include "scenes/SceneBuild.h"

namespace game::FriendFigures {
namespace {

using fe::AnimProperty;
using fe::CurveMode;
using fe::Keyframe;
using scenes::Child;
using scenes::Renderer;

// Where the parts stand on the figure: the root is the point on the ground under it.
constexpr float       kBodyY = 0.6f;
// Leg and level part positions are relative to "body", not to the root. With the body at 0.6, the
// back leg rests at 0.6 - 0.42 = 0.18 above the ground and follows each hop.
constexpr fe::Vector3 kLegBack{-0.18f, -0.42f, 0};
constexpr fe::Vector3 kLegFront{0.16f, -0.44f, 0};
constexpr fe::Vector3 kLevelPart{0.02f, 0.46f, 0};
// Relative to the root, since the shadows are not children of "body": they stay on the ground
// while the body jumps.
constexpr fe::Vector3 kShadow{0, 0.02f, 0};

// Drawing order within the figure's layer, back to front.
constexpr int kShadowOrder = 0;
// The torso sits between the two legs, so one leg passes behind it and the other in front.
constexpr int kLegBackOrder = 1;
constexpr int kTorsoOrder = 2;
constexpr int kLegFrontOrder = 3;
constexpr int kLevelPartOrder = 4;
// Counts within kEffectLayer, so it does not compete with the figure orders above.
constexpr int kEffectOrder = 10;

// kLevels, kLevelPartNames and the byLevel list in BuildFigure are walked with one shared index,
// so a level must hold the same place in all three.
constexpr auto             kLevels = {FD_Level::LV1, FD_Level::LV2, FD_Level::LV3, FD_Level::LVMAX};
constexpr std::string_view kLevelPartNames[] = {"lv1", "lv2", "lv3", "lvmax"};
// The index is the shadow number that ShadowSprite takes, and also the place in BuildFigure's list
// of shadow fields.
constexpr std::string_view kShadowNames[] = {"shadow_white", "shadow_brown", "shadow_green", "shadow_gray"};
// Must stay below the length of the shortest skill clip, 1.2 seconds, because the same time is
// used in all three.
constexpr float            kFujisanEruption = 0.9f;  // into its skill clips: the smoke rises

// ---- clips ------------------------------------------------------------------------------------------------

struct Move {
    // One animated property of one part. PoseClip reads path from the figure's root, as in
    // "body/torso"; EffectClip ignores it and drives the animator's own object.
    AnimProperty          property;
    std::string           path;
    std::vector<Keyframe> keys;
    // Moves that name no mode run straight from key to key, which suits turns and swinging legs;
    // hops and breathing ask for Flat.
    CurveMode             mode = CurveMode::Linear;
};

// A pose's clip: every part starts from its rest, and the moves replace what they drive.
std::shared_ptr<fe::AnimationClip> PoseClip(std::string name, float length, fe::WrapMode wrap, int face,
                                            std::vector<Move> moves) {
    // Each pose writes the same set of curves, so a pose that leans or lifts the body leaves
    // nothing behind for the next one. A part that a new pose starts to move needs a rest curve
    // here too.
    auto clip = std::make_shared<fe::AnimationClip>(std::move(name), length, wrap);
    clip->SetCurve(AnimProperty::LocalPositionX, {{0, 0}}, CurveMode::Constant, "body");
    clip->SetCurve(AnimProperty::LocalPositionY, {{0, kBodyY}}, CurveMode::Constant, "body");
    clip->SetCurve(AnimProperty::RotationZ, {{0, 0}}, CurveMode::Constant, "body");
    clip->SetCurve(AnimProperty::Scale, {{0, 1}}, CurveMode::Constant, "body");
    clip->SetCurve(AnimProperty::RotationZ, {{0, 0}}, CurveMode::Constant, "body/leg_back");
    clip->SetCurve(AnimProperty::RotationZ, {{0, 0}}, CurveMode::Constant, "body/leg_front");
    // The frame is an index into the torso renderer's frames, which BuildFigure fills in
    // FriendFace order. Constant makes the face switch at its key instead of passing through the
    // numbers between.
    clip->SetCurve(AnimProperty::SpriteFrame, {{0, static_cast<float>(face)}}, CurveMode::Constant,
                   "body/torso");
    // Must come after the rest curves, as the later curve for the same property and path wins. In
    // "sad" the body height of 0.6 gives way to 0.54, while its X stays at rest.
    for (Move& m : moves) clip->SetCurve(m.property, std::move(m.keys), m.mode, std::move(m.path));
    return clip;
}

constexpr fe::WrapMode kLoop = fe::WrapMode::Loop;
constexpr fe::WrapMode kOnce = fe::WrapMode::Once;

// With no moves, the rest curves alone make the pose; nothing changes over its one second.
std::shared_ptr<fe::AnimationClip> NeutralClip() {
    return PoseClip("neutral", 1, kLoop, FriendFace::Open, {});
}
// The body swells by 3 percent and returns, and the eyes shut from 1.35 to 1.5 seconds. First and
// last keys are equal, so the loop shows no seam.
std::shared_ptr<fe::AnimationClip> IdleClip() {
    return PoseClip("idle", 1.6f, kLoop, FriendFace::Open,
                    {{AnimProperty::Scale, "body", {{0, 1}, {0.8f, 1.03f}, {1.6f, 1}}, CurveMode::Flat},
                     {AnimProperty::SpriteFrame,
                      "body/torso",
                      {{0, FriendFace::Open}, {1.35f, FriendFace::Blink}, {1.5f, FriendFace::Open}},
                      CurveMode::Constant}});
}
std::shared_ptr<fe::AnimationClip> WalkClip() {
    return PoseClip(
        "walk", 0.4f, kLoop, FriendFace::Open,
        {{AnimProperty::RotationZ, "body/leg_front", {{0, 25}, {0.2f, -25}, {0.4f, 25}}},
         {AnimProperty::RotationZ, "body/leg_back", {{0, -25}, {0.2f, 25}, {0.4f, -25}}},
         {AnimProperty::LocalPositionY,
          "body",
          {{0, kBodyY}, {0.1f, kBodyY + 0.06f}, {0.2f, kBodyY}, {0.3f, kBodyY + 0.06f}, {0.4f, kBodyY}}}});
}
// A sideways shiver of 0.03 units to each side, starting and ending in the centre so that it loops
// smoothly.
std::shared_ptr<fe::AnimationClip> TensionClip() {
    return PoseClip("tension", 0.3f, kLoop, FriendFace::Tense,
                    {{AnimProperty::LocalPositionX,
                      "body",
                      {{0, 0}, {0.075f, 0.03f}, {0.15f, 0}, {0.225f, -0.03f}, {0.3f, 0}}}});
}
// The peak is 0.6 + 0.45 = 1.05 at half time, and the landing at 0.6 seconds is also the start of
// the next hop.
std::shared_ptr<fe::AnimationClip> JumpClip() {
    return PoseClip("jump", 0.6f, kLoop, FriendFace::Happy,
                    {{AnimProperty::LocalPositionY,
                      "body",
                      {{0, kBodyY}, {0.3f, kBodyY + 0.45f}, {0.6f, kBodyY}},
                      CurveMode::Flat}});
}
// Two hops per loop against one sway: the body lands at 0.4 seconds just as the lean reaches its
// far side, 8 degrees.
std::shared_ptr<fe::AnimationClip> WinClip() {
    return PoseClip(
        "win", 0.8f, kLoop, FriendFace::Happy,
        {{AnimProperty::LocalPositionY,
          "body",
          {{0, kBodyY}, {0.2f, kBodyY + 0.3f}, {0.4f, kBodyY}, {0.6f, kBodyY + 0.3f}, {0.8f, kBodyY}},
          CurveMode::Flat},
         {AnimProperty::RotationZ, "body", {{0, -8}, {0.4f, 8}, {0.8f, -8}}, CurveMode::Flat}});
}
// The single-key curves hold the body 0.06 lower and tilted by 4 degrees throughout; only the
// scale moves, as a slow breath.
std::shared_ptr<fe::AnimationClip> SadClip() {
    return PoseClip("sad", 2, kLoop, FriendFace::Sad,
                    {{AnimProperty::LocalPositionY, "body", {{0, kBodyY - 0.06f}}, CurveMode::Constant},
                     {AnimProperty::RotationZ, "body", {{0, -4}}, CurveMode::Constant},
                     {AnimProperty::Scale, "body", {{0, 1}, {1, 0.97f}, {2, 1}}, CurveMode::Flat}});
}
// One full turn during one jump. Ending on 360 degrees looks the same as 0, so the return to
// neutral shows no snap.
std::shared_ptr<fe::AnimationClip> CloverJumpClip() {
    return PoseClip("clover_jump", 0.7f, kOnce, FriendFace::Happy,
                    {{AnimProperty::LocalPositionY,
                      "body",
                      {{0, kBodyY}, {0.35f, kBodyY + 0.7f}, {0.7f, kBodyY}},
                      CurveMode::Flat},
                     {AnimProperty::RotationZ, "body", {{0, 0}, {0.7f, 360}}}});
}

// The skill clips; FUJISAN's let the smoke rise.
std::array<std::shared_ptr<fe::AnimationClip>, 3> SkillClips(FD fd) {
    // The order is skill, max_skill, lv2_skill, and MakeController picks them by index. Each clip
    // comes back to scale 1, rest height and an upright body by its end, ready for neutral.
    std::array<std::shared_ptr<fe::AnimationClip>, 3> clips = {
        PoseClip("skill", 1.2f, kOnce, FriendFace::Skill,
                 {{AnimProperty::Scale,
                   "body",
                   {{0, 1}, {0.3f, 1.25f}, {0.9f, 1.25f}, {1.2f, 1}},
                   CurveMode::Flat},
                  {AnimProperty::LocalPositionY,
                   "body",
                   {{0, kBodyY}, {0.3f, kBodyY + 0.2f}, {1.2f, kBodyY}},
                   CurveMode::Flat}}),
        PoseClip("max_skill", 1.5f, kOnce, FriendFace::Skill,
                 {{AnimProperty::Scale,
                   "body",
                   {{0, 1}, {0.3f, 1.35f}, {1.2f, 1.35f}, {1.5f, 1}},
                   CurveMode::Flat},
                  {AnimProperty::RotationZ, "body", {{0, 0}, {1.2f, 360}}}}),
        PoseClip(
            "lv2_skill", 1.3f, kOnce, FriendFace::Skill,
            {{AnimProperty::Scale, "body", {{0, 1}, {0.3f, 1.3f}, {1.0f, 1.3f}, {1.3f, 1}}, CurveMode::Flat},
             {AnimProperty::RotationZ, "body", {{0, 0}, {0.2f, 10}, {0.4f, -10}, {0.6f, 10}, {0.8f, 0}}}}),
    };
    // The clips are made anew on each call, so the event added here does not reach the other
    // companions' skills.
    if (fd == FD::FUJISAN)
        for (const auto& clip : clips) clip->AddEvent(kFujisanEruption, "Fujibuta_smoke_effect");
    return clips;
}

// ---- controller -------------------------------------------------------------------------------------------

std::vector<fe::AnimatorCondition> NoPose() {
    // One "is off" condition per pose bool, all on a single transition: it is taken only when
    // every pose is off, so "walk" alone being on is enough to block it.
    std::vector<fe::AnimatorCondition> conditions;
    for (const std::string_view pose : FriendBehaviour::kPoseBools)
        conditions.push_back(fe::AnimatorCondition::IfNot(std::string(pose)));
    return conditions;
}

std::shared_ptr<fe::AnimatorController> MakeController(FD fd) {
    auto c = std::make_shared<fe::AnimatorController>(fmt::format("Friend_{}", FDName(fd)));
    // Keep this state first: neutral is meant to be the default, and no call here names a default
    // explicitly.
    c->AddState(std::string(kNeutralState), NeutralClip());
    const std::shared_ptr<fe::AnimationClip> poses[] = {WalkClip(), IdleClip(), TensionClip(),
                                                        JumpClip(), WinClip(),  SadClip()};
    // Clips and names are matched by index only. The poses list must follow kPoseStates (walk,
    // idle, tension, jump, win, sad), or a state would play another pose's clip.
    for (std::size_t i = 0; i < std::size(poses); ++i) c->AddState(std::string(kPoseStates[i]), poses[i]);
    const auto                                          skills = SkillClips(fd);
    // Each one-shot state with the trigger that starts it. The list feeds both the parameters and
    // the transitions below; a new one-shot needs a pair here and its own AddState.
    const std::pair<std::string_view, std::string_view> triggered[] = {{kSkillState, "Skill"},
                                                                       {kMaxSkillState, "Max_Skill"},
                                                                       {kLV2SkillState, "LV2_Skill"},
                                                                       {kCloverJumpState, "UseCloverItem"}};
    c->AddState(std::string(kSkillState), skills[0]);
    c->AddState(std::string(kMaxSkillState), skills[1]);
    c->AddState(std::string(kLV2SkillState), skills[2]);
    c->AddState(std::string(kCloverJumpState), CloverJumpClip());

    for (const std::string_view pose : FriendBehaviour::kPoseBools)
        c->AddParameter(std::string(pose), fe::AnimatorParameterType::Bool);
    for (const auto& [state, trigger] : triggered)
        c->AddParameter(std::string(trigger), fe::AnimatorParameterType::Trigger);
    c->AddParameter("win_ani_speed", fe::AnimatorParameterType::Float, 1);

    // A trigger takes its one-shot from anywhere (again over itself); the one-shot plays to its end.
    for (const auto& [state, trigger] : triggered) {
        c->AddTransition(std::string(fe::AnimatorController::kAnyState), std::string(state),
                         {fe::AnimatorCondition::If(std::string(trigger))})
            .canTransitionToSelf = true;
        // No condition, only an exit time of 1, the clip's full length: "skill" leaves after 1.2
        // seconds. It goes to neutral rather than to a pose, and the loop transitions then pick
        // the pose whose bool is still on.
        c->AddTransition(std::string(state), std::string(kNeutralState), {}, true, 1);
    }
    // Between the loops the bools decide: the pose whose bool is on, or neutral when none is.
    std::vector<std::string_view> loops = {kNeutralState};
    // Seven states in all, each with six ways out: neutral to the six poses, and each pose to the
    // other five and to neutral, 42 transitions together.
    loops.insert(loops.end(), std::begin(kPoseStates), std::end(kPoseStates));
    for (const std::string_view from : loops) {
        // State i belongs to bool i, so kPoseStates and kPoseBools must keep the same order. At
        // most one bool should be on: with "walk" and "idle" both on, each state's way to the
        // other would hold.
        for (std::size_t i = 0; i < std::size(kPoseStates); ++i)
            if (kPoseStates[i] != from)
                c->AddTransition(std::string(from), std::string(kPoseStates[i]),
                                 {fe::AnimatorCondition::If(std::string(FriendBehaviour::kPoseBools[i]))});
        // Neutral needs no way to itself. A direct change from one pose to another does not pass
        // through it.
        if (from != kNeutralState) c->AddTransition(std::string(from), std::string(kNeutralState), NoPose());
    }
    return c;
}

// ---- figure -----------------------------------------------------------------------------------------------

fe::GameObject& Part(fe::GameObject& parent, std::string name, const std::string& sprite, fe::Vector3 at,
                     int order, FriendBehaviour& figure) {
    fe::GameObject& part = Child(parent, std::move(name));
    part.transform().localPosition = at;
    Renderer(part, sprite, kFigureLayer, order);
    // All_objs gathers every part that has a picture: four shadows, two legs, the torso and four
    // level parts, eleven in all. The "body" holder is made with Child directly and is not among
    // them.
    figure.All_objs.emplace_back(part);
    return part;
}

void BuildFigure(fe::GameObject& go, FD fd, const std::shared_ptr<DebugSettings>& settings) {
    auto& animator = go.AddComponent<fe::Animator>();
    auto& figure = go.AddComponent<FriendBehaviour>();
    figure.fd = fd;
    figure.animator = animator;
    figure._DebugSettings = settings;

    // In shadow number order: white, brown, green, gray, to agree with kShadowNames and
    // ShadowSprite.
    fe::Ref<fe::GameObject>* const shadows[] = {&figure.spr_shadow_white, &figure.spr_shadow_brown,
                                                &figure.spr_shadow_green, &figure.spr_shadow_gray};
    for (int s = 0; s < 4; ++s) {
        fe::GameObject& shadow =
            Part(go, std::string(kShadowNames[s]), ShadowSprite(s), kShadow, kShadowOrder, figure);
        shadow.SetActive(false);
        *shadows[s] = shadow;
    }

    // The clips find this object and its parts by name, so renaming one means changing the paths
    // in the clips. Its height equals the clips' rest height, so the figure stands right before a
    // clip first plays.
    fe::GameObject& body = Child(go, "body");
    body.transform().localPosition = {0, kBodyY, 0};
    Part(body, "leg_back", LegSprite(fd), kLegBack, kLegBackOrder, figure);
    fe::GameObject& torso = Part(body, "torso", TorsoSprite(fd, FriendFace::Open), {}, kTorsoOrder, figure);
    auto*           torsoRenderer = torso.GetComponent<fe::SpriteRenderer>();
    // Pushed in face order, so that frame number and FriendFace value are the same: frame 3 is the
    // sad face.
    for (int face = 0; face < FriendFace::Count; ++face)
        torsoRenderer->frames.push_back(fe::Sprite::Named(TorsoSprite(fd, face)));
    Part(body, "leg_front", LegSprite(fd), kLegFront, kLegFrontOrder, figure);

    std::vector<fe::Ref<fe::GameObject>>* const byLevel[] = {&figure.lv1_objs, &figure.lv2_objs,
                                                             &figure.lv3_objs, &figure.lvMax_objs};
    int                                         at = 0;
    for (const FD_Level level : kLevels) {
        fe::GameObject& part = Part(body, std::string(kLevelPartNames[at]), LevelPartSprite(level),
                                    kLevelPart, kLevelPartOrder, figure);
        // The level pictures are shared by all companions; this tint is what tells them apart.
        part.GetComponent<fe::SpriteRenderer>()->color = FriendAccentColor(fd);
        // A new figure starts with its level 1 part showing and the other three hidden.
        part.SetActive(level == FD_Level::LV1);
        // The index moves on only here, after the part's name has been read with it, so name,
        // level and list stay in step.
        byLevel[at++]->emplace_back(part);
    }

    // Every figure receives all seven effect templates, whatever its companion.
    figure.minibuta_skill_ball = MinibutaSkillBall();
    figure.kaisendon_skill_egg = KaisendonSkillEgg();
    figure.samurai_skill_swordlight = SamuraiSkillSwordlight();
    figure.fujibuta_skill_smoke_effect = FujibutaSkillSmokeEffect();
    figure.sakura_skill_sakura = SakuraSkillSakura();
    figure.sakura_skill_self_effect = SakuraSkillSelfEffect();
    figure.kimuchi_skill_fire_ball = KimuchiSkillFireBall();

    // Set last, when every part that the clips' paths name exists and the torso has its frames.
    animator.SetController(FigureController(fd));
}

// ---- effects ----------------------------------------------------------------------------------------------

// An effect's picture on a child, played by its own clip (the root stays where it was spawned).
fe::GameObject& EffectPart(fe::GameObject& root, std::string name, std::string_view sprite,
                           std::shared_ptr<fe::AnimationClip> clip) {
    // The animator goes on this child, so an effect's curves move the picture relative to the
    // root. Without a clip the part is a still picture with no animator.
    fe::GameObject& part = Child(root, std::move(name));
    Renderer(part, sprite, kEffectLayer, kEffectOrder);
    if (clip) {
        // Copied before the clip is moved into the controller below, where the name is still
        // needed for the state.
        const std::string state = clip->name;
        auto              controller = std::make_shared<fe::AnimatorController>(state);
        controller->AddState(state, std::move(clip));
        part.AddComponent<fe::Animator>().SetController(std::move(controller));
    }
    return part;
}

std::shared_ptr<fe::AnimationClip> EffectClip(std::string name, float length, fe::WrapMode wrap,
                                              std::vector<Move> moves) {
    auto clip = std::make_shared<fe::AnimationClip>(std::move(name), length, wrap);
    // No rest curves and no path here: an effect has one part and one clip, so there is no other
    // pose to undo.
    for (Move& m : moves) clip->SetCurve(m.property, std::move(m.keys), m.mode);
    return clip;
}

// Linear keys keep the turning speed even, and 360 meets 0 without a visible seam. At 0.5 seconds
// the ball makes two turns a second.
std::shared_ptr<fe::AnimationClip> Spin(std::string name, float seconds) {
    return EffectClip(std::move(name), seconds, kLoop,
                      {{AnimProperty::RotationZ, {}, {{0, 0}, {seconds, 360}}}});
}

// Grows at an even rate but stays opaque for the first 60 percent of the time. With 3 seconds, the
// fade runs from 1.8 to 3.
std::shared_ptr<fe::AnimationClip> GrowAndFade(std::string name, float seconds, float from, float to) {
    return EffectClip(std::move(name), seconds, kOnce,
                      {{AnimProperty::Scale, {}, {{0, from}, {seconds, to}}},
                       {AnimProperty::Alpha, {}, {{0, 1}, {seconds * 0.6f, 1}, {seconds, 0}}}});
}

}  // namespace

// Sprites are found by name, so this pattern must agree with the names the painter registers:
// companion 2 with face 1 gives "friend_2_1".
std::string TorsoSprite(FD fd, int face) {
    return fmt::format("friend_{}_{}", static_cast<int>(fd), face);
}
std::string LegSprite(FD fd) {
    return fmt::format("friend_leg_{}", static_cast<int>(fd));
}
// Picture names count levels from 1, so the level with value 0 uses "friend_lv_1".
std::string LevelPartSprite(FD_Level level) {
    return fmt::format("friend_lv_{}", static_cast<int>(level) + 1);
}
std::string ShadowSprite(int shadow) {
    return fmt::format("friend_shadow_{}", shadow);
}

std::shared_ptr<const fe::AnimatorController> FigureController(FD fd) {
    // All controllers are built once, on the first call, and then shared as const. What differs
    // between figures must therefore live in the figure, not in its controller.
    static const std::array<std::shared_ptr<const fe::AnimatorController>, kFDCount> controllers = [] {
        std::array<std::shared_ptr<const fe::AnimatorController>, kFDCount> made;
        for (int i = 0; i < kFDCount; ++i)
            made[static_cast<std::size_t>(i)] = MakeController(static_cast<FD>(i));
        return made;
    }();
    // A number outside the FD range falls back to the controller of companion 0 instead of reading
    // past the array.
    const int index = static_cast<int>(fd);
    return controllers[static_cast<std::size_t>(index >= 0 && index < kFDCount ? index : 0)];
}

fe::Template FigureTemplate(FD fd, std::shared_ptr<DebugSettings> settings) {
    // The template holds its own share of settings, so they live at least as long as it does, and
    // each figure built from it gets the same object.
    return {fmt::format("Friend_{}", FDName(fd)),
            [fd, settings = std::move(settings)](fe::GameObject& go) { BuildFigure(go, fd, settings); }};
}

std::vector<fe::Template> FigureTemplates(std::shared_ptr<DebugSettings> settings) {
    std::vector<fe::Template> templates;
    // The place in the list is the companion number, so no entry may be skipped. settings is
    // copied, not moved, because every round needs it.
    for (int i = 0; i < kFDCount; ++i) templates.push_back(FigureTemplate(static_cast<FD>(i), settings));
    return templates;
}

fe::Template MinibutaSkillBall() {
    return {"minibuta_skill_ball", [](fe::GameObject& go) {
                // The two children must be made in this order, as they are told apart by position:
                // the rolling ball first, the hidden pulsing one second.
                EffectPart(go, "ball", "friend_fx_ball", Spin("ball_roll", 0.5f));
                EffectPart(go, "ball_pulse", "friend_fx_ball_pulse",
                           EffectClip("ball_pulse", 0.3f, kLoop,
                                      {{AnimProperty::Scale, {}, {{0, 0.9f}, {0.15f, 1.1f}, {0.3f, 0.9f}}}}))
                    .SetActive(false);
            }};
}

fe::Template KaisendonSkillEgg() {
    // The root marks the landing point. The egg starts 3 units above it and falls at 4 units a
    // second, so it is 0.2 above when the fade starts at 0.7 seconds and gone as it lands.
    return {"kaisendon_skill_egg", [](fe::GameObject& go) {
                EffectPart(
                    go, "egg", "friend_fx_egg",
                    EffectClip("egg_drop", 0.75f, kOnce,
                               {{AnimProperty::LocalPositionY, {}, {{0, 3}, {0.75f, 0}}, CurveMode::Linear},
                                {AnimProperty::Alpha, {}, {{0, 1}, {0.7f, 1}, {0.75f, 0}}}}));
            }};
}

fe::Template SamuraiSkillSwordlight() {
    return {"samurai_skill_swordlight", [](fe::GameObject& go) {
                // Grows sevenfold in 0.4 seconds and begins to fade at 0.24.
                EffectPart(go, "slash", "friend_fx_slash", GrowAndFade("slash", 0.4f, 0.2f, 1.4f));
            }};
}

fe::Template FujibutaSkillSmokeEffect() {
    return {"fujibuta_skill_smoke_effect", [](fe::GameObject& go) {
                // Nothing here ends the object once the smoke has faded; that is left to whoever
                // spawns it.
                EffectPart(go, "smoke", "friend_fx_smoke", GrowAndFade("smoke", 3, 0.5f, 1.8f));
            }};
}

fe::Template SakuraSkillSakura() {
    return {"sakura_skill_sakura", [](fe::GameObject& go) {
                // Shares its picture with SakuraSkillSelfEffect, but is shorter and spreads less,
                // to 1.3 instead of 2.2.
                EffectPart(go, "petals", "friend_fx_petals", GrowAndFade("petals", 1.6f, 0.6f, 1.3f));
            }};
}

fe::Template SakuraSkillSelfEffect() {
    // One constant sets both the fade and the lifetime, so the object ends just as its petals
    // reach zero alpha. Being constexpr and used by value, it needs no capture in the lambda.
    constexpr float kSeconds = 1.8f;
    return {"sakura_skill_self_effect", [](fe::GameObject& go) {
                EffectPart(go, "petals", "friend_fx_petals",
                           GrowAndFade("self_petals", kSeconds, 0.8f, 2.2f));
                go.AddComponent<FriendSkillEffect>().lifetime = kSeconds;
            }};
}

fe::Template KimuchiSkillFireBall() {
    return {"kimuchi_skill_fire_ball", [](fe::GameObject& go) {
                // Only the picture's size flickers, five times a second. The clip leaves position
                // alone, so the root can be moved freely.
                EffectPart(go, "fire", "friend_fx_fireball",
                           EffectClip("flicker", 0.2f, kLoop,
                                      {{AnimProperty::Scale, {}, {{0, 1}, {0.1f, 1.15f}, {0.2f, 1}}}}));
            }};
}

}  // namespace game::FriendFigures
