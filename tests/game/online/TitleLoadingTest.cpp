// The title's scene load: its bar and percentage follow the load's progress frame by frame, the dots
// turn meanwhile, and the game scene takes over when the load is done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TitleFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/LoadPageAnimation.h"
#include "online/LoginManager.h"
#include "scenes/TitleScene.h"

namespace game::test {
namespace {

class TitleLoadingTest : public TitleTest {};

TEST_F(TitleLoadingTest, BarAndPercentageFollowTheLoadUntilTheGameSceneTakesOver) {
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    LoginManager& login = Login();
    EXPECT_FALSE(login.scene_loading_page->activeSelf());
    ASSERT_TRUE(h->TapObject(TitleScene::kPlayButtonPath));
    EXPECT_TRUE(login.scene_loading_page->activeSelf());
    EXPECT_TRUE(login.scene_loading_page_load->activeSelf());
    EXPECT_FALSE(login.scene_loading_page_complete->activeSelf());
    EXPECT_TRUE(login.scene_loading_page_load->GetComponentInChildren<LoadPageAnimation>() != nullptr);

    std::vector<std::string> texts;
    std::vector<float>       fills;
    while (fe::SceneManager::GetActiveScene().name() == "main") {
        if (texts.empty() || texts.back() != Login().scene_loading_progress_text->text) {
            texts.push_back(Login().scene_loading_progress_text->text);
            fills.push_back(Login().scene_loading_progressbar->fillAmount());
        }
        h->Step();
        ASSERT_LT(texts.size(), 10u);
    }
    // The game scene is built in three steps, each a third of the bar; the last one hands over at once.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front(), "0%");
    EXPECT_EQ(texts[1], "33.33333%");
    for (std::size_t i = 1; i < fills.size(); ++i) {
        EXPECT_GT(fills[i], fills[i - 1]);
        EXPECT_LT(fills[i], 1);
    }
    EXPECT_EQ(fe::SceneManager::GetActiveScene().name(), "game");
}

}  // namespace
}  // namespace game::test
