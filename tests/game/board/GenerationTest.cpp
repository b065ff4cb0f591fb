// Generator squares: the special-kind rhythm of each generator kind and its figure, the ingredient
// rules, where new pieces queue up outside the board, the time bonus of timed stages, and the
// refusal of a square that is no generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/CreateSourceAnimation.h"
#include "engine/core/Transform.h"
#include "foundation/debug/DebugSettings.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::Cell;
using testing::StageText;

char KindChar(const Item* piece) {
    const char c = Board::CharOf(piece);
    return c >= '0' && c <= '5' ? '.' : c;
}

char FigureChar(const Square& generator) {
    const CreateSourceAnimation* figure = generator.source_animation.get();
    if (!figure) return '-';
    switch (figure->_CreateMechineCondition) {
        case CreateMechineCondition::Creatable:
            return 'C';
        case CreateMechineCondition::Uncreatable:
            return 'U';
        case CreateMechineCondition::WillFall:
            return 'W';
    }
    return '?';
}

// A move: the limit goes down by one, the generator's piece is taken and it makes a new one (or
// several), and the fall animation starts a new round.
Item* MakeOnGenerator(Board& board, Square& generator) {
    board.TakePiece(generator.col, generator.row);
    return generator.GenItem(generator, generator);
}

struct RhythmCase {
    CreateSource source;
    const char*  kinds;    // per move, the kind of its first piece; ' ' a move without a piece
    const char*  figures;  // per move, the figure after it: C, W, U; empty when there is no figure
    int          perMove = 1;
};

TEST(Generation, GeneratorKindsKeepTheirRhythmAndShowTheNextPiece) {
    const RhythmCase cases[] = {
        {CreateSource::PACKAGE_THIRD, "..P..P..P...", "CWCCWCCWUUUU"},
        {CreateSource::PACKAGE_THIRD, ". . P. .P", "C W CC WC"},  // moves without a piece do not count
        {CreateSource::PACKAGE_THIRD, "..P..P..P...", "CWCCWCCWUUUU", 3},  // nor do more pieces in one move
        {CreateSource::PACKAGE_ALWAYS, "PPPPPP", "WWWWWW"},
        {CreateSource::BOMB_TWICE, ".B.B.B.B.B..", "WCWCWCWCWUUU"},
        {CreateSource::MARMALADE_FOURTH, "...M...M....", "CCWCCCWUUUUU"},
        {CreateSource::VERTICAL_STRIPPED_ALWAYS, "VVV", "WWW"},
        {CreateSource::HORIZONTAL_STRIPPED_THIRD, "..H..H..H..", "CWCCWCCWUUU"},
        {CreateSource::ROBOT_TWICE, ".R.R", "WCWC"},
        {CreateSource::OLD_FOURTH, "...O", "CCWC"},
        {CreateSource::INFLUENZA_ALWAYS, "FFF", "UUU"},
        {CreateSource::INFLUENZA_TWICE, "...", "UUU"},
        {CreateSource::ADD_TIMER, "...", "UUU"},
        {CreateSource::OLD, "...", "UUU"},
        {CreateSource::EMPTY, "...", ""},
    };
    for (const RhythmCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.source));
        Board board;
        ASSERT_TRUE(board.Fill(StageText(1, 3, {{{0, 0}, Cell(1, 0, 0, static_cast<int>(c.source))}})));
        Square& generator = board.At(0, 0);
        ASSERT_TRUE(generator.can_gen_item);

        std::string kinds, figures;
        for (const char expected : std::string(c.kinds)) {
            --board.level.limit;
            if (expected == ' ') {
                kinds += ' ';
                figures += ' ';
                continue;
            }
            kinds += KindChar(MakeOnGenerator(board, generator));
            for (int more = 1; more < c.perMove; ++more)
                EXPECT_EQ(KindChar(MakeOnGenerator(board, generator)), '.') << "a second piece in one move";
            figures += FigureChar(generator);
            generator.gen_item_count_this_round = 0;
            board.harness.Step();
        }
        EXPECT_EQ(kinds, c.kinds);
        if (*c.figures) {
            EXPECT_EQ(figures, c.figures);
        } else {
            EXPECT_FALSE(generator.source_animation);
        }
        EXPECT_FALSE(fe::Log::Contains("ERROR : 錯誤的CreateSource內容"));
    }
}

struct IngredientCase {
    CreateSource source;
    bool         covered;  // under a solid block at the first fill, freed afterwards
    int          onBoard;  // an ingredient of this kind already on the board (0: none)
    int          goal1, goal2;
    char         first, second;  // the first and the next generated piece
};

TEST(Generation, IngredientGeneratorsFollowTheBoardTheGoalAndTheirTurn) {
    using S = CreateSource;
    const IngredientCase cases[] = {
        {S::INGREDIENT_01_AT_START_AND_AFTER, false, 0, 1, 0, 'I', 'I'},
        {S::INGREDIENT_01_AT_START_AND_AFTER, true, 0, 1, 0, 'I', 'I'},
        {S::INGREDIENT_01_AT_START_AND_AFTER, false, 1, 1, 0, '.', '.'},  // one is on the board
        {S::INGREDIENT_01_AT_START_AND_AFTER, false, 0, 0, 1, '.', '.'},  // the goal needs none
        {S::INGREDIENT_01_ONLY_START, true, 0, 1, 0, 'I', '.'},           // its first piece ever
        {S::INGREDIENT_01_ONLY_START, false, 0, 1, 0, '.', '.'},          // the first fill's piece counted
        {S::INGREDIENT_01_ONLY_AFTER, true, 0, 1, 0, '.', 'I'},
        {S::INGREDIENT_01_ONLY_AFTER, false, 0, 1, 0, 'I', 'I'},
        {S::INGREDIENT_02_AT_START_AND_AFTER, false, 1, 0, 1, 'J', 'J'},  // the other kind does not count
        {S::INGREDIENT_02_AT_START_AND_AFTER, false, 2, 0, 1, '.', '.'},
        {S::INGREDIENT_02_ONLY_START, true, 0, 0, 1, 'J', '.'},
        {S::INGREDIENT_02_ONLY_AFTER, true, 0, 0, 1, '.', 'J'},
        {S::INGREDIENT_02_ONLY_AFTER, false, 0, 0, 1, 'J', 'J'},
    };
    for (const IngredientCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.source) * 10 + (c.covered ? 1 : 0));
        Board                                 board;
        std::map<testing::Place, std::string> cells{
            {{0, 0}, Cell(1, c.covered ? 4 : 0, 0, static_cast<int>(c.source))}};
        if (c.onBoard) cells[{0, 2}] = Cell(1, 0, 0, 0, 0, c.onBoard == 1 ? 6 : 12);
        ASSERT_TRUE(board.Fill(StageText(1, 3, cells)));
        Square& generator = board.At(0, 0);
        EXPECT_EQ(generator.gen_item_count, c.covered ? 0 : 1);
        if (c.covered) {
            ASSERT_EQ(generator.item, nullptr);
            generator.type = SquareTypes::EMPTY;
            generator.PropertySwitch();
        }
        board.level.targetItems_1 = c.goal1;
        board.level.targetItems_2 = c.goal2;

        Item* first = MakeOnGenerator(board, generator);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(KindChar(first), c.first);
        if (c.first != '.') {
            EXPECT_EQ(first->debugType, first->currentType);
            EXPECT_EQ(Board::SpriteOf(*first), c.first == 'I' ? "ingredient_01" : "ingredient_02");
        }
        --board.level.limit;
        generator.gen_item_count_this_round = 0;
        EXPECT_EQ(KindChar(MakeOnGenerator(board, generator)), c.second);
    }
}

struct QueueCase {
    Direction   gravity;
    fe::Vector3 away;  // the way the pieces queue up from the generator
};

TEST(Generation, PiecesOfOneRoundQueueUpOutsideTheBoardAgainstTheGravity) {
    const QueueCase cases[] = {
        {Direction::DOWN, {0, 1, 0}},   {Direction::UP, {0, -1, 0}},  {Direction::LEFT, {1, 0, 0}},
        {Direction::RIGHT, {-1, 0, 0}}, {Direction::NONE, {0, 0, 0}},  // no outside: on the generator
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.gravity));
        Board board;
        ASSERT_TRUE(board.Fill(StageText(3, 3, {{{1, 1}, Cell(1, 0, static_cast<int>(c.gravity), 1)}})));
        Square&           generator = board.At(1, 1);
        const fe::Vector3 base = generator.transform().position() + fe::Vector3{0, 0, -0.2f};
        board.TakePiece(1, 1);
        for (int k = 1; k <= 3; ++k) {
            Item* piece = generator.GenItem(generator, generator);
            ASSERT_NE(piece, nullptr);
            const fe::Vector3 expected = base + c.away * (2.5f * static_cast<float>(k));
            const fe::Vector3 at = piece->transform().position();
            EXPECT_NEAR(at.x, expected.x, 1e-4f) << k;
            EXPECT_NEAR(at.y, expected.y, 1e-4f) << k;
            EXPECT_NEAR(at.z, expected.z, 1e-4f) << k;
            EXPECT_FALSE(Board::SpriteShown(*piece));
            EXPECT_TRUE(piece->justCreatedItem);
            EXPECT_EQ(piece->square.get(), &generator);
            EXPECT_EQ(generator.item.get(), piece);
            ASSERT_EQ(piece->falling_path.size(), 1u);
            EXPECT_EQ(piece->falling_path[0].get(), &generator);
            EXPECT_EQ(piece->gen_square.get(), &generator);
            EXPECT_EQ(piece->born_from_row, 1);
            EXPECT_EQ(piece->born_from_col, 1);
            EXPECT_EQ(piece->transform().parent(), &board.level.GameField->transform());
            generator.item.reset();  // the fall tracking has pulled it on
        }
        EXPECT_EQ(generator.gen_item_count_this_round, 3);
    }
}

TEST(Generation, OnlyGeneratorsMakePieces) {
    Board board;
    ASSERT_TRUE(board.Fill(StageText(2, 2)));
    Square& plain = board.At(1, 1);
    board.TakePiece(1, 1);
    fe::Log::ClearCapture();
    EXPECT_EQ(plain.GenItem(plain, plain), nullptr);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) (1,1) can NOT gen item!"));
    EXPECT_EQ(plain.item, nullptr);
    EXPECT_EQ(plain.gen_item_count, 1);  // the first fill's piece only
    EXPECT_EQ(plain.gen_item_count_this_round, 0);
}

TEST(Generation, AnUnknownGeneratorKindMakesPlainPieces) {
    Board board;
    ASSERT_TRUE(board.Fill(StageText(1, 2, {{{0, 0}, Cell(1, 0, 0, 1)}})));
    Square& generator = board.At(0, 0);
    generator.source = static_cast<CreateSource>(kCreateSourceCount + 3);
    Item* piece = MakeOnGenerator(board, generator);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->currentType, ItemsTypes::NONE);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) (0,0) CreateSource 46 is unknown, a plain piece made"));
}

TEST(Generation, FallLinesAreWrittenWhenTheirSwitchIsOn) {
    Board board;
    ASSERT_TRUE(board.Fill(StageText(1, 4, {{{0, 0}, Cell(1, 0, 0, 1)}})));
    Square& generator = board.At(0, 0);
    board.TakePiece(0, 3);
    board.At(0, 3).TrackNullItemInEnterSquares();
    board.At(0, 3).Track_enter_squares_Vertical();
    MakeOnGenerator(board, generator);
    EXPECT_TRUE(fe::Log::Captured().empty());

    DebugSettings::Current().fall = true;
    board.TakePiece(0, 3);
    board.At(0, 3).TrackNullItemInEnterSquares();
    board.At(0, 3).Track_enter_squares_Vertical();
    MakeOnGenerator(board, generator);
    DebugSettings::Current().fall = false;
    EXPECT_TRUE(fe::Log::Contains("我是：(3,0) 我即將：TrackNullItemInEnterSquares:{ (3,0),(2,0),}"));
    EXPECT_TRUE(fe::Log::Contains("CheckNeedToFall :: square(1,0) fall to square(3,0)"));
    EXPECT_TRUE(fe::Log::Contains("(0,0) will gen item to (0,0)"));
    EXPECT_TRUE(fe::Log::Contains("(0,0)GenItem() => gen_item_count_this_round:2,pos = ("));
}

TEST(Generation, EmptyOpenGeneratorsMakePiecesInAFallingPass) {
    Board board;
    // Two generators in the top row; the right one is under a solid block.
    ASSERT_TRUE(board.Fill(StageText(2, 3, {{{0, 0}, Cell(1, 0, 0, 1)}, {{1, 0}, Cell(1, 4, 0, 1)}})));
    EXPECT_FALSE(board.level.Falling_GenerateNewItems_only_at_source_square());
    board.TakePiece(0, 0);
    EXPECT_TRUE(board.level.Falling_GenerateNewItems_only_at_source_square());
    ASSERT_NE(board.PieceAt(0, 0), nullptr);
    EXPECT_TRUE(board.PieceAt(0, 0)->justCreatedItem);
    EXPECT_EQ(board.PieceAt(1, 0), nullptr);
    EXPECT_FALSE(board.level.Falling_GenerateNewItems_only_at_source_square());
}

// Makes pieces on generator one by one, the bonus flag set again before each; counts the pieces
// that carry the bonus mark.
int BonusPieces(Board& board, Square& generator, const int pieces, const bool setFlagEachTime) {
    int marked = 0;
    for (int i = 0; i < pieces; ++i) {
        if (setFlagEachTime) board.level.can_gen_extra_item_this_round = true;
        Item* piece = MakeOnGenerator(board, generator);
        generator.gen_item_count_this_round = 0;
        if (piece && piece->transform().Find("5sec")) {
            ++marked;
            EXPECT_FALSE(board.level.can_gen_extra_item_this_round);
            const fe::Transform* mark = piece->transform().Find("5sec");
            EXPECT_EQ(mark->localScale, (fe::Vector3{2, 2, 2}));
        }
        if (i % 20 == 19) board.harness.Step();  // let the taken pieces go
    }
    return marked;
}

TEST(Generation, TimedStagesMakeAtMostOneBonusPiecePerSettle) {
    Board board({.seed = 7});
    ASSERT_TRUE(board.Fill(
        StageText(2, 2, {{{0, 0}, Cell(1, 0, 0, 1)}, {{1, 0}, Cell(1, 0, 0, 2)}}, {.limit = "1/60"})));
    LevelManager& level = board.level;
    ASSERT_EQ(level.limitType, LIMIT::TIME);
    level.limit = 5;
    level.GameStatus = GameState::Playing;
    Square& plain = board.At(0, 0);
    Square& timer = board.At(1, 0);

    // While the flag is clear, or the game is not being played, no piece carries the bonus.
    level.can_gen_extra_item_this_round = false;
    EXPECT_EQ(BonusPieces(board, plain, 200, false), 0);
    level.GameStatus = GameState::Pause;
    EXPECT_EQ(BonusPieces(board, plain, 200, true), 0);
    EXPECT_TRUE(level.can_gen_extra_item_this_round);
    level.GameStatus = GameState::Playing;

    // Once one piece carried it, none until the flag is set again.
    level.can_gen_extra_item_this_round = true;
    EXPECT_EQ(BonusPieces(board, plain, 300, false), 1);

    // One chance in 5 + 20 at a plain generator, in 5 + 3 at a timer generator.
    const int atPlain = BonusPieces(board, plain, 800, true);
    const int atTimer = BonusPieces(board, timer, 800, true);
    EXPECT_GT(atPlain, 16);
    EXPECT_LT(atPlain, 50);
    EXPECT_GT(atTimer, 72);
    EXPECT_LT(atTimer, 130);

    // Moves, not seconds: no bonus at all.
    level.limitType = LIMIT::MOVES;
    EXPECT_EQ(BonusPieces(board, plain, 200, true), 0);
}

TEST(Generation, PendingAddedSecondsGoWithTheNextPiece) {
    Board board;
    ASSERT_TRUE(board.Fill(StageText(1, 2, {{{0, 0}, Cell(1, 0, 0, 1)}})));
    Square& generator = board.At(0, 0);
    board.level.genItemAddSec = true;
    Item* carrying = MakeOnGenerator(board, generator);
    ASSERT_NE(carrying, nullptr);
    EXPECT_TRUE(carrying->shouldAdd5sec);
    EXPECT_FALSE(board.level.genItemAddSec);
    EXPECT_FALSE(MakeOnGenerator(board, generator)->shouldAdd5sec);
}

}  // namespace
}  // namespace game
