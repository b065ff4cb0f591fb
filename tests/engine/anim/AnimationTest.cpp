// The legacy clip player through frames: Play/Stop/isPlaying, wrap, speed and the default clip.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"

namespace fe {
namespace {

struct Board : Behaviour {
    int  ended = 0;
    void Awake() override {
        BindEvent("EndAnimGamField", [this](std::optional<int>) { ++ended; });
    }
};

// The board's appear clip: slides in from the right, flat at each key, and reports its end at 1 s.
std::shared_ptr<AnimationClip> AppearClip(float x) {
    auto clip = std::make_shared<AnimationClip>("appear", 1.0f);
    clip->SetCurve(AnimProperty::LocalPositionX, {{0, x + 15}, {0.7f, x - 0.2f}, {0.8f, x}}, CurveMode::Flat);
    clip->SetCurve(AnimProperty::LocalPositionY, {{0, 3}, {1, 3}}, CurveMode::Flat);
    clip->AddEvent(1.0f, "EndAnimGamField");
    return clip;
}

struct Field {
    Harness     h;
    GameObject& go = SceneManager::GetActiveScene().CreateObject("GameField");
    Board&      board = go.AddComponent<Board>();
    Animation&  anim = go.AddComponent<Animation>();
};

TEST(LegacyAnimation, AppearClipPlaysOnceEndsOnItsRestPoseAndReportsItsEnd) {
    Field f;
    f.anim.AddClip(AppearClip(-3), "appear");
    ASSERT_TRUE(f.anim.Play("appear"));
    EXPECT_FLOAT_EQ(f.go.transform().localPosition.x, 12);  // the first key at once
    EXPECT_TRUE(f.anim.isPlaying());
    EXPECT_TRUE(f.anim.IsPlaying("appear"));
    EXPECT_FALSE(f.anim.IsPlaying("other"));

    f.h.RunFor(0.75);
    EXPECT_LT(f.go.transform().localPosition.x, -3);  // the overshoot before settling
    EXPECT_EQ(f.board.ended, 0);
    f.h.RunFor(0.3);
    EXPECT_EQ(f.board.ended, 1);
    EXPECT_FALSE(f.anim.isPlaying());
    EXPECT_FLOAT_EQ(f.go.transform().localPosition.x, -3);
    EXPECT_FLOAT_EQ(f.go.transform().localPosition.y, 3);

    f.go.transform().localPosition.x = 5;  // a finished clip no longer holds the object
    f.h.Step(5);
    EXPECT_FLOAT_EQ(f.go.transform().localPosition.x, 5);
    EXPECT_EQ(f.board.ended, 1);
}

TEST(LegacyAnimation, StopRewindsAndPlayStartsOverWithEventsAgain) {
    Field f;
    f.anim.AddClip(AppearClip(0), "appear");
    f.anim.Play("appear");
    f.h.RunFor(0.5);
    f.anim.Stop();
    EXPECT_FALSE(f.anim.isPlaying());
    EXPECT_FLOAT_EQ(f.anim.time(), 0);
    f.h.RunFor(1.0);
    EXPECT_EQ(f.board.ended, 0);
    f.anim.Play();  // the default clip is the first one added
    f.h.RunFor(1.1);
    EXPECT_EQ(f.board.ended, 1);
    EXPECT_FALSE(f.anim.Play("missing"));
    f.anim.Stop("missing");  // harmless
}

TEST(LegacyAnimation, LoopWrapSpeedAndTimeScale) {
    Field f;
    auto  spin = std::make_shared<AnimationClip>("spin", 0.5f, WrapMode::Loop);
    spin->SetCurve(AnimProperty::RotationZ, {{0, 0}, {0.5f, 360}});
    spin->AddEvent(0.5f, "EndAnimGamField");
    f.anim.AddClip(spin, "spin");
    f.anim.GetState("spin")->speed = 2;  // four loops a second
    f.anim.Play("spin");
    f.h.RunFor(1.0);
    EXPECT_EQ(f.board.ended, 4);
    EXPECT_TRUE(f.anim.isPlaying());

    f.anim.GetState("spin")->wrapMode = WrapMode::Once;  // read when it is played
    f.anim.Play("spin");
    Time::SetTimeScale(0);
    f.h.RunFor(1.0);
    f.h.Step(30);
    EXPECT_TRUE(f.anim.isPlaying());  // scaled time stands still
    Time::SetTimeScale(1);
    f.h.RunFor(0.5);
    EXPECT_EQ(f.board.ended, 5);
    EXPECT_FALSE(f.anim.isPlaying());
}

TEST(LegacyAnimation, PlayAutomaticallyWhenSwitchedOnAndUnscaledClock) {
    Harness     h;
    Scene&      scene = SceneManager::GetActiveScene();
    GameObject& heli = scene.CreateObject("helicopter");
    heli.SetActive(false);
    auto& board = heli.AddComponent<Board>();
    auto& anim = heli.AddComponent<Animation>();
    anim.clip = AppearClip(0);
    anim.useUnscaledTime = true;
    heli.SetActive(true);  // wakes: plays its default clip
    EXPECT_TRUE(anim.IsPlaying("appear"));
    Time::SetTimeScale(0);
    h.RunForRealtime(1.05);
    EXPECT_EQ(board.ended, 1);
    EXPECT_EQ(anim.GetClipCount(), 1);
}

}  // namespace
}  // namespace fe
