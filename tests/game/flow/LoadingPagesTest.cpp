// The loading pages: the dots light left, middle, right in turn and go on where they stopped when their
// page shows again; the game scene's black start overlay fades out over a second and then hides.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "flow/LoadPageAnimation.h"
#include "flow/LoadingAnimation.h"
#include "scenes/LoadingPages.h"
#include "scenes/Scenes.h"

namespace game {
namespace {

std::string Lit(const LoadPageAnimation& dots) {
    std::string lit;
    for (const fe::Ref<fe::Image>& dot : {dots.img_left, dots.img_middle, dots.img_right})
        lit += dot->enabled() ? "o" : ".";
    return lit;
}

TEST(LoadingPages, DotsTakeTurnsAndGoOnWhereTheyStopped) {
    fe::Harness        h;
    fe::Canvas&        canvas = fe::ui::MakeCanvas(fe::SceneManager::GetActiveScene(), "Canvas", 0);
    LoadPageAnimation& dots = AddLoadingDots(canvas.transform(), {0, 0});
    const double       step = dots.animator_interval;
    EXPECT_EQ(Lit(dots), "o..");
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        h.RunFor(step);
        seen += Lit(dots) + " ";
    }
    EXPECT_EQ(seen, ".o. ..o o.. .o. ");

    dots.gameObject().SetActive(false);
    h.RunFor(step * 5);  // hidden, nothing moves
    dots.gameObject().SetActive(true);
    EXPECT_EQ(Lit(dots), "..o");
    h.RunFor(step);
    EXPECT_EQ(Lit(dots), "o..");
}

TEST(LoadingPages, StartOverlayFadesOutOverASecondThenHides) {
    fe::Harness h;
    RegisterScenes(FERRUMO_FIXTURES "/stages/stage1.txt");
    fe::SceneManager::LoadSceneNow("game");
    fe::GameObject* overlay = fe::GameObject::Find(LoadingPages::kOverlayPath);
    ASSERT_NE(overlay, nullptr);
    const fe::Image& image = *overlay->GetComponent<fe::Image>();
    EXPECT_EQ(overlay->GetComponent<LoadingAnimation>()->loading_img.get(), &image);
    EXPECT_EQ(image.color.r + image.color.g + image.color.b, 0);
    EXPECT_GT(image.color.a, 0.9f);
    h.RunFor(0.5);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_GT(image.color.a, 0.1f);
    EXPECT_LT(image.color.a, 0.9f);
    h.RunFor(0.6);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_LT(image.color.a, 0.05f);
}

}  // namespace
}  // namespace game
