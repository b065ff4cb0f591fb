// A filled board in play for the swap suites: the game scene's board with its chooser, the sound
// service, a camera fitted the way the game scene fits it, and colours painted cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/OnChooseItem.h"
#include "board/Square.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundSetup.h"
#include "scenes/GameScene.h"

namespace game::testing {

inline std::string SwapStage(int cols, int rows, const std::string& limit) {
    std::string text = "MODE 0\nSIZE " + std::to_string(cols) + "/" + std::to_string(rows) + "\nLIMIT " +
                       limit + "\nCOLOR LIMIT 4\nSTARS 100/200/300\n";
    for (int r = 0; r < rows; ++r) {
        // The top row makes plain pieces, so a cleared line is refilled.
        for (int c = 0; c < cols; ++c)
            text += (c ? " " : "") + std::string(r == 0 ? "1,0,0,1,10,0,0,0" : "1,0,0,0,10,0,0,0");
        text += "\n";
    }
    return text;
}

// The game scene opened on the stage text, as `ferrumo --stage-file` opens it.
inline LevelManager& Open(fe::Harness& harness, const std::string& text) {
    const std::string path = (harness.dataDir() / "stage_swap.txt").string();
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_TRUE(BuildGameScene(fe::SceneManager::GetActiveScene(), path));
    return *LevelManager::THIS();
}

using Place = std::pair<int, int>;  // col, row

class SwapBoard {
  public:
    // limit "0/20" is twenty moves, "1/60" sixty seconds.
    explicit SwapBoard(const std::string& limit = "0/20", int cols = 4, int rows = 3)
        : level(Open(harness, SwapStage(cols, rows, limit))) {
        BuildSoundObject(Scene());
        // Play starts when the board's fly-in ends.
        EXPECT_TRUE(harness.RunUntil([this] { return level.GameStatus == GameState::Playing; }, 600));
        harness.Step(2);
        fe::Log::ClearCapture();
    }

    static fe::Scene& Scene() { return fe::SceneManager::GetActiveScene(); }

    // 'a'..'d' colour 0..3; '.' a filler of colour 4 or 5 in a chequer, so fillers never match;
    // 'B' a colour bomb, 'I' an ingredient.
    void Paint(const std::vector<std::string>& grid) {
        for (int row = 0; row < static_cast<int>(grid.size()); ++row)
            for (int col = 0; col < static_cast<int>(grid[0].size()); ++col) {
                Item* piece = PieceAt(col, row);
                ASSERT_NE(piece, nullptr);
                const char c = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
                piece->currentType = piece->debugType = piece->nextType = ItemsTypes::NONE;
                piece->COLOR = c >= 'a' && c <= 'd' ? c - 'a' : (col + row) % 2 == 0 ? 4 : 5;
                const auto kind = [piece](ItemsTypes type) {
                    piece->currentType = piece->debugType = type;
                    piece->COLOR = piece->InstanceColor();
                };
                if (c == 'B') kind(ItemsTypes::BOMB);
                if (c == 'I') kind(ItemsTypes::INGREDIENT_01);
            }
    }

    Square&       At(int col, int row) const { return *level.GetSquare(col, row, false); }
    Item*         PieceAt(int col, int row) const { return At(col, row).item.get(); }
    OnChooseItem& Chooser() const { return *level.chooseSystem_Item->GetComponent<OnChooseItem>(); }
    fe::Vector3   Centre(int col, int row) const { return At(col, row).transform().position(); }
    // The world point at offset (scene units, as the drag rule reads them) from the centre of cell
    // (col, row); the board's own scale plays no part.
    fe::Vector3 Touch(int col, int row, fe::Vector2 offset) const {
        const fe::Vector3 c = Centre(col, row);
        return {c.x + offset.x, c.y + offset.y, 0};
    }
    fe::Vector2 Screen(int col, int row) const {
        const fe::Vector3 p = fe::Camera::main()->WorldToScreenPoint(Centre(col, row));
        return {p.x, p.y};
    }

    // Runs until the move lock is released.
    bool Settle() {
        harness.Step(1);
        return harness.RunUntil([this] { return !level.dragBlocked; }, 300);
    }
    static int WrongMatchSounds() { return fe::AudioMixer::Current().CountPlayed("wrongMatch"); }

    fe::Harness   harness;
    LevelManager& level;
};

}  // namespace game::testing
