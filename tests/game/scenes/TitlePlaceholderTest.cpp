// The title stand-in: a tap bounces what it lands on and leaves it at its own size afterwards.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "scenes/Scenes.h"

namespace game {
namespace {

TEST(TitlePlaceholder, ATappedButtonOrPieceReturnsToItsOwnSize) {
    fe::Harness harness;
    RegisterScenes();
    fe::SceneManager::LoadSceneNow("main");
    harness.Step();
    for (const char* name : {"Start", "item_0"}) {
        SCOPED_TRACE(name);
        fe::GameObject* tapped = fe::GameObject::Find(name);
        ASSERT_NE(tapped, nullptr);
        const float       rest = tapped->transform().localScale.x;
        const fe::Vector3 at = fe::Camera::main()->WorldToScreenPoint(tapped->transform().position());
        harness.Tap({at.x, at.y});
        harness.Step(5);
        EXPECT_GT(tapped->transform().localScale.x, rest);  // swelling
        harness.Tap({at.x, at.y});                          // again, mid-bounce
        harness.RunFor(1.0);
        EXPECT_FLOAT_EQ(tapped->transform().localScale.x, rest);
    }
}

}  // namespace
}  // namespace game
