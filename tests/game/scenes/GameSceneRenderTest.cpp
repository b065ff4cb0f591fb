// A headless run shows the board: the game scene opened on stage 1, run past its fly-in and drawn
// in software, has a cell under every square's centre and the stage's background around the board.
#include <gtest/gtest.h>

#include <string>

#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"

namespace game {
namespace {

constexpr int kShotWidth = 270;
constexpr int kShotHeight = 480;

// The scene as the lead's --stage-file run makes it: the "game" scene's camera, then the board.
bool LoadStageScene(const std::string& file) {
    bool built = false;
    fe::SceneManager::Register("stage_file", [&](fe::Scene& scene) {
        fe::GameObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<fe::Camera>();
        built = BuildGameScene(scene, file);
    });
    fe::SceneManager::LoadSceneNow("stage_file");
    return built;
}

fe::Rgba PixelAt(const fe::Bitmap& shot, const fe::Camera& camera, const fe::Vector3 world) {
    const fe::Vector3 screen = camera.WorldToScreenPoint(world);
    const int         x = static_cast<int>(screen.x * kShotWidth / fe::Screen::width());
    const int         y = kShotHeight - 1 - static_cast<int>(screen.y * kShotHeight / fe::Screen::height());
    return shot.Contains(x, y) ? shot.At(x, y) : fe::Rgba{};
}

TEST(GameSceneRender, StageOneBoardIsDrawnAfterItsFlyIn) {
    fe::Harness harness;
    RegisterScenes();
    ASSERT_TRUE(LoadStageScene(std::string(FERRUMO_FIXTURES) + "/stages/stage1.txt"));
    harness.Step(120);

    const LevelManager& level = *LevelManager::THIS();
    EXPECT_EQ(level.GameStatus, GameState::Playing);
    ASSERT_NE(fe::GameObject::Find(GameScene::kGameFieldPath), nullptr);
    const fe::Camera* camera = fe::Camera::main();
    ASSERT_NE(camera, nullptr);
    fe::Scene&       scene = fe::SceneManager::GetActiveScene();
    const fe::Bitmap shot = fe::RenderToPixels(scene, kShotWidth, kShotHeight);
    // Beyond the board's left edge there is only the stage's background picture, over the whole view.
    const fe::Vector3 leftOfBoard =
        level.GetSquare(0, 2, false)->transform().position() - fe::Vector3{0.9f, 0, 0};
    const fe::Rgba background = PixelAt(shot, *camera, leftOfBoard);
    EXPECT_NE(background, fe::ToRgba(camera->backgroundColor));

    int drawn = 0;
    for (const fe::Ref<Square>& square : level.squaresArray)
        if (square && PixelAt(shot, *camera, square->transform().position()) != background) ++drawn;
    EXPECT_EQ(drawn, 30);
}

TEST(GameSceneRender, MissingStageFileLeavesAnEmptyBoardAndSaysWhy) {
    fe::Harness harness;
    RegisterScenes();
    EXPECT_FALSE(LoadStageScene("/nonexistent/stage.txt"));
    EXPECT_TRUE(fe::Log::Contains("(ERROR) Stage file cannot be read: /nonexistent/stage.txt"));
    ASSERT_NE(LevelManager::THIS().get(), nullptr);
    EXPECT_TRUE(LevelManager::THIS()->squaresArray.empty());
    harness.Step(5);  // and the scene runs on
}

}  // namespace
}  // namespace game
