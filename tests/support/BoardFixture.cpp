// The board fixture of the game's tests: making the board of each kind, and its lookups and moves.
#include "support/BoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "board/AI.h"
#include "board/BoardServices.h"
#include "board/CombineManager.h"
#include "board/GrassSquare.h"
#include "board/OnChooseItem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundSetup.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneData.h"
#include "scenes/Scenes.h"

namespace game::testing {
namespace {

constexpr float kPieceScale = 0.6f;
constexpr float kPieceNearer = 0.2f;  // pieces stand this much nearer the viewer than their square
// The most frames a board may take to reach play or to finish its first fill before the wait
// counts as failed.
constexpr int   kFillFrames = 600;

// A piece from the controller's piece template on the square, as the first fill makes it.
Item& MakePieceOn(LevelManager& level, Square& square, const ItemsTypes kind) {
    fe::GameObject& go = fe::InstantiateLocal(level.itemPrefab, level.GameField->transform());
    // The piece hangs under GameField, as the bare board's squares do, so the square's local
    // position can be copied. A square at z 0 gets its piece at z -0.2.
    go.transform().localPosition = square.transform().localPosition + fe::Vector3{0, 0, -kPieceNearer};
    go.transform().localScale = {kPieceScale, kPieceScale, 0};
    Item& piece = *go.GetComponent<Item>();
    // The link goes both ways, here and through square.item below. Lookups go from square to
    // piece, Places goes from piece to square, and ExpectSettledFull checks that the two agree.
    piece.square = square;
    piece.currentType = piece.debugType = kind;
    square.item = piece;
    return piece;
}

void AddMainCamera(fe::Scene& scene) {
    fe::GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<fe::Camera>();
}

// The Playing board's stage: plain cells, the top row making plain pieces so a cleared line is refilled.
std::string PlainPlayingStage(const BoardOptions& options) {
    std::map<Place, std::string> generators;
    // Only row 0 gets an entry: with four columns the keys are (0,0) to (3,0).
    for (int col = 0; col < options.cols; ++col) generators[{col, 0}] = Cell(1, 0, 0, 1);
    return StageText(options.cols, options.rows, generators, {.limit = options.limit});
}

}  // namespace

BoardOptions CellGrid(const int cols, const int rows, std::vector<int> colors) {
    return {.kind = BoardKind::Cells, .cols = cols, .rows = rows, .colors = std::move(colors)};
}

BoardOptions DrawnGrid(std::vector<std::string> grid) {
    // A drawn board takes its size from the grid, so cols and rows stay at their defaults and are
    // not read.
    return {.kind = BoardKind::Drawn, .grid = std::move(grid)};
}

BoardOptions InPlay(std::string limit, const int cols, const int rows) {
    return {.kind = BoardKind::Playing, .cols = cols, .rows = rows, .limit = std::move(limit)};
}

BoardOptions PlayingStage(std::string stageText) {
    // The text replaces the plain stage altogether, so cols, rows and limit have no effect on this
    // board.
    return {.kind = BoardKind::Playing, .stage = std::move(stageText)};
}

// ---- making the board ------------------------------------------------------------------------------

Board::Board(BoardOptions options) : harness(fe::Harness::Options{options.seed, {}}), level(Make(options)) {
    // Make has already run in the initialiser list, so the scene's objects exist here. The hint
    // object is removed before the frames stepped below, so it cannot deal the board again during
    // them.
    if (!options.hints)
        if (AI* hints = Scene().FindObjectOfType<AI>()) fe::DestroyImmediate(hints->gameObject());
    switch (options.kind) {
        case BoardKind::Scene:
            if (options.sound) {
                AddMainCamera(Scene());
                BuildSoundObject(Scene());
            }
            break;
        case BoardKind::Cells:
            // The callback appends to this board's own popups, which is initialised after level
            // and so exists by the time this body runs.
            BoardServices::Current().PopupScore.Set(fe::Owner::None(),
                                                    [this](int value, fe::Vector3 position, int color) {
                                                        popups.push_back({value, position, color});
                                                    });
            break;
        case BoardKind::Drawn:
            harness.Step();  // the pieces start and draw a colour; the grid's kinds and colours follow
            Paint(options.grid);
            break;
        case BoardKind::Playing:
            // Play starts when the board's fly-in ends.
            EXPECT_TRUE(
                harness.RunUntil([this] { return level.GameStatus == GameState::Playing; }, kFillFrames));
            harness.Step(2);
            // Returning here skips the ClearCapture at the end, so messages from the scene's
            // loading stay readable. Every other board starts its test with an empty capture.
            if (options.keepLog) return;
            break;
    }
    fe::Log::ClearCapture();
}

Board::~Board() {
    // The time scale is global and outlives the board. A test that ends in the middle of a falling
    // cycle would otherwise leave it raised for whatever runs next.
    fe::Time::SetTimeScale(1);
}

// Runs while level is being initialised, so it may use harness, which is declared before level,
// but not popups, which is declared after it.
LevelManager& Board::Make(const BoardOptions& options) {
    // A falling cycle raises the time scale while it waits; every board starts from 1.
    fe::Time::SetTimeScale(1);
    switch (options.kind) {
        case BoardKind::Scene:
            return GameScene::BuildBoard(Scene());
        case BoardKind::Playing: {
            const std::string path = (harness.dataDir() / "stage_swap.txt").string();
            // The stream is a temporary that closes at the end of this statement, so the whole
            // text is on disk before RegisterScenes is given the path. Binary mode keeps the line
            // ends as they are.
            std::ofstream(path, std::ios::binary)
                << (options.stage.empty() ? PlainPlayingStage(options) : options.stage);
            std::string refused;
            // The callback only stores the reason. Comparing it with an empty string after the
            // load makes a failing test print why the stage was refused.
            RegisterScenes(path, [&refused](const std::string& why) { refused = why; });
            fe::SceneManager::LoadSceneNow("game");
            EXPECT_EQ(refused, "");
            return *LevelManager::THIS();
        }
        case BoardKind::Cells:
        case BoardKind::Drawn:
            break;
    }
    return MakeBare(options);
}

// Puts the controller together by hand for the Cells and Drawn kinds. The template and the sizes
// are set first because the loop at the end reads them to lay out the squares and, on a drawn
// board, their pieces.
LevelManager& Board::MakeBare(const BoardOptions& options) {
    const bool      drawn = options.kind == BoardKind::Drawn;
    LevelManager&   made = Scene().CreateObject("Level").AddComponent<LevelManager>();
    fe::GameObject& field = Scene().CreateObject("GameField");
    // Registers this controller as the current one, so code that goes through THIS() reaches it
    // and not one from an earlier board.
    LevelManager::THIS() = fe::Ref<LevelManager>(made);
    made.GameField = field;
    if (drawn) {
        made.itemPrefab = GameSceneData::ItemTemplate();
        made.maxRows = static_cast<int>(options.grid.size());
        // The first row sets the width, and the loop below reads that many characters from every
        // row, so no row may be shorter. {"ab#", "a.b"} makes 2 rows and 3 columns.
        made.maxCols = options.grid.empty() ? 0 : static_cast<int>(options.grid[0].size());
        // Covers all that Paint can draw: 'a' to 'd' are colours 0 to 3 and the fillers are 4 and
        // 5.
        made.color_list = {0, 1, 2, 3, 4, 5};
        made.colorLimit = 6;
        // RunCombine calls through this manager.
        made.CreateCombineManager();
    } else {
        made.itemPrefab = GameSceneData::ItemTemplate(GameSceneData::MakeItemSprites());
        made.maxCols = options.cols;
        made.maxRows = options.rows;
        // The limit follows the list, so the default {2, 0, 5, 3} gives 4.
        made.colorLimit = static_cast<int>(options.colors.size());
        made.color_list = options.colors;
        GameSceneData::RegisterResources();
        AddMainCamera(Scene());
        BuildSoundObject(Scene());
    }

    const fe::Template squareTemplate = GameSceneData::SquareTemplate();
    // The array is row by row with the index col + row * maxCols: on a board 9 wide, column 2 of
    // row 1 is entry 11. It has its full size before the loop assigns by index.
    made.squaresArray.resize(static_cast<std::size_t>(made.maxCols * made.maxRows));
    for (int row = 0; row < made.maxRows; ++row)
        for (int col = 0; col < made.maxCols; ++col) {
            fe::GameObject& go = fe::InstantiateLocal(squareTemplate, field.transform());
            // Cells are 1.2 apart and y falls as the row grows, so row 0 is on top: column 2 of
            // row 1 lies at (2.4, -1.2).
            go.transform().localPosition = {1.2f * static_cast<float>(col), -1.2f * static_cast<float>(row),
                                            0};
            Square& square = *go.GetComponent<Square>();
            square.col = col;
            square.row = row;
            // A Cells board has no drawing, so every cell counts as '.', which makes it EMPTY. The
            // check on drawn further down keeps it without pieces.
            const char c =
                drawn ? options.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] : '.';
            // Only '#' makes a hole. A ' ' is a normal cell that merely starts without a piece.
            square.type = c == '#' ? SquareTypes::NONE : SquareTypes::EMPTY;
            made.squaresArray[static_cast<std::size_t>(col + row * made.maxCols)] = square;
            // Every piece begins plain, whatever its character. The constructor steps one frame
            // and then has Paint set the kind and colour.
            if (drawn && c != '#' && c != ' ') MakePieceOn(made, square, ItemsTypes::NONE);
        }
    return made;
}

fe::Scene& Board::Scene() {
    return fe::SceneManager::GetActiveScene();
}

// ---- a stage text on the Scene board ---------------------------------------------------------------

bool Board::Build(const std::string& text) {
    level.ProcessGameDataFromString(text);
    // A text that did not load stops here, before any squares are generated from it.
    if (!level.levelLoaded) return false;
    level.GameStatus = GameState::WaitForPopup;
    level.GenerateLevel();
    level.GenerateOutline();
    return true;
}

bool Board::Open(const std::string& text) {
    return GameScene::OpenStage(level, text);
}

bool Board::Fill(const std::string& text) {
    if (!Build(text)) return false;
    // Starts the first deal on the squares Build has just made. The deal needs frames to finish,
    // hence the wait that follows.
    level.ReGenLevel();
    return RunUntilFilled();
}

bool Board::RunUntilFilled() {
    // The drag block is the sign that pieces are still on their way. The result is false if it is
    // still set after kFillFrames.
    return harness.RunUntil([this] { return !level.dragBlocked; }, kFillFrames);
}

bool Board::OpenStill(const std::string& text) {
    if (!Fill(text)) return false;
    // The squares still move after the fill, so positions read from them, as Centre and Touch do,
    // would shift until the fly-in has ended.
    harness.RunFor(kFlyIn);
    return true;
}

bool Board::OpenFixture(const std::string& name) {
    if (!OpenStill(ReadFixture(name))) return false;
    // The state is set directly, without waiting for the game's own flow to reach play.
    level.GameStatus = GameState::Playing;
    return true;
}

// ---- cells and pieces ------------------------------------------------------------------------------

Square& Board::At(const int col, const int row) const {
    // PieceAt, TakePiece, Cover and the position lookups all come through here, so a place without
    // a square is reported with its column and row.
    Square* square = level.GetSquare(col, row, false);
    EXPECT_NE(square, nullptr) << col << "," << row;
    return *square;
}

Item* Board::PieceAt(const int col, const int row) const {
    return At(col, row).item.get();
}

Item& Board::MakePiece(Square& square, const ItemsTypes kind) {
    return MakePieceOn(level, square, kind);
}

void Board::TakePiece(const int col, const int row) {
    Square& square = At(col, row);
    if (Item* piece = square.item.get()) {
        // The link is cleared before the object is destroyed, so PieceAt gives null as soon as
        // this returns. A cell that is already empty is left alone.
        square.item.reset();
        fe::Destroy(piece->gameObject());
    }
}

GrassSquare& Board::Cover(const int col, const int row, const Grass grass) {
    Square&         square = At(col, row);
    fe::GameObject& child = Scene().CreateObject("grass");
    // As a child of the square, the cover moves along with it. The two are also linked both ways
    // below, like a square and its piece.
    child.transform().SetParent(&square.transform());
    GrassSquare& cover = child.AddComponent<GrassSquare>();
    cover._grass = grass;
    cover.square = square;
    square.grassSquare = cover;
    return cover;
}

void Board::Paint(const std::vector<std::string>& grid) {
    for (int row = 0; row < static_cast<int>(grid.size()); ++row)
        for (int col = 0; col < static_cast<int>(grid[static_cast<std::size_t>(row)].size()); ++col) {
            const char c = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            // These characters never had a piece made for them. For any other one, a missing piece
            // is a failure and not something to skip.
            if (c == ' ' || c == '#') continue;
            Item* piece = PieceAt(col, row);
            if (!piece) {
                ADD_FAILURE() << "no piece to paint at " << col << "," << row;
                continue;
            }
            // Clears what an earlier painting or the piece's start left behind, so a grid can be
            // painted over another. The kinds are applied again further down.
            piece->currentType = piece->debugType = piece->nextType = ItemsTypes::NONE;
            piece->destroying = c == 'x';
            // Fillers alternate by col + row: (2,1) sums to 3 and gets 5, while its neighbour
            // (3,1) gets 4. Adjacent fillers therefore always differ. 'B', 'I' and 'J' pass
            // through here too, but kind then replaces their colour.
            piece->COLOR = c >= 'a' && c <= 'd' ? c - 'a' : c == 'x' ? 0 : (col + row) % 2 == 0 ? 4 : 5;
            const auto kind = [piece](ItemsTypes type) {
                // The type is set before InstanceColor is called, since that call takes no
                // argument and has only the piece itself to go by.
                piece->currentType = piece->debugType = type;
                piece->COLOR = piece->InstanceColor();
            };
            if (c == 'B') kind(ItemsTypes::BOMB);
            if (c == 'I') kind(ItemsTypes::INGREDIENT_01);
            if (c == 'J') kind(ItemsTypes::INGREDIENT_02);
        }
}

void Board::PaintColours(const std::vector<std::string>& rows) {
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        for (int col = 0; col < static_cast<int>(rows[static_cast<std::size_t>(row)].size()); ++col) {
            const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            // Any other character leaves the piece alone, and a digit over an empty cell is passed
            // over without a failure, unlike in Paint. The kind does not change.
            if (c >= '0' && c <= '5')
                if (Item* piece = PieceAt(col, row)) piece->SetColor(c - '0');
        }
}

void Board::PlacePieces(const std::vector<std::string>& rows) {
    struct KindCode {
        char       c;
        ItemsTypes kind;
    };
    static constexpr KindCode kKinds[] = {
        {'V', ItemsTypes::VERTICAL_STRIPPED},
        {'H', ItemsTypes::HORIZONTAL_STRIPPED},
        {'P', ItemsTypes::PACKAGE},
        {'M', ItemsTypes::MARMALADE},
        {'B', ItemsTypes::BOMB},
        {'R', ItemsTypes::ROBOT},
        {'F', ItemsTypes::INFLUENZA},
        {'I', ItemsTypes::INGREDIENT_01},
        {'J', ItemsTypes::INGREDIENT_02},
    };
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        std::istringstream tokens(rows[static_cast<std::size_t>(row)]);
        std::string        token;
        // Columns count tokens, not characters: in "V2 . 3" the 3 belongs to column 2. The step
        // sits in the loop header so that '.' and '-' still use up their column.
        for (int col = 0; tokens >> token; ++col) {
            if (token == ".") continue;
            if (token == "-") {
                TakePiece(col, row);
                continue;
            }
            // Tokens change pieces that are already there and make no new ones, so a cell emptied
            // by '-' needs MakePiece before it can be given a token again.
            Item* piece = PieceAt(col, row);
            if (!piece) {
                ADD_FAILURE() << "no piece to place at " << col << "," << row;
                continue;
            }
            const char       head = token[0];
            const auto*      kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                                 [head](const KindCode& k) { return k.c == head; });
            // A head that is not in the table, such as a digit, means a plain piece.
            const ItemsTypes type = kind == std::end(kKinds) ? ItemsTypes::NONE : kind->kind;
            piece->currentType = piece->debugType = type;
            piece->nextType = ItemsTypes::NONE;
            // The last character carries the colour: "V2" is kind V with colour 2, and in "3" the
            // one character serves as both head and colour. "B" ends in no digit, so SetColor is
            // not called.
            const char colour = token.back();
            if (colour >= '0' && colour <= '5') piece->SetColor(colour - '0');
            // Comes after SetColor, so for the kinds that hold an instance colour it overrides any
            // digit in the token.
            if (Item::HoldsInstanceColor(type)) piece->COLOR = piece->InstanceColor();
        }
    }
}

// ---- what the board shows --------------------------------------------------------------------------

std::string Board::SpriteOf(const fe::GameObject& go) {
    const fe::SpriteRenderer* spr = go.GetComponent<fe::SpriteRenderer>();
    return spr ? spr->sprite.name : std::string();
}

std::string Board::SpriteOf(const Item& piece) {
    // The empty string stands for a piece without a renderer, so a test can compare names without
    // checking for one first.
    return piece.SprRenderer ? piece.SprRenderer->sprite.name : std::string();
}

bool Board::SpriteShown(const Item& piece) {
    return piece.SprRenderer && piece.SprRenderer->enabled();
}

std::vector<std::string> Board::Layers(const Square& square) {
    std::vector<std::string> out;
    for (const fe::Ref<fe::GameObject>& layer : square.block)
        out.push_back(layer ? (layer->activeSelf() ? "" : "-") + SpriteOf(*layer) : "gone");
    return out;
}

// One string per row with the top row first, so board[row][col] is a cell. PlainMatches takes this
// form.
std::vector<std::string> Board::Snapshot() const {
    std::vector<std::string> out;
    for (int row = 0; row < level.maxRows; ++row) {
        std::string line;
        for (int col = 0; col < level.maxCols; ++col) line += CharOf(PieceAt(col, row));
        out.push_back(line);
    }
    return out;
}

char Board::CharOf(const Item* piece) {
    if (!piece) return '.';
    struct KindChar {
        ItemsTypes kind;
        char       c;
    };
    static constexpr KindChar kKinds[] = {
        {ItemsTypes::PACKAGE, 'P'},
        {ItemsTypes::VERTICAL_STRIPPED, 'V'},
        {ItemsTypes::HORIZONTAL_STRIPPED, 'H'},
        {ItemsTypes::BOMB, 'B'},
        {ItemsTypes::MARMALADE, 'M'},
        {ItemsTypes::INGREDIENT_01, 'I'},
        {ItemsTypes::INGREDIENT_02, 'J'},
        {ItemsTypes::ROBOT, 'R'},
        {ItemsTypes::INFLUENZA, 'F'},
        {ItemsTypes::OLD, 'O'},
    };
    if (piece->currentType == ItemsTypes::NONE)
        return piece->COLOR >= 0 && piece->COLOR <= 5 ? static_cast<char>('0' + piece->COLOR) : '*';
    for (const KindChar& k : kKinds)
        if (k.kind == piece->currentType) return k.c;
    // A kind the table does not list shows up as '?', so it cannot pass for an empty cell or a
    // plain piece.
    return '?';
}

int Board::PlainMatches(const std::vector<std::string>& board) {
    // Gives 0, not the character '0', for places off the board and for anything but a plain piece,
    // so the checks below can look past the edges.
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
            // Without this, non-plain cells would match one another, since all of them read as 0.
            if (!c) continue;
            // Each match is counted from its left or top cell, so longer runs count more than
            // once: "1111" gives 2, from columns 0 and 1. A single 2 x 2 block counts once, from
            // its top left cell.
            if (plain(col + 1, row) == c && plain(col + 2, row) == c) ++found;
            if (plain(col, row + 1) == c && plain(col, row + 2) == c) ++found;
            if (plain(col + 1, row) == c && plain(col, row + 1) == c && plain(col + 1, row + 1) == c) ++found;
        }
    return found;
}

std::vector<std::string> Board::Sounds() {
    std::vector<std::string> out;
    for (const fe::PlayRecord& played : fe::AudioMixer::Current().played()) out.push_back(played.clip);
    return out;
}

int Board::WrongMatchSounds() {
    return fe::AudioMixer::Current().CountPlayed("wrongMatch");
}

// ---- matches ---------------------------------------------------------------------------------------

void Board::Drag(const Place dragged, const Place switched, const fe::Vector2 direction) {
    Item* piece = PieceAt(dragged.first, dragged.second);
    // Nothing moves on the board. This only records the swap for a later RunCombine or cycle to
    // read. The dragged place must hold a piece, while the switched one may be empty and is then
    // recorded as null.
    piece->moveDirection = direction;
    level.lastDraggedItem = piece;
    level.lastSwitchedItem = PieceAt(switched.first, switched.second);
}

std::vector<std::vector<fe::Ref<Item>>> Board::RunCombine() {
    return level.combineManager->GetCombine();
}

std::set<Place> Board::Places(const std::vector<fe::Ref<Item>>& pieces) {
    std::set<Place> out;
    // Dead references and pieces that have left their square are skipped, and a place named twice
    // is kept once, so the set can be smaller than the list.
    for (const fe::Ref<Item>& piece : pieces)
        if (piece && piece->square) out.emplace(piece->square->col, piece->square->row);
    return out;
}

std::set<Place> Board::Places(const std::vector<Item*>& pieces) {
    std::set<Place> out;
    for (const Item* piece : pieces)
        if (piece && piece->square) out.emplace(piece->square->col, piece->square->row);
    return out;
}

const Item* Board::Special(const std::vector<fe::Ref<Item>>& group) {
    for (const fe::Ref<Item>& piece : group)
        if (piece && piece->nextType != ItemsTypes::NONE) return piece.get();
    return nullptr;
}

// ---- a move's falling cycle ------------------------------------------------------------------------

void Board::StartCycle() {
    // RunUntilFilled and Settle wait for this flag to clear, so it is set before the cycle begins.
    level.dragBlocked = true;
    level.FindMatches();
}

bool Board::RunCycle(const int maxFrames) {
    // Read before the cycle starts, so only a run that finishes after this point ends the wait,
    // not one counted earlier.
    const int before = level.fallingRunsFinished;
    StartCycle();
    return harness.RunUntil([&] { return level.fallingRunsFinished > before; }, maxFrames);
}

void Board::ExpectSettledFull() const {
    for (int row = 0; row < level.maxRows; ++row)
        for (int col = 0; col < level.maxCols; ++col) {
            // Adds the cell to every failure message below, as the checks themselves do not name
            // it.
            SCOPED_TRACE(std::to_string(col) + "," + std::to_string(row));
            const Square& square = At(col, row);
            if (!square.accessible) continue;
            const Item* piece = square.item.get();
            // An ASSERT, since the checks after it dereference the piece. It ends the whole
            // method, so the cells that follow are not looked at.
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->square.get(), &square);
            EXPECT_FALSE(piece->falling);
            EXPECT_TRUE(piece->falling_path.empty());
            const fe::Vector3 at = piece->transform().position();
            const fe::Vector3 rest = square.transform().position();
            // Only x and y are compared, because pieces stand nearer the viewer than their square
            // and so differ in z. The tolerance absorbs the rounding of float positions.
            EXPECT_NEAR(at.x, rest.x, 1e-4);
            EXPECT_NEAR(at.y, rest.y, 1e-4);
        }
    // Pieces at rest are not enough: the controller must also report the match as finished and
    // have released the move lock.
    EXPECT_TRUE(level.FinishMatch());
    EXPECT_FALSE(level.dragBlocked);
}

// ---- swap input ------------------------------------------------------------------------------------

OnChooseItem& Board::Chooser() const {
    return *level.chooseSystem_Item->GetComponent<OnChooseItem>();
}

fe::Vector3 Board::Centre(const int col, const int row) const {
    // A world position read at the time of the call, so it is good for input only while the board
    // stands still.
    return At(col, row).transform().position();
}

fe::Vector3 Board::Touch(const int col, const int row, const fe::Vector2 offset) const {
    const fe::Vector3 c = Centre(col, row);
    // The offset is added in world units without scaling, and z is set to 0 whatever the depth of
    // the square.
    return {c.x + offset.x, c.y + offset.y, 0};
}

fe::Vector2 Board::Screen(const int col, const int row) const {
    const fe::Vector3 p = fe::Camera::main()->WorldToScreenPoint(Centre(col, row));
    return {p.x, p.y};
}

bool Board::Settle() {
    // One frame runs first so that input given just before can take effect. Otherwise a lock that
    // is not yet set would look like a board that has already settled.
    harness.Step(1);
    return harness.RunUntil([this] { return !level.dragBlocked; }, 300);
}

}  // namespace game::testing
