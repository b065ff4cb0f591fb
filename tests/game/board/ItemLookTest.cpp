// A piece's colour and look: the colour draw, the kinds adopted at start, changes of kind with and
// without their animation, the repair of a kind changed behind its record, and colourless pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::CellGrid;
namespace data = GameSceneData;

// Runs single pieces on a test board through their draw, start and change of kind. Each test
// builds its own Board, makes pieces, steps the harness so they start, then writes nextType,
// debugType, currentType or COLOR and calls GenColor or ChangeType, or lets frames run. Results
// are read from the piece's fields, its sprite name, board.popups and the captured log. nextType
// is a request that is back at NONE once handled, whether taken or refused; currentType and its
// record debugType must then agree. Kinds for which HoldsInstanceColor is true carry the number
// this helper returns instead of a list colour.
int InstanceColor(const Item& piece) {
    return std::abs(piece.gameObject().GetInstanceID());
}

TEST(ItemLook, GenColorDrawsOnlyTheStageColours) {
    Board board(CellGrid(5, 5, {2, 0, 5, 3}));
    Item& piece = board.MakePiece(board.At(0, 0));
    board.harness.Step();  // the piece starts and draws once

    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // Seeding before each draw makes a failure repeatable: the trace names the seed that gave
        // the bad colour.
        fe::Random::Seed(seed);
        piece.GenColor(false, false);
        SCOPED_TRACE(seed);
        ASSERT_TRUE(std::set<int>({2, 0, 5, 3}).contains(piece.COLOR));
        EXPECT_EQ(Board::SpriteOf(piece), data::PlainSpriteName(piece.COLOR, false));
        seen.insert(piece.COLOR);
    }
    // The checks in the loop prove that nothing outside the list is drawn; this one proves that
    // each of the four colours turns up at least once in 200 seeds.
    EXPECT_EQ(seen, (std::set<int>{0, 2, 3, 5}));

    // Except-colour never gives the last colour of the list.
    board.level.color_list = {4, 1, 2};
    // The limit is set along with the list: three colours, of which the third, 2, must not appear.
    // That leaves 4 and 1, which the set compares in sorted order.
    board.level.colorLimit = 3;
    seen.clear();
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        fe::Random::Seed(seed);
        piece.GenColor(true, true);
        seen.insert(piece.COLOR);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 4}));

    // A colour limit beyond the list draws from the list only.
    board.level.colorLimit = 6;
    // With a limit of 6 and a list of 3, a draw that trusted the limit alone could index past the
    // end of the list. Only membership is checked, so 50 seeds need not reach every colour.
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        fe::Random::Seed(seed);
        piece.GenColor(false, false);
        EXPECT_TRUE(std::set<int>({4, 1, 2}).contains(piece.COLOR));
    }
}

TEST(ItemLook, StartAdoptsThePresetKindAndItsLook) {
    Board board(CellGrid());
    struct Case {
        ItemsTypes  nextType;    // a preset of the first fill
        ItemsTypes  madeAs;      // or a kind given by a generator before the start
        int         color;       // the colour given with the kind
        std::string sprite;      // empty: the instance colour's look below
        std::string namePrefix;  // empty: "item "
    };
    // In each row exactly one of nextType and madeAs is set, and the checks below rely on that to
    // work out the expected kind.
    const Case cases[] = {
        {ItemsTypes::PACKAGE, ItemsTypes::NONE, 2, data::PackageSpriteName(2, false), ""},
        {ItemsTypes::VERTICAL_STRIPPED, ItemsTypes::NONE, 4, data::StripedSpriteName(4, false, false), ""},
        {ItemsTypes::HORIZONTAL_STRIPPED, ItemsTypes::NONE, 1, data::StripedSpriteName(1, true, false), ""},
        {ItemsTypes::MARMALADE, ItemsTypes::NONE, 0, data::MarmaladeSpriteName(0, false), ""},
        {ItemsTypes::BOMB, ItemsTypes::NONE, 3, "bomb", ""},
        {ItemsTypes::INGREDIENT_01, ItemsTypes::NONE, 3, "ingredient_01", "ingredient01_"},
        {ItemsTypes::INGREDIENT_02, ItemsTypes::NONE, 3, "ingredient_02", "ingredient02_"},
        {ItemsTypes::NONE, ItemsTypes::ROBOT, 3, "robot", "ROBOT_"},
        {ItemsTypes::NONE, ItemsTypes::OLD, 3, "old", "OLD_"},
        {ItemsTypes::NONE, ItemsTypes::INFLUENZA, 3, "influenza", "Influenza_"},
    };
    std::vector<Item*> pieces;
    int                col = 0;
    for (const Case& c : cases) {
        // Ten cases fill a nine-wide board row by row: case 8 lands on column 8 of row 0, case 9
        // on column 0 of row 1.
        Item& piece = board.MakePiece(board.At(col % 9, col / 9));
        ++col;
        // These fields are written after the piece is made but before its first step, so its start
        // finds them already set. Writing them after the step would test a change of kind instead.
        piece.nextType = c.nextType;
        piece.currentType = piece.debugType = c.madeAs;
        piece.COLOR = c.color;
        // A place far from the square makes the position check below meaningful: a preset must
        // have been moved, not merely have stayed where it was made.
        piece.transform().SetPosition({40, 40, 0});  // still outside the board
        // All pieces get the time bonus child, so its absence after the start shows that the start
        // removed it.
        board.Scene().CreateObject("5sec", &piece.transform());
        pieces.push_back(&piece);
    }
    board.harness.Step();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Item& piece = *pieces[i];
        SCOPED_TRACE(static_cast<int>(c.nextType) * 100 + static_cast<int>(c.madeAs));
        const ItemsTypes kind = c.nextType != ItemsTypes::NONE ? c.nextType : c.madeAs;
        EXPECT_EQ(piece.currentType, kind);
        EXPECT_EQ(piece.debugType, kind);
        EXPECT_EQ(piece.nextType, ItemsTypes::NONE);
        EXPECT_EQ(Board::SpriteOf(piece), c.sprite);
        const bool colourless = Item::HoldsInstanceColor(kind);
        // The colour given in the table survives only for coloured kinds. The others give it up
        // for their instance number.
        EXPECT_EQ(piece.COLOR, colourless ? InstanceColor(piece) : c.color);
        const std::string prefix = c.namePrefix.empty() ? "item " : c.namePrefix;
        // A name on the ordinary prefix ends in the raw instance ID, sign included, while the
        // special prefixes are followed by COLOR.
        EXPECT_EQ(
            piece.gameObject().name,
            prefix + std::to_string(c.namePrefix.empty() ? piece.gameObject().GetInstanceID() : piece.COLOR));
        // Only an ingredient drops its time bonus.
        EXPECT_EQ(piece.transform().Find("5sec") == nullptr, Item::IsIngredient(kind));
        // Only presets are expected to be set down on their square and at rest. For a kind given
        // by a generator the test leaves position and falling open.
        if (c.nextType != ItemsTypes::NONE) {
            EXPECT_EQ(piece.transform().position(), piece.square->transform().position());
            EXPECT_FALSE(piece.falling);
        }
    }
}

TEST(ItemLook, ChangeTypeWithoutAnimationShowsTheKindAndPaysItsScore) {
    Board board(CellGrid());
    struct Case {
        ItemsTypes  kind;
        std::string sprite;  // for colour 1
        int         popup;   // 0: none
    };
    const Case cases[] = {
        {ItemsTypes::VERTICAL_STRIPPED, data::StripedSpriteName(1, false, false), 100},
        {ItemsTypes::HORIZONTAL_STRIPPED, data::StripedSpriteName(1, true, false), 100},
        {ItemsTypes::PACKAGE, data::PackageSpriteName(1, false), 120},
        {ItemsTypes::BOMB, "bomb", 200},
        {ItemsTypes::MARMALADE, data::MarmaladeSpriteName(1, false), 80},
        {ItemsTypes::ROBOT, "robot", 0},
        {ItemsTypes::INFLUENZA, "influenza", 0},
        {ItemsTypes::OLD, "old", 0},
        {ItemsTypes::INGREDIENT_02, "ingredient_02", 0},
    };
    int col = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The nine cases take columns 0 to 8 of row 1, so a tenth would need another row.
        Item& piece = board.MakePiece(board.At(col++, 1));
        board.harness.Step();
        // The start draws a colour, so colour 1, on which the table's sprites and popups depend,
        // has to be set after the step.
        piece.SetColor(1);
        board.popups.clear();
        piece.nextType = c.kind;
        // The first flag asks for the animation and the second for the score. Without animation
        // the kind is taken up inside the call, so the checks follow with no step between.
        piece.ChangeType(false, true);
        EXPECT_EQ(piece.currentType, c.kind);
        EXPECT_EQ(piece.debugType, c.kind);
        EXPECT_EQ(piece.nextType, ItemsTypes::NONE);
        EXPECT_EQ(Board::SpriteOf(piece), c.sprite);
        EXPECT_EQ(piece.COLOR, Item::HoldsInstanceColor(c.kind) ? InstanceColor(piece) : 1);
        if (c.popup == 0) {
            EXPECT_TRUE(board.popups.empty());
        } else {
            // Stops the test here if there is no popup, since the next lines read the first
            // element.
            ASSERT_EQ(board.popups.size(), 1u);
            EXPECT_EQ(board.popups[0].value, c.popup);
            // The popup carries the colour held before the change. This matters for the bomb,
            // whose own COLOR is its instance number by now.
            EXPECT_EQ(board.popups[0].color, 1);
            EXPECT_EQ(board.popups[0].position, piece.transform().position());
        }
    }
    board.harness.Step();
    EXPECT_TRUE(Board::Sounds().empty());  // no animation, no sound

    // The popups are not cleared here. The last table row pays nothing, so the list is already
    // empty; a paying kind added at the end would make the final check fail.
    Item& quiet = board.MakePiece(board.At(0, 2));
    board.harness.Step();
    quiet.nextType = ItemsTypes::PACKAGE;
    quiet.ChangeType(false, false);
    EXPECT_EQ(quiet.currentType, ItemsTypes::PACKAGE);
    EXPECT_TRUE(board.popups.empty());
}

TEST(ItemLook, ChangeTypeWithAnimationWaitsForTheAppearClipOnce) {
    Board board(CellGrid());
    Item& piece = board.MakePiece(board.At(4, 4));
    board.harness.Step();
    // Kept now so that the sprite shown after the wait can be compared with the colour the piece
    // had before it.
    const int color = piece.COLOR;
    piece.nextType = ItemsTypes::PACKAGE;
    piece.ChangeType(true, true);
    board.harness.Step();
    EXPECT_EQ(Board::Sounds(), (std::vector<std::string>{"package_appear"}));
    // Score and sound come when the animation begins, not when the kind is taken up: the 120 is
    // there while currentType is still NONE.
    ASSERT_EQ(board.popups.size(), 1u);
    EXPECT_EQ(board.popups[0].value, 120);
    EXPECT_EQ(piece.currentType, ItemsTypes::NONE);  // still appearing
    board.harness.RunFor(0.1);
    EXPECT_EQ(piece.currentType, ItemsTypes::NONE);
    // The bound of 60 makes a clip that never finishes fail the test instead of hanging it.
    EXPECT_TRUE(board.harness.RunUntil([&] { return piece.currentType == ItemsTypes::PACKAGE; }, 60));
    EXPECT_TRUE(piece.appeared);
    EXPECT_EQ(Board::SpriteOf(piece), data::PackageSpriteName(color, false));

    // Having appeared once, the piece does not wait again.
    piece.nextType = ItemsTypes::MARMALADE;
    // With appeared already true, the new kind must be in place when the call returns, with no
    // step in between.
    piece.ChangeType(true, false);
    EXPECT_EQ(piece.currentType, ItemsTypes::MARMALADE);
    board.harness.Step();
    // Skipping the wait does not skip the animation, as its sound is still played.
    EXPECT_EQ(Board::Sounds().back(), "marmalade_appear");

    // A kind without an appear animation has nothing to wait for, even on a piece that never
    // appeared.
    Item& fresh = board.MakePiece(board.At(5, 4));
    board.harness.Step();
    fresh.nextType = ItemsTypes::COLOR_BOMB;
    fresh.ChangeType(true, false);
    EXPECT_EQ(fresh.currentType, ItemsTypes::COLOR_BOMB);
    EXPECT_FALSE(fresh.appeared);
}

TEST(ItemLook, KindChangedBehindItsRecordIsPutBackWithoutScore) {
    Board board(CellGrid());
    struct Case {
        const char* name;
        ItemsTypes  recorded;  // debugType
        ItemsTypes  changedTo;
        bool        special_merge;
        ItemsTypes  expected;
        bool        repaired;
    };
    const Case cases[] = {
        {"special set without its record goes back to plain", ItemsTypes::NONE, ItemsTypes::PACKAGE, false,
         ItemsTypes::NONE, true},
        {"special turned plain behind its record comes back", ItemsTypes::PACKAGE, ItemsTypes::NONE, false,
         ItemsTypes::PACKAGE, true},
        {"stripe turned into a bomb comes back", ItemsTypes::VERTICAL_STRIPPED, ItemsTypes::BOMB, false,
         ItemsTypes::VERTICAL_STRIPPED, true},
        {"ingredients are left alone", ItemsTypes::NONE, ItemsTypes::INGREDIENT_01, false,
         ItemsTypes::INGREDIENT_01, false},
        {"a piece in a special pair is left alone", ItemsTypes::NONE, ItemsTypes::PACKAGE, true,
         ItemsTypes::PACKAGE, false},
    };
    std::vector<Item*> pieces;
    int                col = 0;
    // The pieces are all made before one shared step, so their start is over before any kind is
    // tampered with.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Item& piece = board.MakePiece(board.At(col++, 3));
        pieces.push_back(&piece);
    }
    board.harness.Step();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Item& piece = *pieces[i];
        piece.SetColor(2);
        // Record and kind are first set alike, then the kind alone is changed. No frame runs
        // between these writes and special_merge, so the piece's frame sees only the finished
        // state, such as record PACKAGE with kind NONE.
        piece.currentType = piece.debugType = cases[i].recorded;
        piece.currentType = cases[i].changedTo;
        piece.special_merge = cases[i].special_merge;
    }
    // Drops earlier lines, because the checks count repair lines and expect exactly one or none.
    fe::Log::ClearCapture();
    board.harness.RunFor(1.0);  // long enough for every appear clip

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Item& piece = *pieces[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(piece.currentType, c.expected);
        // The log names the row first and then the column, the reverse of board.At. Case i sits in
        // column i of row 3, so case 2 is Item(3,2).
        const std::string line = "Item(3," + std::to_string(i) + "):被DebugType修正";
        // Exactly one line in a whole second also shows that a repair settles the mismatch and is
        // not repeated frame after frame.
        EXPECT_EQ(fe::Log::CountContaining(line), c.repaired ? 1u : 0u);
        if (c.repaired) {
            EXPECT_EQ(piece.debugType, c.expected);
            // Repaired cases end as plain, package or vertical stripe, all in colour 2. The stripe
            // is the fallback branch, so a repaired case of another kind needs its own branch
            // here.
            EXPECT_EQ(Board::SpriteOf(piece), c.expected == ItemsTypes::NONE ? data::PlainSpriteName(2, false)
                                              : c.expected == ItemsTypes::PACKAGE
                                                  ? data::PackageSpriteName(2, false)
                                                  : data::StripedSpriteName(2, false, false));
        }
    }
    EXPECT_TRUE(board.popups.empty());
}

TEST(ItemLook, ChangeTypeKeepsTheTrueColourOrRefusesTheChange) {
    Board board(CellGrid());
    // A robot's colour is its own number: it cannot become a coloured special.
    Item& robot = board.MakePiece(board.At(0, 0));
    // A piece frozen under ice shows the colour it will get back and keeps matching nothing.
    Square& iced = board.At(1, 0);
    Item&   frozen = board.MakePiece(iced);
    // A colour no list holds.
    Item& odd = board.MakePiece(board.At(2, 0));
    board.harness.Step();

    // The robot is made by a change that succeeds, so its COLOR is already its instance number
    // when the package is asked for.
    robot.nextType = ItemsTypes::ROBOT;
    robot.ChangeType(false, false);
    fe::Log::ClearCapture();
    robot.nextType = ItemsTypes::PACKAGE;
    // The score is asked for on purpose: the empty popup list at the end of the test shows that a
    // refused change pays nothing.
    robot.ChangeType(false, true);
    EXPECT_TRUE(fe::Log::Contains("可能是LimitMatch更改顏色造成的Bug?"));
    EXPECT_EQ(robot.currentType, ItemsTypes::ROBOT);
    EXPECT_EQ(robot.debugType, ItemsTypes::ROBOT);
    // The request is dropped along with the refusal, so it does not linger for a later frame.
    EXPECT_EQ(robot.nextType, ItemsTypes::NONE);
    EXPECT_EQ(robot.COLOR, InstanceColor(robot));
    EXPECT_EQ(Board::SpriteOf(robot), "robot");

    iced.type = SquareTypes::ICE_BLOCK;
    iced.can_NOT_match_with_other = true;
    // The square holds the real colour, 4, while the piece's COLOR is its instance number plus
    // 100. The stripe must take its sprite from the former and leave the latter untouched.
    iced.temp_color = 4;
    frozen.COLOR = InstanceColor(frozen) + 100;
    frozen.nextType = ItemsTypes::HORIZONTAL_STRIPPED;
    frozen.ChangeType(false, false);
    EXPECT_EQ(frozen.currentType, ItemsTypes::HORIZONTAL_STRIPPED);
    EXPECT_EQ(Board::SpriteOf(frozen), data::StripedSpriteName(4, true, false));
    EXPECT_EQ(frozen.COLOR, InstanceColor(frozen) + 100);

    // Neither the piece nor its square offers a usable colour here, so the change to marmalade
    // must be refused.
    odd.COLOR = -1;
    odd.nextType = ItemsTypes::MARMALADE;
    odd.ChangeType(false, false);
    EXPECT_EQ(odd.currentType, ItemsTypes::NONE);
    EXPECT_EQ(odd.COLOR, -1);  // never silently colour 0

    fe::Log::ClearCapture();
    // Three frames give the repair a chance to run. No repair line means that both the refused and
    // the accepted changes left kind and record in agreement.
    board.harness.Step(3);
    EXPECT_EQ(fe::Log::CountContaining("被DebugType修正"), 0u);
    EXPECT_TRUE(board.popups.empty());
}

TEST(ItemLook, ColourlessPiecesNeverMatchAPlainPiece) {
    Board              board(CellGrid(6, 6, {0, 1, 2, 3, 4, 5}));
    std::vector<Item*> all;
    // Filled row by row, so the piece at column c of row r has index r * 6 + c; index 31 is column
    // 1 of row 5.
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col) all.push_back(&board.MakePiece(board.At(col, row)));
    board.harness.Step();

    const ItemsTypes colourless[] = {ItemsTypes::BOMB,  ItemsTypes::INGREDIENT_01, ItemsTypes::INGREDIENT_02,
                                     ItemsTypes::ROBOT, ItemsTypes::INFLUENZA,     ItemsTypes::OLD};
    std::vector<Item*> odd;
    for (std::size_t i = 0; i < std::size(colourless); ++i) {
        // Steps of 5 give indices 0, 5, 10, 15, 20 and 25, which stay clear of 31 and 33 used
        // below. With those two, 8 of the 36 pieces are colourless and 28 stay plain.
        Item& piece = *all[i * 5];
        piece.nextType = colourless[i];
        piece.ChangeType(false, false);
        piece.GenColor(false, false);  // a re-deal draw keeps it colourless
        odd.push_back(&piece);
    }
    Item& frozen = *all[31];
    frozen.COLOR = InstanceColor(frozen) + 100;
    odd.push_back(&frozen);
    // A preset bomb of the first fill: its own number through SetColor, which finds no sprite for it.
    Item& preset = *all[33];
    preset.nextType = ItemsTypes::BOMB;
    preset.SetColor(InstanceColor(preset));
    preset.ChangeType(false, false);
    EXPECT_EQ(Board::SpriteOf(preset), "bomb");
    odd.push_back(&preset);

    std::set<int> oddColors;
    for (const Item* piece : odd) {
        SCOPED_TRACE(piece->gameObject().name);
        // The absolute value is taken because COLOR may be negative. A magnitude of at least 10000
        // keeps these numbers far from the list colours 0 to 5.
        EXPECT_GE(std::abs(piece->COLOR), 10000);
        EXPECT_FALSE(piece->COLOR >= 0 && piece->COLOR <= 5);
        // This range is the list colours moved up by 100, the same offset the frozen piece adds to
        // its number.
        EXPECT_FALSE(piece->COLOR >= 100 && piece->COLOR <= 105);
        for (const Item* plain : all)
            if (std::find(odd.begin(), odd.end(), plain) == odd.end()) {
                EXPECT_NE(piece->COLOR, plain->COLOR);
            }
        oddColors.insert(piece->COLOR);
    }
    // Equal numbers would collapse in the set, so eight entries for eight pieces prove them all
    // different, including the frozen one whose number is shifted by 100.
    EXPECT_EQ(oddColors.size(), odd.size());  // nor one another
}

}  // namespace
}  // namespace game
