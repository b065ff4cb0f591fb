// A board for the generation and first-fill suites: the game scene's board objects, a stage text
// written cell by cell (or read from a fixture), built as the game flow builds it, then filled by
// the first fill on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/GameScene.h"

namespace game::testing {

using Place = std::pair<int, int>;  // col, row

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(FERRUMO_FIXTURES) + "/stages/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One cell of a stage text: base, obstacle, gravity, generator kind, preset colour index (10: no
// preset), preset kind.
inline std::string Cell(int base = 1, int obstacle = 0, int gravity = 0, int source = 0, int color = 10,
                        int type = 0) {
    return std::to_string(base) + "," + std::to_string(obstacle) + "," + std::to_string(gravity) + "," +
           std::to_string(source) + "," + std::to_string(color) + "," + std::to_string(type) + ",0,0";
}

// A stage text of cols x rows plain cells, with the cells named by (col, row) replaced.
inline std::string StageText(int cols, int rows, const std::map<Place, std::string>& cells = {},
                             int colours = 4, const std::string& limit = "0/20",
                             const std::string& tail = "") {
    std::string text = "MODE 0\nSIZE " + std::to_string(cols) + "/" + std::to_string(rows) + "\nLIMIT " +
                       limit + "\nCOLOR LIMIT " + std::to_string(colours) + "\nSTARS 100/200/300\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const auto at = cells.find({c, r});
            text += (c ? " " : "") + (at == cells.end() ? Cell() : at->second);
        }
        text += "\n";
    }
    return text + tail;
}

class FillBoard {
  public:
    explicit FillBoard(std::uint64_t seed = 1)
        : harness(fe::Harness::Options{seed, {}}), level(GameScene::BuildBoard(Scene())) {
        fe::Log::ClearCapture();
    }

    static fe::Scene& Scene() { return fe::SceneManager::GetActiveScene(); }

    // The squares of the text, as the game flow builds them before the first fill.
    bool Build(const std::string& text) {
        level.ProcessGameDataFromString(text);
        if (!level.levelLoaded) return false;
        level.GameStatus = GameState::WaitForPopup;
        level.GenerateLevel();
        level.GenerateOutline();
        return true;
    }

    // Builds and runs the first fill to its end.
    bool Open(const std::string& text) {
        if (!Build(text)) return false;
        level.ReGenLevel();
        return RunUntilFilled();
    }

    bool RunUntilFilled() {
        return harness.RunUntil([this] { return !level.dragBlocked; }, 600);
    }

    Square& At(int col, int row) const {
        Square* square = level.GetSquare(col, row, false);
        EXPECT_NE(square, nullptr) << col << "," << row;
        return *square;
    }
    Item* PieceAt(int col, int row) const { return At(col, row).item.get(); }

    // Takes the piece off its square at once, as a clearing does.
    void TakePiece(int col, int row) {
        Square& square = At(col, row);
        if (Item* piece = square.item.get()) {
            square.item.reset();
            fe::Destroy(piece->gameObject());
        }
    }

    // The board as characters: a colour number for a plain piece, a letter for a kind ('P'
    // package, 'V'/'H' stripes, 'B' bomb, 'M' marmalade, 'I'/'J' ingredients, 'R' robot, 'F'
    // influenza, 'O' old), '*' for a plain piece frozen under ice, '.' for no piece.
    std::vector<std::string> Snapshot() const {
        std::vector<std::string> out;
        for (int row = 0; row < level.maxRows; ++row) {
            std::string line;
            for (int col = 0; col < level.maxCols; ++col) line += CharOf(PieceAt(col, row));
            out.push_back(line);
        }
        return out;
    }

    static char CharOf(const Item* piece) {
        if (!piece) return '.';
        switch (piece->currentType) {
            case ItemsTypes::NONE:
                return piece->COLOR >= 0 && piece->COLOR <= 5 ? static_cast<char>('0' + piece->COLOR) : '*';
            case ItemsTypes::PACKAGE:
                return 'P';
            case ItemsTypes::VERTICAL_STRIPPED:
                return 'V';
            case ItemsTypes::HORIZONTAL_STRIPPED:
                return 'H';
            case ItemsTypes::BOMB:
                return 'B';
            case ItemsTypes::MARMALADE:
                return 'M';
            case ItemsTypes::INGREDIENT_01:
                return 'I';
            case ItemsTypes::INGREDIENT_02:
                return 'J';
            case ItemsTypes::ROBOT:
                return 'R';
            case ItemsTypes::INFLUENZA:
                return 'F';
            case ItemsTypes::OLD:
                return 'O';
            default:
                return '?';
        }
    }

    // Runs of three and 2 x 2 blocks of plain pieces of one colour, counted on the snapshot.
    static int PlainMatches(const std::vector<std::string>& board) {
        const auto plain = [&](int col, int row) -> char {
            if (row < 0 || row >= static_cast<int>(board.size())) return 0;
            if (col < 0 || col >= static_cast<int>(board[0].size())) return 0;
            const char c = board[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            return c >= '0' && c <= '5' ? c : 0;
        };
        int found = 0;
        for (int row = 0; row < static_cast<int>(board.size()); ++row)
            for (int col = 0; col < static_cast<int>(board[0].size()); ++col) {
                const char c = plain(col, row);
                if (!c) continue;
                if (plain(col + 1, row) == c && plain(col + 2, row) == c) ++found;
                if (plain(col, row + 1) == c && plain(col, row + 2) == c) ++found;
                if (plain(col + 1, row) == c && plain(col, row + 1) == c && plain(col + 1, row + 1) == c)
                    ++found;
            }
        return found;
    }

    static std::string SpriteOf(const Item& piece) {
        return piece.SprRenderer ? piece.SprRenderer->sprite.name : std::string();
    }
    static bool SpriteShown(const Item& piece) { return piece.SprRenderer && piece.SprRenderer->enabled(); }

    fe::Harness   harness;
    LevelManager& level;
};

}  // namespace game::testing
