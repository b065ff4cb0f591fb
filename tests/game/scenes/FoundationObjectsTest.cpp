// The foundation's objects in the two scenes: each load names its scene, one localisation manager lives
// through the loads, and the game scene fits its view with the adaptation alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "foundation/AdaptiveUIManager.h"
#include "foundation/CameraFitter.h"
#include "foundation/LifeCycleManager.h"
#include "foundation/LocalizationManager.h"
#include "scenes/Scenes.h"

namespace game {
namespace {

// Counts whole captured lines, not substrings, over everything logged so far. The count therefore
// adds up across loads: "current scene => main" is 1 after the first load and 2 after the return.
int LinesEqualTo(std::string_view line) {
    int n = 0;
    for (const std::string& captured : fe::Log::Captured()) n += captured == line ? 1 : 0;
    return n;
}

// Goes through the localisation managers of the active scene and counts those whose object has
// this name, so a second manager built by a later load would raise it to 2.
int ObjectsNamed(std::string_view name) {
    int n = 0;
    for (const auto* manager : fe::SceneManager::GetActiveScene().FindObjectsOfType<LocalizationManager>())
        n += manager->gameObject().name == name ? 1 : 0;
    return n;
}

TEST(FoundationObjects, LoadsNameTheirSceneAndOneLocalizationManagerLivesThroughThem) {
    fe::Harness          h;
    fe::FakeAttribution& attribution = fe::Platform::InstallFakes().attribution;
    RegisterScenes(FERRUMO_FIXTURES "/stages/stage1.txt");
    fe::SceneManager::LoadSceneNow("main");
    EXPECT_EQ(LinesEqualTo("current scene => main"), 1);
    // Held across the loads below: it must still be set afterwards and still be the object
    // Instance() returns, which a rebuilt manager would not be.
    const fe::Ref<LocalizationManager> localization(LocalizationManager::Instance());
    EXPECT_EQ(localization->GetLocalizationText("Common", "19"), "メールはありません");

    fe::SceneManager::LoadScene("game");
    // LoadScene is given two steps before its results are read; LoadSceneNow above is checked at
    // once.
    h.Step(2);
    EXPECT_EQ(LinesEqualTo("current scene => game"), 1);
    ASSERT_TRUE(localization);
    EXPECT_EQ(&LocalizationManager::Instance(), localization.get());
    EXPECT_EQ(localization->LocalizationList.size(), 1u);
    EXPECT_EQ(ObjectsNamed("LocalizationManager"), 1);

    fe::Scene&         game = fe::SceneManager::GetActiveScene();
    AdaptiveUIManager* fit = game.FindObjectOfType<AdaptiveUIManager>();
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->main_camera.get(), fe::Camera::main());
    EXPECT_TRUE(fit->game_field);
    const auto fitters = game.FindObjectsOfType<AspectCamera>();
    ASSERT_EQ(fitters.size(), 1u);
    // The fitter component is in the scene but switched off, and the missing OnEnable line shows
    // that it was not on for a moment during the load either.
    EXPECT_FALSE(fitters[0]->enabled());
    EXPECT_EQ(LinesEqualTo("AspectCamera::OnEnable()"), 0);

    // A pause and a resume after both loads must leave the attribution service at one connection.
    h.Pause(true);
    h.Pause(false);
    EXPECT_EQ(attribution.connections.size(), 1u);
    EXPECT_NE(LifeCycleManager::GetInstance(), nullptr);

    fe::SceneManager::LoadScene("main");
    h.Step(2);
    EXPECT_EQ(LinesEqualTo("current scene => main"), 2);
    EXPECT_EQ(ObjectsNamed("LocalizationManager"), 1);
    EXPECT_EQ(&LocalizationManager::Instance(), localization.get());
    fe::Platform::Reset();
}

}  // namespace
}  // namespace game
