// The board tools on a small drawn board: the preview leaves unmasked exactly the squares the effect
// then hits (the cross pipe's arms end at the first puncture-proof square, the truck takes the
// obstacle beside its piece), a use spends one of the stock and counts for the stage; no stock
// chooses nothing and opens the shop hook, and never goes below zero; an icon of a kind without a
// stock grants nothing; the pre-stage boosts are ticked, unticked and placed by the first fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "flow/FlowServices.h"
#include "foundation/storage/DataStorageManager.h"
#include "game/powerups/ShowClock.h"
#include "powerups/BoostIcon.h"
#include "powerups/BoostManager.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::BoardOptions;
using testing::DrawnStage;
using testing::Place;
using testing::ShowClock;

// A robot above the centre (2, 2) is puncture-proof and stops the pipe's top arm; an excrement block
// below the centre is an obstacle a hit beside it reaches, as is the robot.
const std::vector<std::string> kField = {".....", ".....", ".....", "..E..", "....."};
// One string for each row and one entry for each column. The robot R lies at column 2, row 1, and
// the dash leaves the excrement's square (2, 3) without a piece. The centre holds a 1, the colour
// the last tool case collects.
const std::vector<std::string> kPieces = {"1 2 1 2 1", "2 1 R 1 2", "3 1 1 2 3", "2 1 - 1 2", "1 2 3 2 1"};
constexpr Place                kCentre{2, 2};

// Keeps a board and its scene alive for one test. Tools and Icon look things up in that scene, so
// Open must have succeeded before they are called.
struct Opened {
    // Sound is on because a test counts the explosion sounds of a use.
    Board board{BoardOptions{.sound = true}};

    BoostManager& Tools() const { return *Board::Scene().FindObjectOfType<BoostManager>(); }
    BoostIcon&    Icon(const BoostType type) const {
           for (const fe::Ref<BoostIcon>& icon : board.level.InGameBoosts)
            if (icon && icon->type == type) return *icon;
        // ADD_FAILURE does not leave the function, and a reference has to be returned, so the
        // first icon takes the place of the one not found.
        ADD_FAILURE() << "no icon";
           return *board.level.InGameBoosts.front();
    }
};

// A function of its own returning void, as ASSERT_TRUE requires; it can't be used in a
// constructor.
void Open(Opened& o) {
    ASSERT_TRUE(o.board.OpenStill(DrawnStage(kField, {.colours = 6}, true)));
    o.board.level.GameStatus = GameState::Playing;
    o.board.level.skip_all_puzzle_animation = true;
    o.board.PlacePieces(kPieces);
    // Comes after PlacePieces, because the squares take these properties from the pieces lying on
    // them.
    o.board.level.SetSquaresPropertyByItem();
}

// A square without a mask object is left out as well. The result is therefore as large as
// squaresArray only if every square has a mask and all masks are off.
std::set<Place> Unmasked(const LevelManager& level) {
    std::set<Place> out;
    for (const fe::Ref<Square>& s : level.squaresArray)
        if (s && s->square_mask && !s->square_mask->activeSelf()) out.insert({s->col, s->row});
    return out;
}

// The squares the effect hit, all in the one frame it landed in (the falling cycle after it starts
// 0.2 s later): a visible hit on the square, or its piece taken.
std::set<Place> RunUntilLanded(ShowClock& clock, const Board& board) {
    // The pieces are noted before the first frame, with their squares, since a taken piece can no
    // longer be found through its square afterwards.
    std::vector<std::pair<Place, fe::Ref<Item>>> pieces;
    for (const fe::Ref<Square>& s : board.level.squaresArray)
        if (s && s->item) pieces.push_back({{s->col, s->row}, s->item});
    // Only existing pieces were noted, so an empty reference now means that the piece has since
    // been destroyed.
    const auto taken = [&] {
        return std::any_of(pieces.begin(), pieces.end(),
                           [](const auto& p) { return !p.second || p.second->destroying; });
    };
    // Stops at the first frame that shows a hit or a taken piece, before the falling cycle can
    // take more. If nothing lands within 180 frames the result is an empty set.
    for (int frame = 0; frame < 180 && clock.hits.empty() && !taken(); ++frame) clock.Step();
    std::set<Place> out;
    // Hits and taken pieces are joined in a set, so a square with both counts once. A square
    // without a piece, such as the excrement's, can come in only through a hit.
    for (const testing::TimedHit& hit : clock.hits) out.insert({hit.col, hit.row});
    for (const auto& [place, piece] : pieces)
        if (!piece || piece->destroying) out.insert(place);
    return out;
}

std::set<Place> ColourSquares(const Board& board, const int colour) {
    std::set<Place> out;
    for (const fe::Ref<Square>& s : board.level.squaresArray)
        if (s && s->item && s->item->COLOR == colour) out.insert({s->col, s->row});
    return out;
}

// Walks each tool through its full order: choose the icon, hand over the tapped square, compare
// the preview, press Use, compare the hit. Preview and hit are held against the same set, so the
// two can't drift apart unnoticed.
TEST(BoardTools, EachToolHitsExactlyWhatItsPreviewShowedAndSpendsOneOfItsStock) {
    // The pipe takes row 2 and column 2 but not (2, 0), since the robot at (2, 1) is hit and ends
    // the arm; the excrement at (2, 3) does not, so (2, 4) is hit too. The package takes the 13
    // squares at most two steps from the centre and goes past the robot. The truck takes its piece
    // with the robot and the excrement, while the plain pieces left and right stay.
    const struct {
        BoostType       tool;
        std::set<Place> hits;  // empty: every piece of the centre's colour
    } cases[] = {
        {BoostType::StripesInGame, {{2, 2}, {2, 1}, {2, 3}, {2, 4}, {0, 2}, {1, 2}, {3, 2}, {4, 2}}},
        {BoostType::PackageInGame,
         {{1, 1},
          {2, 1},
          {3, 1},
          {1, 2},
          {2, 2},
          {3, 2},
          {1, 3},
          {2, 3},
          {3, 3},
          {2, 0},
          {2, 4},
          {0, 2},
          {4, 2}}},
        {BoostType::BombOrigin, {{2, 2}, {2, 1}, {2, 3}}},
        {BoostType::KingButaInGame, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(BoostTypeName(c.tool)));
        // A new board for each tool, because a use changes the pieces the next one would be
        // measured on.
        Opened o;
        Open(o);
        LevelManager&      level = o.board.level;
        DataStorageManager store;
        const int          item_no = StockItemOf(c.tool);
        // Two in stock, so that the 1 left afterwards tells spending one apart from emptying the
        // stock.
        store.SetItemQuantity(item_no, 2);
        // Worked out before Use, while the pieces of colour 1 still lie on the board.
        const std::set<Place> expected = c.hits.empty() ? ColourSquares(o.board, 1) : c.hits;

        o.Icon(c.tool).ActivateBoost();
        ASSERT_EQ(level.ActivatedBoostType(), c.tool);
        Square& centre = o.board.At(kCentre.first, kCentre.second);
        // Stands for the player's tap on the board: it hands the tool its target square and piece,
        // which brings up the preview.
        FlowServices::Current().boostSetInfo(c.tool, centre, centre.item.get());
        EXPECT_EQ(Unmasked(level), expected) << "the preview";
        EXPECT_TRUE(centre.square_focus->activeSelf());

        // The clock must exist before Use is pressed, so that no early hit or sound goes
        // unrecorded.
        ShowClock clock(o.board.harness);
        o.Tools().Btn_Use();
        // Checked without a step in between: moves are blocked, the choice is dropped and the
        // stock is spent within Btn_Use itself, before the effect lands.
        EXPECT_TRUE(level.DragBlocked());
        EXPECT_EQ(level.ActivatedBoostType(), BoostType::None);
        EXPECT_TRUE(Unmasked(level).size() == level.squaresArray.size()) << "the masks come off at Use";
        EXPECT_EQ(store.GetItemQuantity(item_no), 1);
        EXPECT_EQ(level.dougu_InThisRound, 1);
        EXPECT_EQ(o.Icon(c.tool).boostCount->text, "1");
        EXPECT_EQ(RunUntilLanded(clock, o.board), expected) << "the hit";
        // One sound for the whole use, however many squares it hits.
        EXPECT_EQ(clock.SoundTimes("explosion").size(), 1u);
        EXPECT_TRUE(o.board.Settle());
    }
}

// The stock is checked at two moments, when the icon is chosen and again at Use; each half of the
// test empties it before one of them.
TEST(BoardTools, WithoutStockNothingIsChosenNorSpentAndTheShopPageIsAskedFor) {
    Opened o;
    Open(o);
    LevelManager&          level = o.board.level;
    DataStorageManager     store;
    std::vector<BoostType> shopPages;
    // Takes the place of opening the shop and notes the kinds asked for, in order.
    FlowServices::Current().openItemShop.Set(fe::Owner::None(),
                                             [&](BoostType kind) { shopPages.push_back(kind); });

    store.SetItemQuantity(StockItemOf(BoostType::PackageInGame), 0);
    o.Icon(BoostType::PackageInGame).ActivateBoost();
    EXPECT_EQ(level.ActivatedBoostType(), BoostType::None);
    EXPECT_EQ(shopPages, std::vector<BoostType>{BoostType::PackageInGame});

    // The stock went between the preview and Use: nothing made, the stock stays at 0, the choice goes.
    store.SetItemQuantity(StockItemOf(BoostType::StripesInGame), 1);
    // With one in stock the choice is accepted, so only the check at Use can refuse it later.
    o.Icon(BoostType::StripesInGame).ActivateBoost();
    Square& centre = o.board.At(kCentre.first, kCentre.second);
    FlowServices::Current().boostSetInfo(BoostType::StripesInGame, centre, centre.item.get());
    store.SetItemQuantity(StockItemOf(BoostType::StripesInGame), 0);
    ShowClock clock(o.board.harness);
    o.Tools().Btn_Use();
    clock.RunFor(1.0);
    EXPECT_TRUE(clock.hits.empty());
    // A refused Use must not leave the board blocked, since no effect follows that would release
    // it.
    EXPECT_FALSE(level.DragBlocked());
    EXPECT_EQ(store.GetItemQuantity(StockItemOf(BoostType::StripesInGame)), 0);
    EXPECT_EQ(level.dougu_InThisRound, 0);
    EXPECT_EQ(level.ActivatedBoostType(), BoostType::None);
    // The second request, this time made by Use and naming the tool that ran out.
    EXPECT_EQ(shopPages.back(), BoostType::StripesInGame);
    EXPECT_FALSE(o.Tools().btn_use->activeSelf());
}

TEST(BoardTools, TappingTheChosenToolAgainDropsItAndClearsTheBoardsMasks) {
    Opened o;
    Open(o);
    // The store objects are short-lived here; the quantity is kept outside them, so the one at the
    // end of the test reads the same stock.
    DataStorageManager().SetItemQuantity(StockItemOf(BoostType::BombOrigin), 3);
    BoostIcon& truck = o.Icon(BoostType::BombOrigin);
    truck.ActivateBoost();
    // While one tool is chosen the other icons are locked; dropping the choice has to release
    // them.
    EXPECT_TRUE(o.Icon(BoostType::StripesInGame).IsLocked());
    Square& centre = o.board.At(kCentre.first, kCentre.second);
    FlowServices::Current().boostSetInfo(BoostType::BombOrigin, centre, centre.item.get());
    // The same call chooses and drops: on the icon already chosen it undoes the choice and the
    // preview that was showing.
    truck.ActivateBoost();
    EXPECT_EQ(o.board.level.ActivatedBoostType(), BoostType::None);
    EXPECT_FALSE(o.Icon(BoostType::StripesInGame).IsLocked());
    EXPECT_EQ(Unmasked(o.board.level).size(), o.board.level.squaresArray.size());
    EXPECT_EQ(o.Tools().boostType, BoostType::None);
    // Still 3, as only Use spends from the stock.
    EXPECT_EQ(DataStorageManager().GetItemQuantity(StockItemOf(BoostType::BombOrigin)), 3);
}

TEST(BoardTools, AnIconOfAKindWithoutAStockGrantsNothing) {
    Opened o;
    Open(o);
    LevelManager&   level = o.board.level;
    const int       limit = level.Limit();
    // This icon is made by hand and is not among the level's InGameBoosts, so o.Icon could not
    // find it.
    fe::GameObject& go = Board::Scene().CreateObject("ExtraMovesIcon");
    BoostIcon&      extra = go.AddComponent<BoostIcon>();
    extra.type = BoostType::ExtraMoves;
    // Empties the captured log, so the error line found below must come from this ActivateBoost.
    fe::Log::ClearCapture();
    extra.ActivateBoost();
    EXPECT_EQ(level.Limit(), limit);
    EXPECT_EQ(level.ActivatedBoostType(), BoostType::None);
    const std::vector<std::string>& lines = fe::Harness::LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "(ERROR) 不明的道具"), lines.end());
}

// The boosts travel as counters on the level: a tick sets them, building the stage leaves them
// alone, and the first fill turns them into pieces and uses them up.
TEST(PreStageBoosts, TickedOnTheMapTheyArePlacedByTheFirstFillAndATickTwiceTakesThemBack) {
    Board         board({.seed = 3});
    LevelManager& level = board.level;
    level.GameStatus = GameState::Map;
    std::vector<BoostIcon*> icons;
    for (const BoostType type : {BoostType::Packages, BoostType::Stripes, BoostType::Colorful_bomb}) {
        BoostIcon& icon = Board::Scene().CreateObject("PreStage").AddComponent<BoostIcon>();
        icon.type = type;
        icon.ActivateBoost();
        EXPECT_TRUE(icon.check);
        icons.push_back(&icon);
    }
    EXPECT_EQ(level.ActivatedBoostType(), BoostType::None) << "a pre-stage boost is never the chosen tool";
    icons[0]->ActivateBoost();
    EXPECT_FALSE(icons[0]->check);
    EXPECT_EQ(level.BoostPackage, 0);
    // A third tick gives 5 again and not 10: the amount does not pile up over repeated ticks.
    icons[0]->ActivateBoost();
    EXPECT_EQ(level.BoostPackage, 5);
    EXPECT_EQ(level.BoostStriped, 5);
    EXPECT_EQ(level.BoostColorfullBomb, 1);

    // The stage is built after the ticks, as when a player ticks on the map and then starts.
    ASSERT_TRUE(board.Build(testing::StageText(9, 9)));
    level.ReGenLevel();
    ASSERT_TRUE(board.RunUntilFilled());
    // Counts the special pieces by their letters in the snapshot; V and H are the two directions
    // of stripes and are added together.
    int packages = 0, stripes = 0, bombs = 0;
    for (const std::string& row : board.Snapshot())
        for (const char kind : row) {
            packages += kind == 'P';
            stripes += kind == 'V' || kind == 'H';
            bombs += kind == 'B';
        }
    // Exactly the ticked amounts, 5 + 5 + 1 = 11 special pieces among the 81 squares, so no boost
    // was lost by two landing on one square.
    EXPECT_EQ(packages, 5);
    EXPECT_EQ(stripes, 5);
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(level.BoostPackage + level.BoostStriped + level.BoostColorfullBomb, 0);
}

}  // namespace
}  // namespace game
