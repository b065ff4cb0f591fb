// A board drawn as a grid of characters for the match-shape and board-query suites: cells from the
// scene's cell template, pieces from its piece template, started and then given the drawn kinds
// and colours.
//
//   'a'..'d'  a plain piece of colour 0..3
//   '.'       a filler piece: colours 4 and 5 in a chequer, so fillers never match
//   ' '       a cell without a piece
//   '#'       a hole (no piece)
//   'B'       a colour bomb, 'I' / 'J' an ingredient of kind 1 / 2 (instance numbers as colours)
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/CombineManager.h"
#include "board/GrassSquare.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "scenes/GameSceneData.h"

namespace game::testing {

using Place = std::pair<int, int>;  // col, row

class ShapeBoard {
  public:
    explicit ShapeBoard(const std::vector<std::string>& grid)
        : level(Scene().CreateObject("Level").AddComponent<LevelManager>()),
          field(Scene().CreateObject("GameField")),
          itemTemplate(GameSceneData::ItemTemplate()) {
        LevelManager::THIS() = fe::Ref<LevelManager>(level);
        level.GameField = field;
        level.maxRows = static_cast<int>(grid.size());
        level.maxCols = grid.empty() ? 0 : static_cast<int>(grid[0].size());
        level.color_list = {0, 1, 2, 3, 4, 5};
        level.colorLimit = 6;
        level.itemPrefab = itemTemplate;
        level.CreateCombineManager();

        const fe::Template squareTemplate = GameSceneData::SquareTemplate();
        level.squaresArray.resize(static_cast<std::size_t>(level.maxCols * level.maxRows));
        for (int row = 0; row < level.maxRows; ++row)
            for (int col = 0; col < level.maxCols; ++col) {
                fe::GameObject& go = fe::InstantiateLocal(squareTemplate, field.transform());
                go.transform().localPosition = {1.2f * col, -1.2f * row, 0};
                Square& square = *go.GetComponent<Square>();
                square.col = col;
                square.row = row;
                const char c = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
                square.type = c == '#' ? SquareTypes::NONE : SquareTypes::EMPTY;
                level.squaresArray[static_cast<std::size_t>(col + row * level.maxCols)] = square;
                if (c != '#' && c != ' ') MakePiece(square);
            }
        harness.Step();  // the pieces start and draw a colour; the grid's kinds and colours follow
        for (int row = 0; row < level.maxRows; ++row)
            for (int col = 0; col < level.maxCols; ++col)
                if (Item* piece = PieceAt(col, row))
                    Draw(*piece, grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)],
                         col + row);
        fe::Log::ClearCapture();
    }

    static fe::Scene& Scene() { return fe::SceneManager::GetActiveScene(); }

    Square& At(int col, int row) const { return *level.GetSquare(col, row, false); }
    Item*   PieceAt(int col, int row) const { return At(col, row).item.get(); }

    Item& MakePiece(Square& square) {
        fe::GameObject& go = fe::Instantiate(
            itemTemplate, square.transform().position() + fe::Vector3{0, 0, -0.2f}, {}, &field.transform());
        go.transform().localScale = {0.6f, 0.6f, 0};
        Item& piece = *go.GetComponent<Item>();
        piece.square = square;
        square.item = piece;
        return piece;
    }

    // A cover on the cell, as board construction gives it.
    GrassSquare& Cover(int col, int row, Grass grass) {
        Square&         square = At(col, row);
        fe::GameObject& child = Scene().CreateObject("grass");
        child.transform().SetParent(&square.transform());
        GrassSquare& cover = child.AddComponent<GrassSquare>();
        cover._grass = grass;
        cover.square = square;
        square.grassSquare = cover;
        return cover;
    }

    // The swap that made the last move: piece at dragged moved along direction, partner at switched.
    void Drag(Place dragged, Place switched, fe::Vector2 direction) {
        Item* piece = PieceAt(dragged.first, dragged.second);
        piece->moveDirection = direction;
        level.lastDraggedItem = piece;
        level.lastSwitchedItem = PieceAt(switched.first, switched.second);
    }

    std::vector<std::vector<fe::Ref<Item>>> RunCombine() { return level.combineManager->GetCombine(); }

    static std::set<Place> Places(const std::vector<fe::Ref<Item>>& pieces) {
        std::set<Place> out;
        for (const fe::Ref<Item>& piece : pieces)
            if (piece && piece->square) out.emplace(piece->square->col, piece->square->row);
        return out;
    }

    // The member of a group that will become its special; none when the group makes none.
    static const Item* Special(const std::vector<fe::Ref<Item>>& group) {
        for (const fe::Ref<Item>& piece : group)
            if (piece && piece->nextType != ItemsTypes::NONE) return piece.get();
        return nullptr;
    }

    fe::Harness     harness;
    LevelManager&   level;
    fe::GameObject& field;
    fe::Template    itemTemplate;

  private:
    static void Draw(Item& piece, const char c, const int chequer) {
        const auto kind = [&piece](ItemsTypes type) {
            piece.currentType = piece.debugType = type;
            piece.COLOR = piece.InstanceColor();
        };
        piece.nextType = ItemsTypes::NONE;
        piece.currentType = piece.debugType = ItemsTypes::NONE;
        if (c >= 'a' && c <= 'd') piece.COLOR = c - 'a';
        if (c == '.') piece.COLOR = chequer % 2 == 0 ? 4 : 5;
        if (c == 'B') kind(ItemsTypes::BOMB);
        if (c == 'I') kind(ItemsTypes::INGREDIENT_01);
        if (c == 'J') kind(ItemsTypes::INGREDIENT_02);
    }
};

}  // namespace game::testing
