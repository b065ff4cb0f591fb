// The game scene's stage backgrounds: every stage lies in one range, whose picture both backgrounds show
// and whose ground the running stage gets; the blurred one fades in with the board, and the plain one
// fills the view around the board; a later area's background puts the running stage on its ground.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/Background.h"
#include "board/BoardServices.h"
#include "board/LevelManager.h"
#include "companions/FriendsAnimationRootManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"
#include "scenes/StageBackgrounds.h"

namespace game {
namespace {

Background& Find(std::string_view name) {
    return *fe::SceneManager::GetActiveScene().Find(name)->GetComponent<Background>();
}

TEST(StageBackgrounds, EveryStageHasOneRangeWithItsPictureAndGround) {
    fe::Harness h;
    GameScene::BuildBoard(fe::SceneManager::GetActiveScene());
    BoardServices& services = BoardServices::Current();
    int            ground = -1;
    services.backgroundSetGround.Set(fe::Owner::None(), [&ground](int g) { ground = g; });
    const Background& plain = Find(StageBackgrounds::kPlain);
    const Background& blurred = Find(StageBackgrounds::kBlurred);

    std::set<std::string> pictures;
    std::string           previous;
    for (int stage = 1; stage <= Common::APP_VERSION_MAX_STAGE_NO; ++stage) {
        SCOPED_TRACE(stage);
        services.loadSetBackgrounds(stage);
        const std::string picture = plain.bg_spr->sprite.name;
        const std::string number = std::to_string(ground);
        EXPECT_EQ(picture, "stage_bg_" + number);
        EXPECT_EQ(blurred.bg_spr->sprite.name, "stage_bg_blur_" + number);
        EXPECT_EQ(plain.bg_spr->color.a, 1);
        EXPECT_EQ(blurred.bg_spr->color.a, 0);
        // A new area starts on a new picture.
        if (stage == 91 || stage == 141) {
            EXPECT_NE(picture, previous);
        }
        pictures.insert(picture);
        previous = picture;
    }
    EXPECT_FALSE(fe::Log::Contains("(ERROR) match_list.count = "));
    EXPECT_EQ(pictures.size(), 8u);  // one for each of the eight grounds
}

TEST(StageBackgrounds, BlurredCopyFadesInWithTheBoardAndThePictureFillsTheView) {
    fe::Harness h;
    RegisterScenes(FERRUMO_FIXTURES "/stages/stage1.txt");
    fe::SceneManager::LoadSceneNow("game");
    h.Step();
    const Background& blurred = Find(StageBackgrounds::kBlurred);
    EXPECT_LT(blurred.bg_spr->color.a, 0.8f);
    ASSERT_TRUE(h.RunUntil([] { return LevelManager::THIS()->GameStatus == GameState::Playing; }, 600));
    h.RunFor(2);
    EXPECT_FLOAT_EQ(blurred.bg_spr->color.a, 0.8f);

    const fe::Camera&         camera = *fe::Camera::main();
    const fe::SpriteRenderer& picture = *Find(StageBackgrounds::kPlain).bg_spr;
    EXPECT_EQ(picture.sprite.name, "stage_bg_0");
    const fe::Vector3 scale = picture.transform().lossyScale();
    EXPECT_GE(picture.sprite.size.y * scale.y, camera.orthographicSize * 2 - 0.01f);
    EXPECT_GE(picture.sprite.size.x * scale.x, camera.orthographicSize * 2 * camera.aspect() - 0.01f);
    EXPECT_NEAR(picture.transform().position().x, camera.transform().position().x, 0.01f);
    EXPECT_NEAR(picture.transform().position().y, camera.transform().position().y, 0.01f);

    // A later area's background puts the running stage on that area's ground.
    const FriendsAnimationRootManager& running =
        *LevelManager::THIS()->_LinkManager->FriendsAnimationRootManager;
    EXPECT_EQ(running.choosing_ground_obj, running.ground_obs.front());
    BoardServices::Current().loadSetBackgrounds(150);
    const std::string& name = picture.sprite.name;
    const int          ground = std::stoi(name.substr(name.rfind('_') + 1));
    ASSERT_GT(ground, 0);
    EXPECT_EQ(running.choosing_ground_obj, running.ground_obs.at(static_cast<std::size_t>(ground)));
}

}  // namespace
}  // namespace game
