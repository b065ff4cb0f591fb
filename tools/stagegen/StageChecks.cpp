// The soundness checks of a laid-out board: what the game's falls, hits and goals need of it.
#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "StageLayout.h"

namespace stagegen {
namespace {

// Judges a finished board and returns the first fault as text, or nullopt for a sound one.
// CheckBoard builds a Checker for one run; it derives the fall links once from the board and
// passes the board through a fixed list of const checks that share those links. The early checks
// look at single cells and named places, the middle ones follow pieces along the links, and the
// last ones ask whether the board offers moves and its goal can be met. GoalUnits stands apart
// from the fault checks: it measures how much the goal asks for, and the goal check uses it to
// refuse a stage with nothing to do.
constexpr int kMinPlayable = 20;
// Overlapping lines count separately, so a single row of six matchable cells already gives four:
// they start at its columns 0, 1, 2 and 3.
constexpr int kMinLinesOfThree = 4;

// The obstacle numbers a SOLID goal counts. The layout's GoalObstaclesDominate tests the same
// three numbers by itself, so a new one has to be added in both places.
bool Excrement(const int obstacle) {
    return obstacle == 9 || obstacle == 11 || obstacle == 12;
}

// How many units one such obstacle adds to a SOLID goal. Cells with 9, 11 and 12 add 1 + 2 + 3 = 6
// units. The default also answers 1 for numbers that are no excrement, so GoalUnits asks Excrement
// first.
int Layers(const int obstacle) {
    switch (obstacle) {
        case 11:
            return 2;
        case 12:
            return 3;
        default:
            return 1;
    }
}

std::string Where(const StageBoard& board, const int i) {
    const At at = board.Place(i);
    return fmt::format("column {}, row {}", at.col, at.row);
}

// A piece here can take part in a match: no obstacle, or wire over it.
bool Matchable(const StageBoard& board, const int i) {
    // Obstacles 3 and 15 leave the piece matchable although the cell does not count as open. Room
    // therefore counts cells that Refill passes over.
    const int o = board.cell(i).obstacle;
    return board.Playable(i) && (o == 0 || o == 3 || o == 15);
}

// Keeps references to the recipe and the board, so both must outlive it, and the board must not
// change while it exists: links_ is a snapshot taken in the constructor.
class Checker {
  public:
    Checker(const StageRecipe& recipe, const StageBoard& board)
        : recipe_(recipe), b_(board), links_(ComputeLinks(board)) {}

    std::optional<std::string> Run() {
        // The order carries meaning, since the first fault ends the run. Paths refuses links that
        // run in a circle before IngredientsLeave follows them downstream, and Generators has
        // settled where generators stand before Refill takes them as its starting points.
        for (auto check : {&Checker::Cells, &Checker::Named, &Checker::Paths, &Checker::Generators,
                           &Checker::Refill, &Checker::Reach, &Checker::Room, &Checker::GoalReachable})
            if (auto fault = (this->*check)()) return fault;
        return std::nullopt;
    }

  private:
    const StageRecipe& recipe_;
    const StageBoard&  b_;
    const Links        links_;

    const std::vector<int>& Up(const int i) const { return links_.upstream[static_cast<std::size_t>(i)]; }
    int                     Enter(const int i) const { return links_.enter[static_cast<std::size_t>(i)]; }

    std::optional<std::string> Cells() const {
        int playable = 0;
        for (int i = 0; i < b_.size(); ++i) {
            const Cell& c = b_.cell(i);
            playable += b_.Playable(i) ? 1 : 0;
            // Direction is left out on purpose of this test: LayOut gives each cell a direction,
            // holes included. An undestroyable block is not a hole here, but it lowers the
            // playable count just as a hole does.
            if (c.base == 0 && (c.obstacle != 0 || c.source != 0 || c.grass != 0))
                return fmt::format("the hole at {} carries an obstacle, generator or grass", Where(b_, i));
            if (c.grass != 0 && recipe_.goal != Goal::GRASS)
                return fmt::format("grass at {} on a stage that is not GRASS", Where(b_, i));
        }
        if (playable < kMinPlayable)
            return fmt::format("{} playable cells, fewer than {}", playable, kMinPlayable);
        return std::nullopt;
    }

    // Teleport ends, exits and path ends: on playable cells, each cell named once.
    std::optional<std::string> Named() const {
        // Four separate sets, because a cell may have several roles. One teleport may enter a
        // one-cell path that another leaves, and a path end may be an exit and a named end at
        // once, as when the layout fills both lists from the same ends. Only a repeat within one
        // role is a fault.
        std::set<int> from, to, exits, leaves;
        for (const Teleport& t : b_.teleports) {
            const int f = b_.Index(t.from), e = b_.Index(t.to);
            if (f == e || !b_.Playable(f) || !b_.Playable(e))
                return std::string("a teleport joins a cell to itself or a hole");
            if (!from.insert(f).second) return fmt::format("two teleports leave {}", Where(b_, f));
            if (!to.insert(e).second) return fmt::format("two teleports enter {}", Where(b_, e));
        }
        // The pairs hold pointers, so the loop fills the two sets declared above and copies
        // neither list.
        for (const auto& [list, seen] : {std::pair{&b_.exits, &exits}, std::pair{&b_.leaves, &leaves}})
            for (const At a : *list) {
                const int i = b_.Index(a);
                if (!b_.Playable(i) || !seen->insert(i).second)
                    return fmt::format("an exit or path end at {} is a hole or named twice", Where(b_, i));
            }
        return std::nullopt;
    }

    // Every playable cell lies on a path the game pulls pieces along, and no path runs in a circle.
    std::optional<std::string> Paths() const {
        if (links_.loop) return std::string("the fall links run in a circle");
        // Marks each path end and everything upstream of it. Chains may run through permanent
        // cells; marking those does no harm, as only playable cells are looked up afterwards.
        std::vector<bool> pulled(static_cast<std::size_t>(b_.size()));
        for (const int leaf : links_.leaves) {
            pulled[static_cast<std::size_t>(leaf)] = true;
            for (const int s : Up(leaf)) pulled[static_cast<std::size_t>(s)] = true;
        }
        for (int i = 0; i < b_.size(); ++i)
            if (b_.Playable(i) && !pulled[static_cast<std::size_t>(i)])
                return fmt::format("{} lies on no path that ends in a path end: it is never filled",
                                   Where(b_, i));
        return std::nullopt;
    }

    // Generators stand exactly where a path begins, and on nothing that would stop them.
    std::optional<std::string> Generators() const {
        for (int i = 0; i < b_.size(); ++i) {
            if (!b_.Playable(i)) continue;
            // The same rule as Head in the layout, which decides where generators are put. The two
            // must stay in step, or each board would be refused here.
            const bool head = Enter(i) < 0 || b_.Permanent(Enter(i));
            // One comparison catches both faults: a path that begins without a generator, and a
            // generator in the middle of a path.
            if (head != b_.Generator(i))
                return fmt::format("{} {} a generator but {} a path", Where(b_, i), head ? "is not" : "is",
                                   head ? "heads" : "does not head");
            // In Pocket mode the ingredient generators are covered by the row's pocket obstacle,
            // so a source other than the plain 1 may stand under one. A plain generator may not,
            // in any mode.
            const bool pocket = recipe_.ingredients == IngredientMode::Pocket && b_.cell(i).source != 1;
            if (b_.Generator(i) && !b_.Open(i) && !pocket)
                return fmt::format("the generator at {} is under an obstacle", Where(b_, i));
        }
        return std::nullopt;
    }

    // Nothing comes down into the cell from above: a solid cell before any generator upstream.
    bool FedOnlyFromTheSide(const int i) const {
        // The nearest cell upstream is looked at first, and the obstacle test comes before the
        // generator test. A covered generator therefore counts as solid and gives true. With two
        // open cells and then an open generator above, the answer is false; an empty chain gives
        // true.
        for (const int s : Up(i)) {
            if (!b_.Open(s)) return true;
            if (b_.Generator(s)) return false;
        }
        return true;
    }

    // The cells a piece may slip into i from, one step aside and upstream, by the game's diagonal fall.
    std::vector<int> DiagonalFeeds(const int i) const {
        // A cell at column 3, row 4 that falls DOWN looks at (2, 3) and (4, 3); one that falls
        // LEFT takes pieces from its right, at (4, 3) and (4, 5). Direction NONE matches no case
        // and gives an empty list.
        const At        a = b_.Place(i);
        const int       d = b_.cell(i).direction;
        std::vector<At> from;
        if (d == kinds::DOWN) from = {{a.col - 1, a.row - 1}, {a.col + 1, a.row - 1}};
        if (d == kinds::UP) from = {{a.col - 1, a.row + 1}, {a.col + 1, a.row + 1}};
        if (d == kinds::LEFT) from = {{a.col + 1, a.row - 1}, {a.col + 1, a.row + 1}};
        if (d == kinds::RIGHT) from = {{a.col - 1, a.row - 1}, {a.col - 1, a.row + 1}};
        std::vector<int> out;
        // Places off the board are dropped before their index is used, and a neighbour counts only
        // if it falls the same way as the cell.
        for (const At f : from)
            if (b_.OnBoard(f) && b_.cell(b_.Index(f)).direction == d) out.push_back(b_.Index(f));
        return out;
    }

    // With every obstacle still standing, each open cell is filled again after it is cleared: straight
    // from its generator, or aside from a neighbouring path that is.
    std::optional<std::string> Refill() const {
        // Cells that some path end draws on from upstream. Unlike in Paths, the end itself is not
        // marked, so it feeds nothing sideways unless it lies upstream of another end.
        std::vector<bool> inChain(static_cast<std::size_t>(b_.size()));
        for (const int leaf : links_.leaves)
            for (const int s : Up(leaf)) inChain[static_cast<std::size_t>(s)] = true;
        std::vector<bool> fed(static_cast<std::size_t>(b_.size()));
        for (int i = 0; i < b_.size(); ++i) fed[static_cast<std::size_t>(i)] = b_.Open(i) && b_.Generator(i);
        // Repeats until a pass adds nothing. Entries only turn from false to true, so it ends.
        // Several passes are needed when pieces fall against board order: with gravity UP and a
        // generator in row 4, the first pass fills row 3, the second row 2, the fourth row 0, and
        // the fifth finds nothing new.
        for (bool grew = true; grew;) {
            grew = false;
            for (int i = 0; i < b_.size(); ++i) {
                if (!b_.Open(i) || fed[static_cast<std::size_t>(i)]) continue;
                const int e = Enter(i);
                bool      now = e >= 0 && b_.Open(e) && fed[static_cast<std::size_t>(e)];
                // Slipping aside is considered only where the way straight down is closed; a cell
                // with an open run to its generator has to wait for that run.
                if (!now && FedOnlyFromTheSide(i))
                    for (const int s : DiagonalFeeds(i))
                        now = now || (b_.Open(s) && fed[static_cast<std::size_t>(s)] &&
                                      inChain[static_cast<std::size_t>(s)]);
                if (now) fed[static_cast<std::size_t>(i)] = grew = true;
            }
        }
        for (int i = 0; i < b_.size(); ++i)
            if (b_.Open(i) && !fed[static_cast<std::size_t>(i)])
                return fmt::format("{} is never filled again while the obstacles stand", Where(b_, i));
        return std::nullopt;
    }

    // Every obstacle can be reached: it touches an open cell, or an obstacle that does.
    std::optional<std::string> Reach() const {
        // A flood from all open cells at once. It goes on through obstacles, since clearing the
        // outer one opens the way to the one behind it, and stops at holes and undestroyable
        // blocks. Open cells are marked at the start, so whatever stays unmarked is an obstacle.
        std::vector<bool> reached(static_cast<std::size_t>(b_.size()));
        std::vector<int>  todo;
        for (int i = 0; i < b_.size(); ++i)
            if (b_.Open(i)) {
                reached[static_cast<std::size_t>(i)] = true;
                todo.push_back(i);
            }
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            for (const int side : b_.Neighbours(i))
                if (side >= 0 && b_.Playable(side) && !reached[static_cast<std::size_t>(side)]) {
                    reached[static_cast<std::size_t>(side)] = true;
                    todo.push_back(side);
                }
        }
        for (int i = 0; i < b_.size(); ++i)
            if (b_.Playable(i) && !reached[static_cast<std::size_t>(i)])
                return fmt::format("the obstacle at {} is walled in: no match can reach it", Where(b_, i));
        return std::nullopt;
    }

    // Enough lines of three pieces that can match, so the board offers moves.
    std::optional<std::string> Room() const {
        // Each cell is tried as the first of a line to the right and a line downwards. Looking
        // only forwards counts each line once.
        int lines = 0;
        for (int i = 0; i < b_.size(); ++i) {
            const At a = b_.Place(i);
            for (const At step : {At{1, 0}, At{0, 1}}) {
                bool all = true;
                for (int k = 0; k < 3 && all; ++k) {
                    const At s{a.col + step.col * k, a.row + step.row * k};
                    // OnBoard has to come first: one column past the right edge, Index would give
                    // the first cell of the next row, and a line would wrap around the board.
                    all = b_.OnBoard(s) && Matchable(b_, b_.Index(s));
                }
                lines += all ? 1 : 0;
            }
        }
        if (lines < kMinLinesOfThree)
            return fmt::format("{} lines of three matchable cells, fewer than {}", lines, kMinLinesOfThree);
        return std::nullopt;
    }

    std::optional<std::string> GoalReachable() const {
        // SCORE is exempt because GoalUnits counts nothing for it and returns 0.
        if (GoalUnits(recipe_, b_) == 0 && recipe_.goal != Goal::SCORE)
            return fmt::format("a {} stage with nothing to do", GoalName(recipe_.goal));
        if (recipe_.goal == Goal::GRASS) return GrassCanSpread();
        if (recipe_.goal == Goal::INGREDIENT) return IngredientsLeave();
        return std::nullopt;
    }

    std::optional<std::string> GrassCanSpread() const {
        // One grass cell with one suitable neighbour is enough. HoldsPiece rather than Open is
        // asked, so a neighbour whose piece lies under wire also counts.
        for (int i = 0; i < b_.size(); ++i) {
            if (b_.cell(i).grass != kinds::kGrass) continue;
            for (const int side : b_.Neighbours(i))
                if (side >= 0 && b_.HoldsPiece(side) && b_.cell(side).grass != kinds::kGrass)
                    return std::nullopt;
        }
        return std::string("no grass has an uncovered cell beside it to spread to");
    }

    // Each kind the goal asks for has a generator, and its pieces' path ends at an exit.
    std::optional<std::string> IngredientsLeave() const {
        if (b_.exits.empty()) return std::string("an INGREDIENT stage without exits");
        // Sources 5 to 7 belong to the first count and 8 to 10 to the second. The layout places
        // only 5 and 8, but the whole range is accepted. A kind with a count of 0 is skipped.
        for (const auto& [count, first, last] :
             {std::tuple{recipe_.count[0], 5, 7}, std::tuple{recipe_.count[1], 8, 10}}) {
            if (count == 0) continue;
            bool found = false;
            for (int g = 0; g < b_.size(); ++g) {
                if (b_.cell(g).source < first || b_.cell(g).source > last) continue;
                found = true;
                std::vector<int> path = Downstream(links_, g);
                // The generator goes in front so that a one-cell path, such as a pocket, ends at
                // the generator itself.
                path.insert(path.begin(), g);
                int end = g;
                for (const int s : path) {
                    // The path counts only up to the first permanent cell. With two open cells, a
                    // hole and another cell after the generator, the end is the second open cell.
                    // Each generator of the kind must pass, not just one of them.
                    if (b_.Permanent(s)) break;
                    end = s;
                }
                if (std::ranges::find(b_.exits, b_.Place(end)) == b_.exits.end())
                    return fmt::format("the ingredients from {} end at {}, which is no exit", Where(b_, g),
                                       Where(b_, end));
            }
            if (!found) return fmt::format("no generator of ingredient kind {}", first == 5 ? 1 : 2);
        }
        return std::nullopt;
    }
};

}  // namespace

std::optional<std::string> CheckBoard(const StageRecipe& recipe, const StageBoard& board) {
    // The links are derived anew on each call, so the board should be checked after its last
    // change.
    return Checker(recipe, board).Run();
}

int GoalUnits(const StageRecipe& recipe, const StageBoard& board) {
    int units = 0;
    for (int i = 0; i < board.size(); ++i) {
        const Cell& c = board.cell(i);
        switch (recipe.goal) {
            case Goal::BLOCKS:
                // A double block counts twice: ten single and four double blocks make 18 units.
                units += c.base == kinds::kBlock ? 1 : c.base == kinds::kDoubleBlock ? 2 : 0;
                break;
            case Goal::SOLID:
                units += board.Playable(i) && Excrement(c.obstacle) ? Layers(c.obstacle) : 0;
                break;
            case Goal::GRASS:
                // Counts the cells still to be covered, so seeds already planted are not part of
                // the goal, while playable cells under obstacles are.
                units += board.Playable(i) && c.grass != kinds::kGrass ? 1 : 0;
                break;
            default:
                break;
        }
    }
    // These goals ask for pieces, not cells, so the amount comes from the recipe and the board has
    // no say in it.
    if (recipe.goal == Goal::COLLECT || recipe.goal == Goal::INGREDIENT)
        units = recipe.count[0] + recipe.count[1];
    return units;
}

}  // namespace stagegen
