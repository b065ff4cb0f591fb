// The companion figure on the virtual clock: each pose and the animator state it leads to, the poses
// that hold against the run ticker, the nervous state, the run-speed factor and the ground it drives,
// the skill triggers by companion and level, skins, shadows, layers and the skill effect objects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "companions/FriendSkillCounter.h"
#include "companions/GroundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/debug/DebugSettings.h"
#include "scenes/FriendFigures.h"
#include "scenes/PlaceholderArt.h"

namespace game {
namespace {

// Drives one companion figure by calling its pose, skin, shadow and skill methods directly, then
// advances a virtual clock and reads what changed. FigureStage wires the figure to a ground, a
// skill counter and a stage controller, since a pose changes more than the animator: it also
// starts or stops the ground and may reset the run time. Pose bools, flags and log lines change
// during the call, while animator states need a frame to follow, so the tests check the first
// before a step and the second after it. The last test needs no figure and compares the pixels of
// the placeholder sprites.
fe::Scene& Active() {
    return fe::SceneManager::GetActiveScene();
}

// A figure standing at (1, 2) on a ground, with the stage controller and skill counter it reaches for
// the run time; its pose lines switched on.
struct FigureStage {
    // The skin level has to be set before SwitchSkin, which reads it. The one step lets the new
    // objects start, and the log is cleared last so that a test captures only the lines its own
    // calls write.
    explicit FigureStage(FD fd = FD::MINIBUTA, FD_Level skin = FD_Level::LV1) {
        LevelManager::THIS() = level;
        level._FriendSkillCounter = counter;
        ground.rot_Obj = Active().CreateObject("drum", &ground.transform()).transform();
        settings->friend_ani = true;
        fe::GameObject& made = fe::Instantiate(FriendFigures::FigureTemplate(fd, settings), {1, 2, 0});
        figure = made.GetComponent<FriendBehaviour>();
        figure->fd_level = skin;
        figure->choosing_ground_obj = ground.gameObject();
        // With the run factor at 1 a walk therefore asks the ground for speed 5, and with a factor
        // of 3 for 15.
        figure->move_speed = 5;
        figure->SwitchSkin();
        h.Step();
        fe::Log::ClearCapture();
    }

    // The pose bools that are on, joined with "+"; empty when none is.
    std::string PoseOn() const {
        // Comparing the result with a single name also proves that no other pose bool was left on.
        std::string on;
        for (const std::string_view pose : FriendBehaviour::kPoseBools)
            if (figure->animator->GetBool(pose)) on += (on.empty() ? "" : "+") + std::string(pose);
        return on;
    }
    std::string State() const { return figure->animator->currentStateName(); }

    // The harness comes first because the members below create their objects in the active scene
    // while they are initialised.
    fe::Harness         h;
    LevelManager&       level = Active().CreateObject("Level").AddComponent<LevelManager>();
    FriendSkillCounter& counter = Active().CreateObject("Counter").AddComponent<FriendSkillCounter>();
    GroundManager&      ground = Active().CreateObject("ground").AddComponent<GroundManager>();
    std::shared_ptr<DebugSettings> settings = std::make_shared<DebugSettings>();
    // Not owned: the scene's object holds the figure, so the pointer must not be used once that
    // object is destroyed.
    FriendBehaviour*               figure = nullptr;
};

using Op = std::function<void(FriendBehaviour&)>;

// The nervous flag is preset per case, so the table tells poses that set it (tension, false to
// true) from poses that clear it (init, true to false) and poses that leave it alone (win, true to
// true).
TEST(FriendFigure, EachPoseSetsItsBoolNervousFlagGroundAndState) {
    struct Case {
        const char* name;
        Op          op;
        const char* pose;  // the one bool on
        bool        nervousBefore, nervousAfter;
        const char* state;  // where the animator is a frame later
        const char* line;   // the pose line, when it writes one
    };
    const Case cases[] = {
        {"walk", [](FriendBehaviour& f) { f.SetAniWalk(); }, "isWalk", false, false, "walk", "SetAniWalk()"},
        {"idle", [](FriendBehaviour& f) { f.SetAniIdle(); }, "isIdle", false, false, "idle", "SetAniIdle()"},
        {"tension", [](FriendBehaviour& f) { f.SetAniTension(); }, "Tension", false, true, "tension",
         "SetAniTension_Ani()"},
        {"tension look", [](FriendBehaviour& f) { f.SetAniTension_Ani(); }, "Tension", false, false,
         "tension", "SetAniTension_Ani()"},
        {"win", [](FriendBehaviour& f) { f.SetAniWin(); }, "Win", true, true, "win", nullptr},
        {"sad", [](FriendBehaviour& f) { f.SetAniSad(); }, "Sad", true, true, "sad", "SetAniSad()"},
        {"jump to win", [](FriendBehaviour& f) { f.SetAniJumpToWin(4.5f); }, "Jump", true, true, "jump",
         nullptr},
        {"jump to nervous", [](FriendBehaviour& f) { f.SetAniJumpToNervous(); }, "Tension", false, true,
         "clover_jump", nullptr},
        {"jump to idle", [](FriendBehaviour& f) { f.SetAniJumpToIdle(); }, "isIdle", true, false,
         "clover_jump", nullptr},
        {"init", [](FriendBehaviour& f) { f.SetAniInit(); }, "", true, false, "neutral", "SetAniInit()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FigureStage s;
        s.figure->nervous = c.nervousBefore;
        // A non-zero run time makes a reset visible: walk and idle must leave the 3, and the other
        // poses must bring it to 0.
        s.counter.run_sec = 3;
        c.op(*s.figure);
        EXPECT_EQ(s.PoseOn(), c.pose);
        EXPECT_EQ(s.figure->nervous, c.nervousAfter);
        // Walk is the one case that turns the ground, at move_speed 5 times the untouched factor
        // 1. The others must leave it stopped at speed 0.
        const bool walks = std::string(c.name) == "walk";
        EXPECT_EQ(s.ground.rotating, walks);
        EXPECT_FLOAT_EQ(s.ground.speed, walks ? 5.0f : 0.0f);
        const bool ticker = walks || std::string(c.name) == "idle";
        EXPECT_FLOAT_EQ(s.counter.run_sec, ticker ? 3.0f : 0.0f)
            << "every pose but the ticker's resets the run";
        // The whole capture is compared, so a second line fails as well as a missing one. Both
        // tension cases expect the same line.
        if (c.line)
            EXPECT_EQ(fe::Log::Captured(), std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(fe::Log::Captured().empty());
        // The bool is already on, but the animator changes state only when a frame runs. For the
        // two clover jumps the bool names the pose to land in, while the state is still the jump.
        s.h.Step();
        EXPECT_EQ(s.State(), c.state);
    }
}

// Walk and idle requests are the run ticker's. During win, sad or the jump to win they may not
// change the pose, but they still bring the ground to rest.
TEST(FriendFigure, WinJumpAndSadHoldAgainstTheRunTickerWhichOnlyStopsTheGround) {
    const Op holds[] = {[](FriendBehaviour& f) { f.SetAniWin(); }, [](FriendBehaviour& f) { f.SetAniSad(); },
                        [](FriendBehaviour& f) { f.SetAniJumpToWin(10); }};
    for (const Op& hold : holds) {
        FigureStage s;
        hold(*s.figure);
        const std::string pose = s.PoseOn();
        // The ground is set turning by hand, because the held pose has not started it; otherwise
        // the checks for a stopped ground would pass without the walk request doing anything.
        s.ground.rotating = true;
        s.ground.speed = 7;
        s.figure->SetAniWalk();
        EXPECT_EQ(s.PoseOn(), pose);
        EXPECT_FALSE(s.ground.rotating);
        EXPECT_FLOAT_EQ(s.ground.speed, 0);
        s.figure->SetAniIdle();
        EXPECT_EQ(s.PoseOn(), pose);
        // A pose that is not the ticker's clears the hold.
        s.figure->SetAniInit();
        s.figure->SetAniWalk();
        EXPECT_EQ(s.PoseOn(), "isWalk");
    }
}

// Walking does not end nervousness: the ground turns, yet the flag set by the tension pose
// survives. The next idle request therefore becomes the tension pose, and the log shows the
// tension line alone, without an idle line.
TEST(FriendFigure, WhileNervousAnIdleRequestGivesTheTensionPose) {
    FigureStage s;
    s.figure->SetAniTension();
    s.figure->SetAniWalk();
    ASSERT_TRUE(s.ground.rotating);
    fe::Log::ClearCapture();
    s.figure->SetAniIdle();
    EXPECT_EQ(s.PoseOn(), "Tension");
    EXPECT_FALSE(s.ground.rotating);
    EXPECT_EQ(fe::Log::Captured(), std::vector<std::string>{"SetAniTension_Ani()"});
    // The retry's jump back to idle ends it.
    s.figure->SetAniJumpToIdle();
    s.figure->SetAniIdle();
    EXPECT_EQ(s.PoseOn(), "isIdle");
}

TEST(FriendFigure, PoseLinesAreWrittenOnlyWithTheirSwitch) {
    FigureStage s;
    // The figure was built with this same shared settings object, so switching the flag afterwards
    // still reaches it.
    s.settings->friend_ani = false;
    s.figure->SetAniWalk();
    s.figure->SetAniIdle();
    s.figure->SetAniSkill();
    EXPECT_TRUE(fe::Log::Captured().empty());
}

// ---- delays --------------------------------------------------------------------------------------------

TEST(FriendFigure, TheDelayedPosesComeOnScaledTime) {
    FigureStage s;
    s.figure->SetAniJumpToWin(4.5f);
    s.h.RunFor(4.4);
    EXPECT_EQ(s.PoseOn(), "Jump");
    // A pause stops the clock of the delay.
    fe::Time::SetTimeScale(0);
    s.h.RunForRealtime(1);
    EXPECT_EQ(s.PoseOn(), "Jump");
    fe::Time::SetTimeScale(1);
    s.h.RunFor(0.15);
    EXPECT_EQ(s.PoseOn(), "Win");
    EXPECT_TRUE(fe::Log::Contains("delay_to_win_animation"));
    s.h.Step();
    EXPECT_EQ(s.State(), "win");

    s.figure->SetAniInit();
    // With a delay given, nervousness waits too: it is still off after 0.25 seconds and on after
    // 0.35, when the tension bool is set but the animator is still in the jump.
    s.figure->SetAniJumpToNervous(0.3f);
    s.h.RunFor(0.25);
    EXPECT_FALSE(s.figure->nervous);
    s.h.RunFor(0.1);
    EXPECT_TRUE(s.figure->nervous);
    EXPECT_EQ(s.PoseOn(), "Tension");
    EXPECT_EQ(s.State(), "clover_jump");
    s.h.RunFor(0.8);  // the jump plays out, then the tension pose its bool names
    EXPECT_EQ(s.State(), "tension");
}

// ---- run speed and ground ------------------------------------------------------------------------------

TEST(FriendFigure, TheRunFactorIsCappedAndTakesTheTimeScaleOut) {
    FigureStage s;
    // A request for 6 is cut to 5. The animator is sped up far less than the ground, to 1.36 at
    // that factor.
    s.figure->Move_speed_timer(6);
    EXPECT_FLOAT_EQ(s.figure->Move_speed_timer(), 5);
    EXPECT_NEAR(s.figure->animator->speed, 1.36f, 1e-5);
    fe::Time::SetTimeScale(1.1f);
    s.figure->Move_speed_timer(1);
    // The request is divided by the time scale, 1 / 1.1 = 0.909, so that the run keeps its pace in
    // real time when the game clock is sped up.
    EXPECT_NEAR(s.figure->Move_speed_timer(), 0.909f, 1e-3);
    // Paused, a request is taken as it stands instead of dividing by zero.
    fe::Time::SetTimeScale(0);
    s.figure->Move_speed_timer(2);
    EXPECT_FLOAT_EQ(s.figure->Move_speed_timer(), 2);
    s.figure->ResetRunSpeed();
    EXPECT_FLOAT_EQ(s.figure->Move_speed_timer(), 1);
    EXPECT_FLOAT_EQ(s.figure->animator->speed, 1);
    // The scale belongs to the engine's clock and not to the figure, so it is put back before the
    // test ends.
    fe::Time::SetTimeScale(1);
}

// The walk hands over the raw product, 5 times 3 = 15, and the ground cuts it to 12 only when it
// next updates. That is why the speed is read once before the step and once after it.
TEST(FriendFigure, AWalkAsksTheGroundForSpeedTimesFactorAndTheGroundTurnsAtTwelveAtMost) {
    FigureStage s;
    s.figure->Move_speed_timer(3);
    s.figure->SetAniWalk();
    EXPECT_FLOAT_EQ(s.ground.speed, 15);
    EXPECT_TRUE(s.ground.rotating);
    s.h.Step();
    EXPECT_FLOAT_EQ(s.ground.speed, 12);
    const float before = s.ground.Mileage();
    s.h.RunFor(1);
    EXPECT_NEAR(s.ground.Mileage() - before, 12, 0.25);
    // The drum's angle is the mileage negated, so the two must agree exactly, with no wrap at a
    // full turn.
    EXPECT_FLOAT_EQ(s.ground.rot_Obj->localEulerAngles.x, -s.ground.Mileage());

    // A companion never given a speed leaves the ground standing.
    s.figure->move_speed = 0;
    s.figure->SetAniWalk();
    EXPECT_FALSE(s.ground.rotating);
    const float still = s.ground.Mileage();
    s.h.RunFor(0.5);
    EXPECT_FLOAT_EQ(s.ground.Mileage(), still);

    // Without a ground the figure still poses.
    s.figure->choosing_ground_obj = {};
    // The speed is restored so that the missing ground is the only thing out of the ordinary in
    // this walk.
    s.figure->move_speed = 5;
    s.figure->SetAniWalk();
    EXPECT_EQ(s.PoseOn(), "isWalk");
}

// The win state takes its playback speed from an animator parameter. Leaving the state must bring
// the speed back to 1, or later poses would play too fast. Each change shows only after a step.
TEST(FriendFigure, TheWinPosePlaysAtItsOwnSpeed) {
    FigureStage s;
    s.figure->animator->SetFloat("win_ani_speed", 1.2f);
    s.figure->SetAniWin();
    s.h.Step();
    EXPECT_FLOAT_EQ(s.figure->animator->speed, 1.2f);
    s.figure->SetAniInit();
    s.h.Step();
    EXPECT_FLOAT_EQ(s.figure->animator->speed, 1);
}

// ---- skill pose ----------------------------------------------------------------------------------------

TEST(FriendFigure, TheSkillTriggerFollowsCompanionAndLevel) {
    struct Case {
        FD          fd;
        FD_Level    level;
        const char* state;
    };
    const Case cases[] = {
        {FD::MANGO, FD_Level::LV1, "skill"},       {FD::MANGO, FD_Level::LV2, "lv2_skill"},
        {FD::MANGO, FD_Level::LV3, "lv2_skill"},   {FD::MANGO, FD_Level::LVMAX, "max_skill"},
        {FD::SAMURAI, FD_Level::LV2, "skill"},     {FD::SAMURAI, FD_Level::LVMAX, "max_skill"},
        {FD::KIMUCHI, FD_Level::LV3, "skill"},     {FD::KIMUCHI, FD_Level::LVMAX, "max_skill"},
        {FD::MINIBUTA, FD_Level::LVMAX, "skill"},  {FD::SAKURA, FD_Level::LVMAX, "skill"},
        {FD::KAISENDON, FD_Level::LVMAX, "skill"}, {FD::CHUGORI, FD_Level::LVMAX, "skill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FDName(c.fd) + " " + std::to_string(static_cast<int>(c.level)));
        FigureStage s(c.fd, c.level);
        s.figure->SetAniIdle();
        // Walk is left as the standing pose. The skill stops the ground and resets the run time
        // but keeps the walk bool on, which is what the animator returns to once the skill has
        // played.
        s.figure->SetAniWalk();
        s.counter.run_sec = 4;
        fe::Log::ClearCapture();
        s.figure->SetAniSkill();
        EXPECT_EQ(fe::Log::Captured(), std::vector<std::string>{"SetAniSkill()"});
        EXPECT_FLOAT_EQ(s.counter.run_sec, 0);
        EXPECT_FALSE(s.ground.rotating);
        // These companions put no hold on the run; the next test covers FUJISAN, which does.
        EXPECT_FLOAT_EQ(s.counter.limit_run_timer, 0);
        s.h.Step();
        EXPECT_EQ(s.State(), c.state);
        // The one-shot plays out and the figure goes back to the pose its bool names.
        s.h.RunFor(1.6);
        EXPECT_EQ(s.State(), "walk");
    }
}

TEST(FriendFigure, FujisansSkillHoldsTheRunAndItsClipRaisesTheSmoke) {
    FigureStage s(FD::FUJISAN, FD_Level::LV2);
    s.figure->SetAniSkill();
    EXPECT_FLOAT_EQ(s.counter.limit_run_timer, FriendBehaviour::kFujisanRunStop);
    // The smoke comes from the clip and not from the skill call: it is absent after 0.8 seconds
    // and there by 1.0.
    s.h.RunFor(0.8);
    EXPECT_EQ(fe::GameObject::Find("fujibuta_skill_smoke_effect(Clone)"), nullptr);
    s.h.RunFor(0.2);
    fe::GameObject* smoke = fe::GameObject::Find("fujibuta_skill_smoke_effect(Clone)");
    ASSERT_NE(smoke, nullptr);
    EXPECT_NEAR(smoke->transform().position().y, 1, 1e-4);  // the figure's 2, one below
    // The smoke lasts 3 seconds. Raised at 1.0 at the latest, it ends by 4.0, and the clock now
    // reaches 4.05.
    s.h.RunFor(3.05);
    EXPECT_EQ(fe::GameObject::Find("fujibuta_skill_smoke_effect(Clone)"), nullptr);
}

// ---- skin, shadow and layer ----------------------------------------------------------------------------

TEST(FriendFigure, TheSkinShowsTheLevelsPartsOnlyAndClampsTheLevel) {
    FigureStage s(FD::SAKURA);
    // Gives one digit per level, from LV1 to LVMAX, taken from the first part of each list: "0010"
    // means only the LV3 part is active.
    const auto  shown = [&] {
        std::string parts;
        for (const auto* level :
             {&s.figure->lv1_objs, &s.figure->lv2_objs, &s.figure->lv3_objs, &s.figure->lvMax_objs})
            parts += (*level)[0]->activeSelf() ? "1" : "0";
        return parts;
    };
    EXPECT_EQ(shown(), "1000");
    s.figure->fd_level = FD_Level::LV3;
    s.figure->SwitchSkin();
    EXPECT_EQ(shown(), "0010");
    // Levels outside the enum are clamped, 7 to LVMAX and -1 to LV1, and the field itself is
    // rewritten, not just the parts shown.
    s.figure->fd_level = static_cast<FD_Level>(7);
    s.figure->SwitchSkin();
    EXPECT_EQ(s.figure->fd_level, FD_Level::LVMAX);
    EXPECT_EQ(shown(), "0001");
    s.figure->fd_level = static_cast<FD_Level>(-1);
    s.figure->SwitchSkin();
    EXPECT_EQ(s.figure->fd_level, FD_Level::LV1);
    EXPECT_EQ(shown(), "1000");
    s.figure->DisableAllObjs();
    EXPECT_EQ(shown(), "0000");
}

TEST(FriendFigure, EachGroundPicksItsShadowAndTheGreenOneNeverShows) {
    FigureStage                   s;
    const fe::Ref<fe::GameObject> shadows[] = {s.figure->spr_shadow_white, s.figure->spr_shadow_brown,
                                               s.figure->spr_shadow_green, s.figure->spr_shadow_gray};
    // The digits stand for white, brown, green and gray, in the order of the array above. The
    // third is 0 in every entry, so the green shadow stays off.
    const char* byGround[] = {"1000", "0100", "0001", "0100", "0001", "0001", "0100", "0001"};
    // One figure goes through all the grounds, so each switch must also hide the shadow shown
    // before it. The values -1, 8 and 9 lie outside the table and must leave all four off.
    for (int ground = -1; ground <= 9; ++ground) {
        SCOPED_TRACE(ground);
        s.figure->SwitchShadow(ground);
        std::string on;
        for (const auto& shadow : shadows) on += shadow->activeSelf() ? "1" : "0";
        EXPECT_EQ(on, ground >= 0 && ground < 8 ? byGround[ground] : "0000");
    }
}

TEST(FriendFigure, EveryPartMovesBetweenTheMaskAndItsUsualLayer) {
    FigureStage s;
    ASSERT_EQ(s.figure->All_objs.size(), 11u);  // four shadows, two legs, the torso, four level parts
    // Collects the layer names into a set, so a single entry proves that all the parts share one
    // layer. Each part needs a sprite renderer, as the pointer is not checked.
    const auto layers = [&] {
        std::set<std::string> seen;
        for (const auto& part : s.figure->All_objs)
            seen.insert(part->GetComponent<fe::SpriteRenderer>()->sortingLayerName);
        return seen;
    };
    EXPECT_EQ(layers(), std::set<std::string>{"UI_Particle"});
    s.figure->SetLayerItemMask();
    EXPECT_EQ(layers(), std::set<std::string>{"ItemMask"});
    s.figure->SetLayerUIParticle();
    EXPECT_EQ(layers(), std::set<std::string>{"UI_Particle"});
}

// ---- skill effect objects ------------------------------------------------------------------------------

TEST(FriendFigure, TheSpawnersPlaceTheirEffectsAndEndThoseTheCodeEnds) {
    struct Case {
        const char*                                                 name;
        std::function<void(FriendBehaviour&, const fe::Transform&)> spawn;
        float                                                       delay;  // before it appears
        fe::Vector3                                                 at;
        float                                                       lifetime;  // 0: kept for the show
    };
    // The figure stands at (1, 2), the target at (-3, 4, 0.5).
    const Case cases[] = {
        {"minibuta_skill_ball",
         [](FriendBehaviour& f, const fe::Transform&) { f.minibuta_skill(); },
         0,
         {0.9f, 2.15f, 0},
         0},
        {"kaisendon_skill_egg",
         [](FriendBehaviour& f, const fe::Transform& t) { f.kaisendon_skill(t); },
         0,
         {-3.04f, 4.135f, 0.5f},
         5},
        {"samurai_skill_swordlight",
         [](FriendBehaviour& f, const fe::Transform& t) { f.samurai_skill(t); },
         0,
         {-3, 4, 0.5f},
         0},
        {"sakura_skill_sakura",
         [](FriendBehaviour& f, const fe::Transform& t) { f.Sakura_skill(t); },
         0,
         {-3, 3.85f, 0.5f},
         1.6f},
        {"sakura_skill_self_effect",
         [](FriendBehaviour& f, const fe::Transform&) { f.Sakura_self_effect(); },
         0.55f,
         {1, 0.8f, 0},
         1.8f},
        {"kimuchi_skill_fire_ball",
         [](FriendBehaviour& f, const fe::Transform&) { f.Kimuchi_FireBall(-0.4f, -0.45f); },
         0,
         {0.6f, 1.55f, 0},
         0},
        {"fujibuta_skill_smoke_effect",
         [](FriendBehaviour& f, const fe::Transform&) { f.Fujibuta_smoke_effect(); },
         0,
         {1, 1, 0},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FigureStage     s;
        fe::GameObject& target = Active().CreateObject("target");
        target.transform().localPosition = {-3, 4, 0.5f};
        const std::string clone = std::string(c.name) + "(Clone)";
        c.spawn(*s.figure, target.transform());
        // A delayed effect is checked on both sides of its time: for 0.55 seconds it must be
        // missing at 0.50 and present at 0.56.
        if (c.delay > 0) {
            s.h.RunFor(c.delay - 0.05);
            EXPECT_EQ(fe::GameObject::Find(clone), nullptr);
            s.h.RunFor(0.06);
        }
        fe::GameObject* made = fe::GameObject::Find(clone);
        ASSERT_NE(made, nullptr);
        // The effect has no parent, so it does not move along with the figure or the target.
        EXPECT_EQ(made->transform().parent(), nullptr);
        EXPECT_NEAR(fe::Vector3::Distance(made->transform().position(), c.at), 0, 1e-4);
        EXPECT_FLOAT_EQ(made->transform().rotationZ(), 0);
        // The reference turns false once its object is destroyed, so it can still be asked after
        // the effect has ended, when the raw pointer can't.
        const fe::Ref<fe::GameObject> kept(made);
        // An effect of 5 seconds must be alive at 4.9 and gone at 5.05. One with lifetime 0 must
        // outlast 6.15 seconds, longer than any lifetime in the table.
        s.h.RunFor(c.lifetime > 0 ? c.lifetime - 0.1 : 6);
        EXPECT_TRUE(kept);
        s.h.RunFor(0.15);
        EXPECT_EQ(static_cast<bool>(kept), c.lifetime == 0);
    }
}

// The children are told apart by order: the first carries the animator, and the second starts
// inactive.
TEST(FriendFigure, TheBallCarriesAnAnimatedCoreAndAHiddenPulseForTheShow) {
    FigureStage                   s;
    const fe::Ref<fe::GameObject> ball = s.figure->minibuta_skill();
    ASSERT_TRUE(ball);
    ASSERT_EQ(ball->transform().childCount(), 2);
    EXPECT_NE(ball->transform().GetChild(0)->gameObject().GetComponent<fe::Animator>(), nullptr);
    EXPECT_FALSE(ball->transform().GetChild(1)->gameObject().activeSelf());
}

TEST(FriendFigure, AnEffectWithoutATemplateIsLoggedAndSpawnsNothing) {
    FigureStage s;
    // With its template emptied, the spawner returns an empty reference and logs an error naming
    // both the effect and the companion.
    s.figure->minibuta_skill_ball = {};
    EXPECT_FALSE(s.figure->minibuta_skill());
    EXPECT_TRUE(fe::Log::Contains("(ERROR) minibuta_skill of MINIBUTA has no template"));
}

// Both delays, 0.55 seconds for the effect and 0.2 for the win pose, would run out within the
// second that follows. Neither may act once the figure is destroyed.
TEST(FriendFigure, AFigureEndsItsDelaysWithIt) {
    FigureStage s;
    s.figure->Sakura_self_effect();
    s.figure->SetAniJumpToWin(0.2f);
    fe::Destroy(s.figure->gameObject());
    s.h.RunFor(1);
    EXPECT_EQ(fe::GameObject::Find("sakura_skill_self_effect(Clone)"), nullptr);
    EXPECT_FALSE(fe::Log::Contains("delay_to_win_animation"));
}

// ---- placeholder art ------------------------------------------------------------------------------------

TEST(FriendFigureArt, EveryCompanionLooksItsOwnAndEveryFaceDiffers) {
    fe::Harness h;
    // The art has to be installed before the library is asked for the pixels of these names.
    InstallPlaceholderArt();
    fe::SpriteLibrary&    library = fe::SpriteLibrary::Current();
    std::set<std::string> torsos;
    for (int fd = 0; fd < kFDCount; ++fd) {
        std::set<std::string> faces;
        for (int face = 0; face < 6; ++face) {
            const std::string name = FriendFigures::TorsoSprite(static_cast<FD>(fd), face);
            ASSERT_TRUE(PlaceholderArt().Knows(name)) << name;
            const fe::Bitmap& pixels = library.Pixels(name);
            // The raw pixel bytes serve as the key, so two faces that look alike collapse into one
            // entry and the count falls below six.
            faces.insert(std::string(pixels.rgba.begin(), pixels.rgba.end()));
        }
        EXPECT_EQ(faces.size(), 6u) << FDName(static_cast<FD>(fd));
        // One face stands for each companion, the first in byte order and not necessarily face 0.
        // If two companions shared that image, the final count would fall short of kFDCount.
        torsos.insert(*faces.begin());
        EXPECT_TRUE(PlaceholderArt().Knows(FriendFigures::LegSprite(static_cast<FD>(fd))));
    }
    EXPECT_EQ(torsos.size(), static_cast<std::size_t>(kFDCount));
    for (const char* name : {"friend_lv_1", "friend_lv_4", "friend_shadow_0", "friend_shadow_3",
                             "friend_fx_ball", "friend_fx_ball_pulse", "friend_fx_egg", "friend_fx_slash",
                             "friend_fx_smoke", "friend_fx_petals", "friend_fx_fireball"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(PlaceholderArt().Knows(name));
        const fe::Bitmap& pixels = library.Pixels(name);
        int               drawn = 0;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x) drawn += pixels.At(x, y).a > 0;
        // More than a twentieth of the pixels must be at least partly opaque; a picture of 100 by
        // 100 needs over 500.
        EXPECT_GT(drawn, pixels.width * pixels.height / 20) << "mostly empty";
    }
    EXPECT_FLOAT_EQ(fe::Sprite::Named("friend_3_0").size.x, 1.2f);
}

}  // namespace
}  // namespace game
