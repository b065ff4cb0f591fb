// A small board for the cell and piece suites: a stage controller with its colours, a grid of
// cells built from the scene's cell template, pieces from the scene's piece template, the sound
// service, and the piece services pointed at recorders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundSetup.h"
#include "scenes/GameSceneData.h"

namespace game::testing {

// Sets up a small board by hand, without a stage text. The constructor makes the stage controller,
// writes its size, colours and piece template straight into it, and creates one empty square per
// cell under a shared field object. The board starts without pieces: a test calls MakePiece for
// the cells it needs, then steps the harness so the piece can start. Score popups requested
// meanwhile land in the popups list, and Sounds reads the mixer's own play record.
struct Popup {
    int         value;
    fe::Vector3 position;
    int         color;
};

class CellsBoard {
  public:
    explicit CellsBoard(int cols = 9, int rows = 9, std::vector<int> colors = {2, 0, 5, 3})
        : level(Scene().CreateObject("Level").AddComponent<LevelManager>()),
          field(Scene().CreateObject("GameField")),
          looks(GameSceneData::MakeItemSprites()),
          itemTemplate(GameSceneData::ItemTemplate(looks)) {
        LevelManager::THIS() = fe::Ref<LevelManager>(level);
        level.GameField = field;
        level.maxCols = cols;
        level.maxRows = rows;
        // The count is read before the next line moves the list away; the other way round it would
        // be taken from a moved-from vector.
        level.colorLimit = static_cast<int>(colors.size());
        level.color_list = std::move(colors);
        level.itemPrefab = itemTemplate;
        GameSceneData::RegisterResources();
        fe::GameObject& camera = Scene().CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<fe::Camera>();
        BuildSoundObject(Scene());

        const fe::Template squareTemplate = GameSceneData::SquareTemplate();
        level.squaresArray.resize(static_cast<std::size_t>(cols * rows));
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                fe::GameObject& go = fe::InstantiateLocal(squareTemplate, field.transform());
                // Cells are 1.2 apart and rows run downwards, so column 2 of row 1 sits at (2.4,
                // -1.2).
                go.transform().localPosition = {1.2f * col, -1.2f * row, 0};
                Square& square = *go.GetComponent<Square>();
                square.col = col;
                square.row = row;
                square.type = SquareTypes::EMPTY;
                // The array is flat, row after row: on a board 9 wide, column 2 of row 1 is entry
                // 11.
                level.squaresArray[static_cast<std::size_t>(col + row * cols)] = square;
            }

        BoardServices::Current().PopupScore.Set(fe::Owner::None(),
                                                [this](int value, fe::Vector3 pos, int color) {
                                                    // The recorder holds this object's address, so the
                                                    // board has to stay in place while popups can still
                                                    // be requested.
                                                    popups.push_back({value, pos, color});
                                                });
        fe::Log::ClearCapture();
    }

    static fe::Scene& Scene() { return fe::SceneManager::GetActiveScene(); }

    // The result is dereferenced unchecked, so col and row must name a cell of the board.
    Square& At(int col, int row) const { return *level.GetSquare(col, row, false); }

    // A piece on the cell, as the first fill makes it: it starts (draws its colour) next frame.
    Item& MakePiece(Square& square) {
        fe::GameObject& go = fe::Instantiate(
            itemTemplate, square.transform().position() + fe::Vector3{0, 0, -0.2f}, {}, &field.transform());
        go.transform().localScale = {0.6f, 0.6f, 0};
        Item& piece = *go.GetComponent<Item>();
        // Square and piece point at each other, so both links are set together. The piece's
        // transform hangs under the field, not under the square.
        piece.square = square;
        square.item = piece;
        return piece;
    }

    static std::string SpriteOf(const Item& piece) { return piece.sprRenderer()->sprite.name; }

    // The sound effects played so far, by clip.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const fe::PlayRecord& played : fe::AudioMixer::Current().played()) out.push_back(played.clip);
        return out;
    }

    // Declared first so that it is built first: the initialisers below already create objects in
    // the active scene.
    fe::Harness                        harness;
    LevelManager&                      level;
    fe::GameObject&                    field;
    std::shared_ptr<const ItemSprites> looks;
    fe::Template                       itemTemplate;
    std::vector<Popup>                 popups;
};

}  // namespace game::testing
