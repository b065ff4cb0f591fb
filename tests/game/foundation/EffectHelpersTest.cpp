// The frame animations and small effect helpers on the virtual clock: frames at their rate, the
// falling cycle's watchdog held while a sprite animation plays, each one's end; the throw's push away
// from zero, rotation by enabled axes, the one kept object, and a singleton that stays gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/headless/Harness.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "foundation/EffectHelpers.h"
#include "foundation/MonoSingleton.h"
#include "foundation/StopMotionAnimation.h"

namespace game {
namespace {

// The frames differ by name alone, frame_0 upwards, so the tests can tell from a sprite's name
// which frame is showing and in what order they came.
std::vector<fe::Sprite> Frames(const int count) {
    std::vector<fe::Sprite> frames;
    for (int i = 0; i < count; ++i) frames.push_back(fe::Sprite::Named("frame_" + std::to_string(i)));
    return frames;
}

fe::Scene& Active() {
    return fe::SceneManager::GetActiveScene();
}

// The frame an animation shows at each step, and when its object went.
struct Watched {
    std::vector<std::string> shown;
    // Seconds from the start of the watch; it stays at -1 if the object is still there at the end.
    double                   goneAt = -1;
};

// Steps the harness for the given virtual seconds and asks for the current frame name after each
// step. The first frame is therefore seen only once a step has run.
template <class Shown>
Watched Watch(fe::Harness& h, fe::GameObject& go, const Shown& current, const double seconds) {
    Watched                       w;
    const fe::Ref<fe::GameObject> ref(go);
    const double                  start = fe::Time::time();
    while (fe::Time::time() - start < seconds) {
        h.Step();
        // The callback reads a component of the watched object, so it must not be called once the
        // object is gone. The clock still runs on to the end of the watch.
        if (!ref) {
            if (w.goneAt < 0) w.goneAt = fe::Time::time() - start;
            continue;
        }
        const std::string name = current();
        // A frame that stays for several steps is noted once, but one that comes back after
        // another is noted again. A list without repeats thus also proves that the animation went
        // round only once.
        if (w.shown.empty() || w.shown.back() != name) w.shown.push_back(name);
    }
    return w;
}

TEST(StopMotionAnimation, AOneShotImageAnimationShowsEachFrameOnceAndEndsItsObjectASecondLater) {
    fe::Harness     h;
    fe::GameObject& go = Active().CreateObject("Sparkle");
    // The object stays inactive until its fields are set, so the animation starts with its target
    // and frames in place.
    go.SetActive(false);
    fe::Image& image = go.AddComponent<fe::Image>();
    auto&      frames = go.AddComponent<StopMotionAnimation>();
    frames.isImage = true;
    frames.image = image;
    frames.sprites = Frames(5);
    go.SetActive(true);
    const Watched w = Watch(
        h, go, [&] { return image.sprite.name; }, 1.5);
    EXPECT_EQ(w.shown, (std::vector<std::string>{"frame_0", "frame_1", "frame_2", "frame_3", "frame_4"}));
    // 5 x 0.02 s and the second after; at 60 frames a second each 0.02 s wait ends on the second frame.
    EXPECT_GE(w.goneAt, 1.1 - 1e-6);
    // Five waits of two steps each take 10/60 = 0.167 s, and with the second after them the object
    // goes at about 1.167 s. The upper bound, 1.183 s, allows each wait to run over by one whole
    // step.
    EXPECT_LE(w.goneAt, 1.1 + 5.0 / 60 + 1e-6);
}

TEST(StopMotionAnimation, OnASpriteItHoldsTheFallingCyclesWatchdogEveryFrameUntilItEnds) {
    fe::Harness   h;
    LevelManager& level = Active().CreateObject("LevelManager").AddComponent<LevelManager>();
    // The level is set as the shared instance before the animation starts, because the animation
    // is given no reference of its own to it.
    LevelManager::THIS() = level;
    fe::GameObject& go = Active().CreateObject("Burst");
    go.SetActive(false);
    fe::SpriteRenderer& spr = go.AddComponent<fe::SpriteRenderer>();
    auto&               frames = go.AddComponent<StopMotionAnimation>();
    frames.spr = spr;
    frames.sprites = Frames(3);
    frames.switch_interval = 0.1f;
    frames.infinity_loop = true;  // not read on a sprite: it plays once
    go.SetActive(true);
    const fe::Ref<fe::GameObject> ref(go);
    std::vector<std::string>      shown;
    int                           held = 0, frameCount = 0;
    // The limit of 120 steps, two seconds, ends the test if the object never goes.
    while (ref && frameCount++ < 120) {
        // The value is raised again before every step, so a 0 after the step can only have been
        // written during it.
        level.square_destroy_anyway = 1;
        h.Step();
        if (!ref) break;
        held += level.square_destroy_anyway == 0;
        if (shown.empty() || shown.back() != spr.sprite.name) shown.push_back(spr.sprite.name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"frame_0", "frame_1", "frame_2"}));
    EXPECT_FALSE(ref) << "gone 0.1 s after the last frame";
    // The count includes the step in which the object went. Three frames of 0.1 s and the 0.1 s
    // after them make 0.4 s, or 24 steps, with three steps of tolerance for waits that end late.
    EXPECT_NEAR(frameCount / 60.0, 0.4, 3.0 / 60);
    // The slack covers the roughly six steps after the last frame and the final step, which leaves
    // the loop before it is counted. Of 24 steps, at least 16 must have been held.
    EXPECT_GE(held, frameCount - 8) << "the watchdog is held while the frames play";
}

TEST(StopMotionAnimation, TheUIFormOnASpriteWithoutLoopPlaysItsFramesOnceAndKeepsItsObject) {
    fe::Harness     h;
    fe::GameObject& go = Active().CreateObject("Badge");
    go.SetActive(false);
    fe::SpriteRenderer& spr = go.AddComponent<fe::SpriteRenderer>();
    auto&               frames = go.AddComponent<StopMotionAnimationForUI>();
    frames.spr = spr;
    frames.sprites = Frames(4);
    frames.play_on_start = true;
    go.SetActive(true);
    EXPECT_TRUE(frames.animationing);
    const Watched w = Watch(
        h, go, [&] { return spr.sprite.name; }, 0.5);
    EXPECT_EQ(w.shown, (std::vector<std::string>{"frame_0", "frame_1", "frame_2", "frame_3"}));
    // Still -1: unlike the plain form, this one leaves its object in place after the last frame.
    EXPECT_LT(w.goneAt, 0);
    EXPECT_TRUE(frames.stop_this_animation);
    EXPECT_FALSE(frames.animationing);

    // Looping, it goes round until the loop is cleared, a stop request alone does not end it.
    frames.infinity_loop = true;
    frames.PlayAnimation(0);
    frames.StopAnimation();
    // Set by hand after the stop request, so that both flags stand as they would in the middle of
    // a loop.
    frames.animationing = true;  // as a running loop that was asked to stop
    // Thirty steps are the same half second in which the run without a loop came to its end above.
    h.Step(30);
    EXPECT_TRUE(frames.animationing);
    frames.infinity_loop = false;
    h.Step(10);
    EXPECT_FALSE(frames.animationing);
}

TEST(EffectHelpers, ARandomThrowIsPushedAwayFromZeroWithZeroCountedAsPositive) {
    fe::Harness h;
    const struct { float x, expected; } cases[] = {{0, 120}, {30, 150}, {-30, -150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Equal lower and upper bounds leave the random pick a single value, so the result is
        // exact: 30 becomes 30 + 120 = 150, and -30 becomes -30 - 120 = -150. The push applies to
        // x alone; y stays 750.
        const fe::Vector2 force = AddForceOnEnable::SetRandomForce(c.x, c.x, 750, 750, 120);
        EXPECT_FLOAT_EQ(force.x, c.expected);
        EXPECT_FLOAT_EQ(force.y, 750);
    }
}

TEST(EffectHelpers, SelfRotateTurnsByTheEnabledAxesEveryFrame) {
    fe::Harness     h;
    fe::GameObject& go = Active().CreateObject("Spinner");
    go.SetActive(false);
    auto& rotate = go.AddComponent<SelfRotate>();
    rotate.x_rot = rotate.z_rot = true;
    go.SetActive(true);
    h.Step(4);
    const fe::Vector3 turned = go.transform().localEulerAngles;
    EXPECT_FLOAT_EQ(turned.y, 0);
    EXPECT_NEAR(turned.x, turned.z, 1e-4);
    // The angle has to be a whole multiple of 5 degrees, which leaves open how many of the four
    // steps turned the object. The single step below then fixes the rate at 5 degrees a frame.
    EXPECT_NEAR(std::fmod(turned.x, 5.0f), 0, 1e-4);
    h.Step(1);
    EXPECT_NEAR(go.transform().localEulerAngles.x - turned.x, 5, 1e-4);
}

TEST(EffectHelpers, OnlyTheFirstKeptObjectStaysTheSecondDestroysItself) {
    fe::Harness     h;
    fe::GameObject& first = Active().CreateObject("Keeper");
    first.AddComponent<DontDestroyThisObj>();
    // The first object gets a step to register itself before the second is made.
    h.Step();
    fe::GameObject&               second = Active().CreateObject("Keeper");
    const fe::Ref<fe::GameObject> later(second);
    second.AddComponent<DontDestroyThisObj>();
    h.Step(2);
    EXPECT_FALSE(later);
    ASSERT_TRUE(DontDestroyThisObj::instance());
    // Compared by address, since both objects carry the same name.
    EXPECT_EQ(DontDestroyThisObj::instance().get(), &first);
    const std::vector<std::string>& lines = fe::Harness::LogLines();
    // One line of each kind shows that the two objects took different paths and that neither ran
    // its path twice.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DontDestroyThisObj => First"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DontDestroyThisObj => Destroy"), 1);
}

// A type used by this test alone, so destroying its instance does not touch a singleton of the
// game.
class Jukebox : public MonoSingleton<Jukebox> {};

TEST(MonoSingleton, IsMadeOnFirstUseIsLiveUntilDestroyedAndThenStaysGone) {
    fe::Harness h;
    // True although nothing has been made yet: it says that the instance has not been destroyed,
    // not that one exists.
    EXPECT_TRUE(Jukebox::IsLive());
    Jukebox* made = Jukebox::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "Jukebox");
    EXPECT_EQ(Jukebox::Instance(), made);
    fe::Destroy(made->gameObject());
    h.Step();
    EXPECT_FALSE(Jukebox::IsLive());
    // Once destroyed, the instance is not made again and the call gives null, so code that runs
    // during teardown has to check for it.
    EXPECT_EQ(Jukebox::Instance(), nullptr);
}

}  // namespace
}  // namespace game
