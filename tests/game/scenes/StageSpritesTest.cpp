// A stage paints what it can show while it loads: no frame of play stops to paint a sprite, not even
// for the first line it clears or the specials it deals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/render/SceneDraw.h"
#include "engine/render/Sprite.h"
#include "scenes/Scenes.h"

namespace game {
namespace {

// Draws like a window does, small: every sprite of the frame's draw list has its pixels fetched.
struct SmallWindow final : fe::Backend {
    std::set<std::string>* drawn;
    explicit SmallWindow(std::set<std::string>& names) : drawn(&names) {}
    double NextFrameDelta(int) override { return 1.0 / 60; }
    bool   headless() const override { return false; }
    void   Present(fe::Scene& scene) override {
        for (const auto& command : fe::BuildDrawList(scene, fe::Viewport::Fit(108, 192)).commands)
            if (!command.sprite.empty()) {
                  fe::SpriteLibrary::Current().Pixels(command.sprite);
                  drawn->insert(command.sprite);
            }
    }
};

// Colour indices preset so that nothing matches until the first swap; a stripe and a colour bomb dealt.
constexpr const char* kStage =
    "MODE 0\nSIZE 4/3\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\n"
    "1,0,0,1,0,0,0,0 1,0,0,1,1,0,0,0 1,0,0,1,0,0,0,0 1,0,0,1,0,0,0,0\n"
    "1,0,0,0,2,0,0,0 1,0,0,0,3,0,0,0 1,0,0,0,2,1,0,0 1,0,0,0,3,0,0,0\n"
    "1,0,0,0,3,0,0,0 1,0,0,0,2,0,0,0 1,0,0,0,3,0,0,0 1,0,0,0,0,4,0,0\n";

TEST(StageSprites, NoSpriteIsPaintedDuringPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a drawing run opens sound too; no device is needed here
    std::set<std::string> drawn;
    fe::Harness           h({}, std::make_unique<SmallWindow>(drawn));
    const std::string     path = (h.dataDir() / "stage_sprites.txt").string();
    std::ofstream(path, std::ios::binary) << kStage;
    RegisterScenes(path);
    fe::SceneManager::LoadSceneNow("game");
    LevelManager& level = *LevelManager::THIS();
    // The stage is prepared and its board built on the first frame; play starts after the fly-in.
    ASSERT_TRUE(h.RunUntil([&] { return level.GameStatus == GameState::Playing; }, 600));
    const int painted = fe::SpriteLibrary::Current().paintedCount();

    // Row 0 reads 0 1 0 0: the swap of its first two pieces lines up three and the board refills.
    level.GetSquare(0, 0, false)->item->SwitchObject(level.GetSquare(1, 0, false)->item.get());
    h.Step(1);
    ASSERT_TRUE(h.RunUntil([&] { return !level.dragBlocked; }, 600));
    h.Step(300);  // long enough for the pieces to blink

    EXPECT_EQ(fe::SpriteLibrary::Current().paintedCount(), painted);
    EXPECT_GT(painted, 40);
    EXPECT_GE(drawn.size(), 10u);
}

}  // namespace
}  // namespace game
