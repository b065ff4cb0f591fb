// A headless app at 32 frames a second, so every frame is exactly 1/32 s and tween times add up exactly.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "engine/tween/TweenTargets.h"

namespace fe::test {

inline constexpr int kFps = 32;

class TweenFixture : public ::testing::Test {
  protected:
    Harness h;

    void SetUp() override { Time::SetTargetFrameRate(kFps); }

    GameObject& Make(std::string name = "piece") {
        return SceneManager::GetActiveScene().CreateObject(std::move(name));
    }
    // Whole frames of 1/32 s each.
    void Frames(int count) { h.Step(count); }
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A component with a colour, the way sprite renderers and texts will be.
class Tint : public Component, public IColorTarget {
  public:
    Color colour = Color::white();
    Color GetColor() const override { return colour; }
    void  SetColor(Color c) override { colour = c; }
};

}  // namespace fe::test
