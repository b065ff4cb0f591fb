// The board fixture of the game's tests: one headless App with a stage controller and its cells, made
// the way the options say — the game scene's board for a stage text, a bare grid of cells, a grid
// drawn in characters, or the game scene in play — and the board's common lookups and moves.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/BoardTypes.h"
#include "board/CombineManager.h"
#include "board/GrassSquare.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/OnChooseItem.h"
#include "board/Square.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundSetup.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneData.h"
#include "support/StageTexts.h"

// What a board test reads besides the fixture comes with it: the board's classes, the scene's data,
// the engine's objects, renderers, log and mixer.
namespace game::testing {

enum class BoardKind {
    // The game scene's board objects and templates (GameScene::BuildBoard); the stage text comes
    // later through Build, Open or Fill.
    Scene,
    // A bare stage controller over cols x rows EMPTY cells of the scene's cell template, with the
    // scene's piece looks and resources, a main camera, the sound service and the score popups
    // recorded in popups. Pieces come from MakePiece.
    Cells,
    // A bare stage controller over a grid drawn in characters (see Paint; '#' is a hole, ' ' a cell
    // without a piece), colours 0 to 5 and the match recogniser; the pieces have started and carry
    // the drawn colours and kinds.
    Drawn,
    // The game scene opened as `ferrumo --stage-file` opens it (its scenes registered, the placeholder
    // art installed), on the stage text given (by default cols x rows plain cells whose top row makes
    // plain pieces), run until play starts: the stage prepared, its board built, its fly-in over.
    Playing,
};

struct BoardOptions {
    BoardKind                kind = BoardKind::Scene;
    std::uint64_t            seed = 1;
    bool                     sound = false;  // Scene: a main camera and the sound service too
    int                      cols = 9;       // Cells and Playing
    int                      rows = 9;
    std::vector<int>         colors = {2, 0, 5, 3};  // Cells: the stage's colours
    std::vector<std::string> grid = {};              // Drawn
    std::string              limit = "0/20";         // Playing: twenty moves; "1/60" is sixty seconds
    std::string              stage = {};             // Playing: the stage text, in place of the plain one
    bool                     keepLog = false;        // Playing: the log kept from the scene's start
    // Scene and Playing: the hint script looks for moves in play and deals a board without one again.
    // Off, a board in play stays as the test leaves it.
    bool hints = false;
};

BoardOptions CellGrid(int cols = 9, int rows = 9, std::vector<int> colors = {2, 0, 5, 3});
BoardOptions DrawnGrid(std::vector<std::string> grid);
BoardOptions InPlay(std::string limit = "0/20", int cols = 4, int rows = 3);
BoardOptions PlayingStage(std::string stageText);

// A score popup a Cells board recorded.
struct Popup {
    int         value;
    fe::Vector3 position;
    int         color;
};

class Board {
  public:
    explicit Board(BoardOptions options = {});
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    static fe::Scene& Scene();

    // ---- a stage text on the Scene board -----------------------------------------------------------
    // The squares and outline of the text, as the game flow builds them before the first fill.
    bool Build(const std::string& text);
    // The same with the cell links set, as a stage opens without its first fill (GameScene::OpenStage).
    bool Open(const std::string& text);
    // Built and dealt by the first fill, run until play may start.
    bool Fill(const std::string& text);
    bool RunUntilFilled();
    // Filled, and the board's fly-in over, so the squares stand still.
    bool OpenStill(const std::string& text);
    // The same for a fixture file, and the state Playing.
    bool                    OpenFixture(const std::string& name);
    static constexpr double kFlyIn = 1.5;

    // ---- cells and pieces --------------------------------------------------------------------------
    Square& At(int col, int row) const;
    Item*   PieceAt(int col, int row) const;
    // A piece standing on the square, as the first fill makes it; it starts (draws its colour) on the
    // next frame.
    Item& MakePiece(Square& square, ItemsTypes kind = ItemsTypes::NONE);
    // Takes the piece off its square at once, as a clearing does.
    void TakePiece(int col, int row);
    // A cover on the cell, as board construction gives it.
    GrassSquare& Cover(int col, int row, Grass grass);

    // Gives the pieces the drawn colours and kinds, row by row:
    //   'a'..'d'  a plain piece of colour 0..3   '.' a filler: colours 4 and 5 in a chequer, so
    //             fillers never match            'x' a piece being cleared, colour 0
    //   'B'       a colour bomb                  'I' / 'J' an ingredient of kind 1 / 2
    //   ' ', '#'  no piece
    void Paint(const std::vector<std::string>& grid);
    // Colours by row, one digit per column; '.' leaves the piece as it is.
    void PaintColours(const std::vector<std::string>& rows);
    // Pieces by row, one token per column separated by spaces: a digit is a plain piece of that
    // colour; 'V', 'H', 'P' or 'M' and a digit a stripe (vertical, horizontal), package or marmalade
    // of that colour; 'B' a colour bomb, 'R' a robot, 'F' an infected piece, 'I'/'J' an ingredient
    // of kind 1/2; '-' takes the piece away; '.' leaves it as it is.
    void PlacePieces(const std::vector<std::string>& rows);

    // ---- what the board shows ----------------------------------------------------------------------
    static std::string SpriteOf(const fe::GameObject& go);  // of its own SpriteRenderer
    static std::string SpriteOf(const Item& piece);
    static bool        SpriteShown(const Item& piece);
    // The sprite names of the square's layers, bottom first, with "-" before a hidden one.
    static std::vector<std::string> Layers(const Square& square);
    // The board as characters: a colour number for a plain piece, a letter for a kind ('P' package,
    // 'V'/'H' stripes, 'B' bomb, 'M' marmalade, 'I'/'J' ingredients, 'R' robot, 'F' influenza,
    // 'O' old), '*' for a plain piece frozen under ice, '.' for no piece.
    std::vector<std::string> Snapshot() const;
    static char              CharOf(const Item* piece);
    // Runs of three and 2 x 2 blocks of plain pieces of one colour, counted on a snapshot.
    static int PlainMatches(const std::vector<std::string>& board);
    // The sound effects played so far, by clip.
    static std::vector<std::string> Sounds();
    static int                      WrongMatchSounds();

    // ---- matches -----------------------------------------------------------------------------------
    // The swap that made the last move: piece at dragged moved along direction, partner at switched.
    void                                    Drag(Place dragged, Place switched, fe::Vector2 direction);
    std::vector<std::vector<fe::Ref<Item>>> RunCombine();
    static std::set<Place>                  Places(const std::vector<fe::Ref<Item>>& pieces);
    static std::set<Place>                  Places(const std::vector<Item*>& pieces);
    // The member of a group that will become its special; none when the group makes none.
    static const Item* Special(const std::vector<fe::Ref<Item>>& group);

    // ---- a move's falling cycle --------------------------------------------------------------------
    // As a kept swap does: the drag block set, then the cycle.
    void StartCycle();
    // True when the cycle ended within maxFrames.
    bool RunCycle(int maxFrames = 3000);
    // Every square that takes a piece holds one that stands still on it and points back at it.
    void ExpectSettledFull() const;

    // ---- swap input (Playing) ----------------------------------------------------------------------
    OnChooseItem& Chooser() const;
    fe::Vector3   Centre(int col, int row) const;
    // The world point at offset (scene units, as the drag rule reads them) from the centre of cell
    // (col, row); the board's own scale plays no part.
    fe::Vector3 Touch(int col, int row, fe::Vector2 offset) const;
    fe::Vector2 Screen(int col, int row) const;
    // Runs until the move lock is released.
    bool Settle();

    fe::Harness        harness;
    LevelManager&      level;
    std::vector<Popup> popups;  // Cells

  private:
    LevelManager& Make(const BoardOptions& options);
    LevelManager& MakeBare(const BoardOptions& options);
};

}  // namespace game::testing
