// A board built the way the game scene builds it: the scene's board objects and templates, a stage
// text written cell by cell, the squares, outline and cell links, pieces from the scene's template.
#pragma once

#include <gtest/gtest.h>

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
#include "engine/core/Transform.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundSetup.h"
#include "scenes/GameScene.h"

namespace game::testing {

inline constexpr const char* kPlainCell = "1,0,0,0,10,0,0,0";

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(FERRUMO_FIXTURES) + "/stages/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A stage text of cols x rows plain cells, with the cells named by (col, row) replaced.
inline std::string StageText(int mode, int cols, int rows,
                             const std::map<std::pair<int, int>, std::string>& cells,
                             const std::string&                                tail = "") {
    std::string text = "MODE " + std::to_string(mode) + "\nSIZE " + std::to_string(cols) + "/" +
                       std::to_string(rows) + "\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const auto at = cells.find({c, r});
            text += (c ? " " : "") + (at == cells.end() ? std::string(kPlainCell) : at->second);
        }
        text += "\n";
    }
    return text + tail;
}

// The cell text of a base, an obstacle, a gravity and a cover.
inline std::string Cell(int base, int obstacle = 0, int gravity = 0, int source = 0, int grass = 0) {
    return std::to_string(base) + "," + std::to_string(obstacle) + "," + std::to_string(gravity) + "," +
           std::to_string(source) + ",10,0," + std::to_string(grass) + ",0";
}

class StageBoard {
  public:
    explicit StageBoard(bool withSound = false) : level(GameScene::BuildBoard(Scene())) {
        if (withSound) {
            fe::GameObject& camera = Scene().CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<fe::Camera>();
            BuildSoundObject(Scene());
        }
        fe::Log::ClearCapture();
    }

    static fe::Scene& Scene() { return fe::SceneManager::GetActiveScene(); }

    // Builds the board of text: squares, outline and links, as the first fill finds them.
    bool Open(const std::string& text) { return GameScene::OpenStage(level, text); }

    Square& At(int col, int row) const {
        Square* square = level.GetSquare(col, row, false);
        EXPECT_NE(square, nullptr) << col << "," << row;
        return *square;
    }

    // A piece standing on the square; it draws its colour when it starts, on the next frame.
    Item& MakePiece(Square& square, ItemsTypes kind = ItemsTypes::NONE) {
        fe::GameObject& go = fe::InstantiateLocal(level.itemPrefab, level.GameField->transform());
        go.transform().localPosition = square.transform().localPosition + fe::Vector3{0, 0, -0.2f};
        go.transform().localScale = {0.6f, 0.6f, 0};
        Item& piece = *go.GetComponent<Item>();
        piece.square = square;
        piece.currentType = piece.debugType = kind;
        square.item = piece;
        return piece;
    }

    static std::string SpriteOf(const fe::GameObject& go) {
        const fe::SpriteRenderer* spr = go.GetComponent<fe::SpriteRenderer>();
        return spr ? spr->sprite.name : std::string();
    }

    // The sprite names of the square's layers, bottom first, with "-" before a hidden one.
    static std::vector<std::string> Layers(const Square& square) {
        std::vector<std::string> out;
        for (const fe::Ref<fe::GameObject>& layer : square.block)
            out.push_back(layer ? (layer->activeSelf() ? "" : "-") + SpriteOf(*layer) : "gone");
        return out;
    }

    fe::Harness   harness;
    LevelManager& level;
};

}  // namespace game::testing
