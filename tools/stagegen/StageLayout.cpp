// Laying out a stage's board. Every draw comes from the row's seed, so a row always gives the same
// board; a layout that fails the soundness checks is drawn again, up to a bound.
#include "StageLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string_view>
#include <tuple>

#include "Rng.h"

namespace stagegen {
namespace {

// Builds a board from a recipe by drawing until one is sound. LayOut carves the holes and sets
// gravity once, then lets an Attempt decorate its own copy with walls, teleports, generators,
// obstacles, blocks and grass, and ends each attempt with CheckBoard. One random generator runs
// through all the attempts, so the number and order of draws is part of the result: an extra or
// moved draw changes the boards that existing seeds give. Most scattering goes through
// PlaceInPatches, which works on a precomputed set of candidate cells and takes them in mirrored
// pairs where it can.
constexpr int kAttempts = 400;
// The chance that a pick starts a new patch although the current one could still grow. A higher
// value gives more and smaller patches.
constexpr int kNewPatchPercent = 25;

// ---- holes -------------------------------------------------------------------------------------

// One part of a shape: is the cell a hole? Shapes are mirrored across the vertical middle line.
using HoleTest = std::function<bool(int col, int row)>;

// Returns a test for one named part, or nullopt for an unknown name. The tests capture the sizes,
// n and the helper lambdas by value, so they stay valid after this function returns. What n means
// depends on the shape, and some shapes ignore it.
std::optional<HoleTest> ShapePart(const std::string_view name, const int n, const int W, const int H) {
    const auto fromSide = [W](int c) { return std::min(c, W - 1 - c); };
    const auto fromTopBottom = [H](int r) { return std::min(r, H - 1 - r); };
    // The doubled coordinates avoid halves. A width of 9 gives columns 3, 4 and 5; a width of 8
    // gives columns 3 and 4.
    const auto middle = [W](int c) { return std::abs(2 * c - (W - 1)) <= 2; };
    if (name == "full") return [](int, int) { return false; };
    // Cuts a triangle from each corner. With n = 2 the holes at the top left are (0, 0), (1, 0)
    // and (0, 1), since their distances add up to less than 2; (1, 1) stays.
    if (name == "corners") return [=](int c, int r) { return fromSide(c) + fromTopBottom(r) < n; };
    if (name == "topcorners") return [=](int c, int r) { return fromSide(c) + r < n; };
    if (name == "bottomcorners") return [=](int c, int r) { return fromSide(c) + (H - 1 - r) < n; };
    if (name == "notch") return [=](int c, int r) { return r < n && middle(c); };
    if (name == "bottomnotch") return [=](int c, int r) { return r >= H - n && middle(c); };
    // A block of holes in the middle, with the playable cells around it. On a 9 by 9 board n = 3
    // removes columns 3 to 5 of rows 3 to 5.
    if (name == "frame")
        return [=](int c, int r) { return std::abs(2 * c - (W - 1)) < n && std::abs(2 * r - (H - 1)) < n; };
    if (name == "pillars")
        return [=](int c, int r) { return (c == 2 || c == W - 3) && (r == 2 || r == H - 3); };
    // Rows count from 0, so band:4 removes the fifth row and band:0 the top one.
    if (name == "band") return [=](int, int r) { return r == n; };
    // Only an odd width has a middle column to remove; on an even width this part makes no holes.
    if (name == "twin") return [=](int c, int) { return W % 2 == 1 && c == W / 2; };
    // Removes an n by n square from each corner, which leaves a plus shape.
    if (name == "cross") return [=](int c, int r) { return fromSide(c) < n && fromTopBottom(r) < n; };
    if (name == "hourglass")
        return [=](int c, int r) { return std::abs(2 * r - (H - 1)) <= 2 && fromSide(c) < n; };
    if (name == "cut") return [=](int, int r) { return r >= n; };
    // The bottom cell of the n-th column from each side becomes a pocket: the cell above it a hole.
    if (name == "pockets") return [=](int c, int r) { return fromSide(c) == n - 1 && r == H - 2; };
    return std::nullopt;
}

// "corners:2+band:4": the union of the parts' holes.
std::optional<std::string> ApplyShape(const std::string& shape, StageBoard& board) {
    // Takes one part off the front per round. For \"corners:2+band:4\" the first round reads name
    // \"corners\" and value \"2\" and leaves \"band:4\"; the second finds no plus and takes the
    // rest. An empty shape leaves the board full.
    std::string_view rest = shape;
    while (!rest.empty()) {
        const std::size_t      plus = rest.find('+');
        const std::string_view part = rest.substr(0, plus);
        rest.remove_prefix(plus == std::string_view::npos ? rest.size() : plus + 1);
        const std::size_t      colon = part.find(':');
        const std::string_view name = part.substr(0, colon);
        // The value used when a part has no colon: \"notch\" means \"notch:1\".
        int                    n = 1;
        if (colon != std::string_view::npos) {
            const std::string_view value = part.substr(colon + 1);
            // The number must fill the whole value. \"2x\" stops early and an empty value has no
            // digits, so both are refused, as is a negative count.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc{} || end != value.data() + value.size() || n < 0)
                return fmt::format("shape part '{}': '{}' is not a count", part, value);
        }
        const std::optional<HoleTest> hole = ShapePart(name, n, board.cols(), board.rows());
        if (!hole)
            return fmt::format(
                "'{}' is not a shape (full, corners, topcorners, bottomcorners, notch, "
                "bottomnotch, frame, pillars, band, twin, cross, hourglass, pockets, cut)",
                name);
        for (int i = 0; i < board.size(); ++i) {
            const At at = board.Place(i);
            // Replaces the whole cell, its direction included, which is why LayOut sets gravity
            // only after the shape. Parts only add holes, so their order does not change the
            // result.
            if ((*hole)(at.col, at.row)) board.cell(i) = Cell{.base = kinds::kHole};
        }
    }
    return std::nullopt;
}

// ---- gravity -----------------------------------------------------------------------------------

int Gravity(const Layout layout, const int c, const int r, const int W, const int H) {
    using namespace kinds;
    switch (layout) {
        case Layout::Down:
            return DOWN;
        case Layout::Up:
            return UP;
        case Layout::Left:
            return LEFT;
        case Layout::Right:
            return RIGHT;
        case Layout::SplitLR:
            // On a width of 9, columns 0 to 3 fall LEFT, 5 to 8 fall RIGHT and column 4 falls
            // DOWN. An even width has no middle column, so no cell falls DOWN.
            return 2 * c < W - 1 ? LEFT : 2 * c > W - 1 ? RIGHT : DOWN;
        case Layout::SplitUD:
            // On an odd height the middle row joins the lower half: with 9 rows, rows 0 to 3 go UP
            // and rows 4 to 8 go DOWN.
            return 2 * r < H - 1 ? UP : DOWN;
        case Layout::Halves:
            // On an odd width the middle column joins the left half: with 9 columns, 0 to 4 fall
            // DOWN and 5 to 8 go UP.
            return 2 * c <= W - 1 ? DOWN : UP;
        case Layout::Rows:
            return r % 2 == 0 ? RIGHT : LEFT;
        case Layout::Zigzag:
            return c % 2 == 0 ? DOWN : UP;
    }
    return DOWN;
}

// ---- patches -----------------------------------------------------------------------------------

// Picks about `count` cells among the candidates in patches that grow from random seeds, each cell
// with its mirror image; `take`(cell, patch) marks one. Returns the cells taken.
std::vector<int> PlaceInPatches(const StageBoard& board, Rng& rng, std::vector<bool> candidate,
                                const int count, const std::function<void(int, int)>& take) {
    std::vector<int> taken, patch;
    int              patches = 0;
    // Strikes the cell off the candidates as it is taken, so no cell is taken twice. The candidate
    // list is this function's own copy. Patch numbers passed to take start at 1, as the counter is
    // raised before the first pick.
    const auto       pick = [&](const int i) {
        candidate[static_cast<std::size_t>(i)] = false;
        taken.push_back(i);
        patch.push_back(i);
        take(i, patches);
    };
    // The count is tested once per pair, so the result can be one over: a count of 5 reached by
    // three pairs takes 6 cells.
    while (static_cast<int>(taken.size()) < count) {
        std::vector<int> frontier, open;
        for (int i = 0; i < board.size(); ++i) {
            if (!candidate[static_cast<std::size_t>(i)]) continue;
            open.push_back(i);
            // A candidate is on the frontier if it touches a cell of the current patch. The patch
            // holds the mirror images too, so it can grow on both sides of the board.
            for (const int side : board.Neighbours(i))
                if (side >= 0 && std::ranges::find(patch, side) != patch.end()) {
                    frontier.push_back(i);
                    break;
                }
        }
        // Running out of candidates is no error; fewer cells than asked for are taken.
        if (open.empty()) break;
        // The chance is drawn only when the patch can grow. Reordering these conditions would
        // change the number of draws and with it the boards of existing seeds.
        const bool fresh = patch.empty() || frontier.empty() || rng.Chance(kNewPatchPercent);
        if (fresh) {
            patch.clear();
            ++patches;
        }
        // Neither list can be empty here: the loop has left if open is, and an empty frontier
        // forces a fresh patch.
        const std::vector<int>& from = fresh ? open : frontier;
        const int               i = from[static_cast<std::size_t>(rng.Below(static_cast<int>(from.size())))];
        pick(i);
        const int m = board.Mirror(i);
        // In a middle column the cell is its own mirror image and has just been struck off, so it
        // is not taken again. A mirror cell that is no candidate is left out, which leaves a
        // single cell.
        if (candidate[static_cast<std::size_t>(m)]) pick(m);
    }
    return taken;
}

// The test runs once per cell, before anything is placed. Changes made while placing do not alter
// the set.
std::vector<bool> Where(const StageBoard& board, const std::function<bool(int)>& test) {
    std::vector<bool> out(static_cast<std::size_t>(board.size()));
    for (int i = 0; i < board.size(); ++i) out[static_cast<std::size_t>(i)] = test(i);
    return out;
}

int PercentOf(const std::vector<bool>& cells, const int percent) {
    const int n = static_cast<int>(std::ranges::count(cells, true));
    // Rounds to the nearest whole, halves up: 30 percent of 45 cells is 13.5 and gives (1350 + 50)
    // / 100 = 14.
    return (n * percent + 50) / 100;
}

// ---- links -------------------------------------------------------------------------------------

// A playable cell that takes no pieces from a playable cell: where a generator must stand.
bool Head(const StageBoard& board, const Links& links, const int i) {
    const int e = links.enter[static_cast<std::size_t>(i)];
    return board.Playable(i) && (e < 0 || board.Permanent(e));
}

// A playable cell whose pieces go nowhere playable: where a path ends.
bool Tail(const StageBoard& board, const Links& links, const int i) {
    const int n = links.next[static_cast<std::size_t>(i)];
    return board.Playable(i) && (n < 0 || board.Permanent(n));
}

bool TeleportFrom(const StageBoard& board, const int i) {
    return std::ranges::any_of(board.teleports, [&](const Teleport& t) { return board.Index(t.from) == i; });
}

bool TeleportEnd(const StageBoard& board, const int i) {
    return std::ranges::any_of(board.teleports, [&](const Teleport& t) {
        return board.Index(t.from) == i || board.Index(t.to) == i;
    });
}

// The head of the path a playable cell lies on.
int HeadOf(const StageBoard& board, const Links& links, int i) {
    // Walks the chain from the nearest cell upwards and stops before the first permanent one. A
    // cell that nothing playable feeds is its own head.
    for (const int s : links.upstream[static_cast<std::size_t>(i)]) {
        if (board.Permanent(s)) break;
        i = s;
    }
    return i;
}

// Teleports join the end of one path to the head of another. Bridges come first (the head lies straight
// on in the end's direction, across holes or walls), then the nearest pairs, those that lead on down the
// board before those that lead back; the paths joined never run in a circle.
std::optional<std::string> PlaceTeleports(const StageRecipe& recipe, StageBoard& board, Rng& rng) {
    if (recipe.teleports == 0) return std::nullopt;
    // Taken before any teleport is placed and not refreshed, so ends and heads below mean the
    // plain falls. Which paths have been joined since is tracked in root instead.
    const Links links = ComputeLinks(board);
    struct Pair {
        int           tail, head;
        int           bridge, distance;
        int           backward;  // the head comes before the end in board order
        std::uint64_t key;
    };
    std::vector<Pair> pairs;
    for (int t = 0; t < board.size(); ++t) {
        if (!Tail(board, links, t)) continue;
        for (int h = 0; h < board.size(); ++h) {
            // A path's own head is no partner for its end, as that would close a circle at once.
            if (!Head(board, links, h) || HeadOf(board, links, t) == h) continue;
            const At a = board.Place(t), b = board.Place(h);
            // Straight on from the end, over cells that hold no piece.
            bool      bridge = false;
            const int d = board.cell(t).direction;
            const int dc = d == kinds::LEFT ? -1 : d == kinds::RIGHT ? 1 : 0;
            const int dr = d == kinds::UP ? -1 : d == kinds::DOWN ? 1 : 0;
            // A direction of NONE gives a step of 0, 0; the last test keeps that from looping on
            // one cell.
            for (At s{a.col + dc, a.row + dr}; board.OnBoard(s) && (dc != 0 || dr != 0);
                 s = {s.col + dc, s.row + dr}) {
                // The first cell that is not permanent decides. With the end in row 3 falling
                // DOWN, holes in rows 4 and 5 and the head in row 6, the pair is a bridge; any
                // other playable cell in between makes it an ordinary pair.
                if (board.Permanent(board.Index(s))) continue;
                bridge = board.Index(s) == h;
                break;
            }
            // Bridges get 0 so that they sort first. The random key is drawn for each pair and
            // matters only between pairs that are equal in everything else.
            pairs.push_back({t, h, bridge ? 0 : 1, std::abs(a.col - b.col) + std::abs(a.row - b.row),
                             h < t ? 1 : 0, rng.Next()});
        }
    }
    std::ranges::sort(pairs, {},
                      [](const Pair& p) { return std::tie(p.bridge, p.distance, p.backward, p.key); });
    // Paths by their heads; joined paths share one root, so a circle shows as a join within one root.
    std::vector<int> root(static_cast<std::size_t>(board.size()));
    std::iota(root.begin(), root.end(), 0);
    const std::function<int(int)> find = [&](int i) {
        while (root[static_cast<std::size_t>(i)] != i) i = root[static_cast<std::size_t>(i)];
        return i;
    };
    // Both are indexed by the head of a path: leaves marks paths a teleport already leads out of,
    // entered those one leads into. Each path gets at most one of each.
    std::vector<bool> leaves(static_cast<std::size_t>(board.size())), entered(leaves);
    for (const Pair& p : pairs) {
        if (static_cast<int>(board.teleports.size()) == recipe.teleports) break;
        const int from = HeadOf(board, links, p.tail);
        if (leaves[static_cast<std::size_t>(from)] || entered[static_cast<std::size_t>(p.head)] ||
            find(from) == find(p.head))
            continue;
        leaves[static_cast<std::size_t>(from)] = entered[static_cast<std::size_t>(p.head)] = true;
        // With paths A, B and C, joining A to B and B to C puts all three under root A. Joining C
        // to A is then refused above, because both ends already share that root.
        root[static_cast<std::size_t>(find(p.head))] = find(from);
        board.teleports.push_back({board.Place(p.tail), board.Place(p.head)});
    }
    // This fault ends only the current draw. The next one may place its walls differently and so
    // have other paths to join.
    if (static_cast<int>(board.teleports.size()) < recipe.teleports)
        return fmt::format("only {} of the {} teleports fit: the board has too few separate fall paths",
                           board.teleports.size(), recipe.teleports);
    return std::nullopt;
}

// ---- one attempt -------------------------------------------------------------------------------

class Attempt {
  public:
    Attempt(const StageRecipe& recipe, const StageBoard& shaped, Rng& rng)
        : spec_(recipe), board_(shaped), rng_(rng) {}

    // The board, or why this draw gave none.
    std::optional<std::string> Run() {
        // The walls come first because they cut the fall paths that the teleports then join.
        PlaceWalls();
        if (auto fault = PlaceTeleports(spec_, board_, rng_)) return fault;
        // Computed after the teleports, so that heads and ends are those of the joined paths.
        // Generators, exits and ingredient sources are all placed from this one set of links.
        const Links links = ComputeLinks(board_);
        for (int i = 0; i < board_.size(); ++i)
            if (Head(board_, links, i)) board_.cell(i).source = kinds::kPlainSource;
        std::vector<At> ends;
        for (int i = 0; i < board_.size(); ++i)
            if (Tail(board_, links, i) && !TeleportFrom(board_, i)) ends.push_back(board_.Place(i));
        if (spec_.goal == Goal::INGREDIENT) board_.exits = ends;
        if (spec_.leaf) board_.leaves = ends;
        // Has to run after generators and exits are known, and before PlaceObstacles, which keeps
        // off both and would otherwise have covered cells to choose from.
        if (auto fault = PlaceIngredientSources(links)) return fault;
        PlaceObstacles();
        if (auto fault = GoalObstaclesDominate()) return fault;
        PlaceBlocks();
        // Grass comes after the obstacles, because its seeds need open cells with open neighbours.
        PlaceGrass();
        return CheckBoard(spec_, board_);
    }

    const StageBoard& board() const { return board_; }

  private:
    const StageRecipe& spec_;
    // A copy of its own: a failed draw leaves the shaped board clean for the next one. The random
    // generator beside it is shared, so its state carries on.
    StageBoard         board_;
    Rng&               rng_;

    bool Exit(const int i) const {
        return std::ranges::find(board_.exits, board_.Place(i)) != board_.exits.end();
    }

    // Within the top rows the row keeps its goal's cells to.
    bool InReach(const int i) const { return spec_.reach == 0 || board_.Place(i).row < spec_.reach; }

    void PlaceWalls() {
        if (spec_.walls == 0) return;
        PlaceInPatches(board_, rng_, Where(board_, [&](int i) { return board_.Playable(i); }), spec_.walls,
                       [&](int i, int) { board_.cell(i).obstacle = kinds::kUndestroyable; });
    }

    // Ingredients of the first kind on the left, of the second on the right, where they have the longest
    // way to fall; or in the locked pockets.
    std::optional<std::string> PlaceIngredientSources(const Links& links) {
        if (spec_.goal != Goal::INGREDIENT) return std::nullopt;
        // The order in this list decides the side, not the kind itself: entry 0 prefers the left
        // and entry 1 the right. A stage that wants only the second kind therefore prefers the
        // left.
        std::vector<int> kindsWanted;
        if (spec_.count[0] > 0) kindsWanted.push_back(kinds::kIngredient1Source);
        if (spec_.count[1] > 0) kindsWanted.push_back(kinds::kIngredient2Source);
        std::vector<int> sources;
        for (int i = 0; i < board_.size(); ++i)
            if (board_.Generator(i)) sources.push_back(i);
        if (spec_.ingredients == IngredientMode::Pocket) {
            std::vector<int> pockets;
            // A pocket is a generator that is also the end of its path and an exit, so the
            // ingredient leaves from the cell it appears in.
            for (const int g : sources)
                if (Tail(board_, links, g) && Exit(g)) pockets.push_back(g);
            if (pockets.size() < kindsWanted.size())
                return fmt::format("{} pockets (one-cell paths) for {} ingredient kinds", pockets.size(),
                                   kindsWanted.size());
            for (std::size_t k = 0; k < kindsWanted.size(); ++k) {
                // In board order the first pocket goes to the first entry and the last to the
                // second. The size test above makes them two different cells when two kinds are
                // wanted.
                const int p = k == 0 ? pockets.front() : pockets.back();
                board_.cell(p).source = kindsWanted[k];
                // Covers the generator on purpose; the Generators check allows this for non-plain
                // sources in Pocket mode.
                board_.cell(p).obstacle = spec_.pocketObstacle;
            }
            return std::nullopt;
        }
        // The cells an ingredient falls through before its path ends.
        const auto length = [&](int g) {
            // The generator's own cell is not counted, and the count stops at the first permanent
            // cell.
            int cells = 0;
            for (const int s : Downstream(links, g)) {
                if (board_.Permanent(s)) break;
                ++cells;
            }
            return cells;
        };
        for (std::size_t k = 0; k < kindsWanted.size(); ++k) {
            const bool                          left = k == 0;
            int                                 best = -1;
            std::tuple<int, int, std::uint64_t> bestKey{};
            for (const int g : sources) {
                // Passes over a generator already given to the other kind, and one that stands on
                // an exit, where an ingredient would have no way to fall.
                if (board_.cell(g).source != kinds::kPlainSource || Exit(g)) continue;
                // In a middle column both tests hold: on a width of 9, column 4 gives 8 <= 8 and 8
                // >= 8, so it suits either side.
                const bool side = left ? 2 * board_.Place(g).col <= board_.cols() - 1
                                       : 2 * board_.Place(g).col >= board_.cols() - 1;
                // Tuples compare from the left, so length outweighs side. For the left entry, a
                // generator on the right with 8 cells below it beats one on the left with 7; the
                // side decides only between equal lengths, and the random number between what is
                // still equal.
                const std::tuple<int, int, std::uint64_t> key{length(g), side ? 1 : 0, rng_.Next()};
                if (best < 0 || key > bestKey) {
                    best = g;
                    bestKey = key;
                }
            }
            if (best < 0) return std::string("no generator left for an ingredient");
            board_.cell(best).source = kindsWanted[k];
        }
        return std::nullopt;
    }

    // Obstacles stay off generators, teleport ends and exits, so pieces always enter and leave.
    void PlaceObstacles() {
        if (spec_.obstacles.empty()) return;
        const bool              goal = spec_.goal == Goal::SOLID;
        // The reach limit applies only when the obstacles are the goal themselves; on other stages
        // they may lie anywhere.
        const std::vector<bool> candidates = Where(board_, [&](int i) {
            return board_.Open(i) && !board_.Generator(i) && !TeleportEnd(board_, i) && !Exit(i) &&
                   (!goal || InReach(i));
        });
        std::vector<int>        kindOfPatch;
        // The density is a share of the candidate cells, not of the whole board.
        PlaceInPatches(board_, rng_, candidates, PercentOf(candidates, spec_.density), [&](int i, int patch) {
            // Draws a kind the first time a patch number appears, so all cells of a patch, mirror
            // images included, get the same obstacle. Patch numbers start at 1, hence the minus 1
            // in the lookup.
            while (static_cast<int>(kindOfPatch.size()) < patch)
                kindOfPatch.push_back(spec_.obstacles[static_cast<std::size_t>(
                    rng_.Below(static_cast<int>(spec_.obstacles.size())))]);
            board_.cell(i).obstacle = kindOfPatch[static_cast<std::size_t>(patch - 1)];
        });
    }

    // A SOLID stage's patches are mostly excrement, whatever else its row mixes in.
    std::optional<std::string> GoalObstaclesDominate() const {
        if (spec_.goal != Goal::SOLID) return std::nullopt;
        int excrement = 0, others = 0;
        for (int i = 0; i < board_.size(); ++i) {
            const int o = board_.cell(i).obstacle;
            // Walls count on neither side.
            if (o == 9 || o == 11 || o == 12)
                ++excrement;
            else if (o != 0 && o != kinds::kUndestroyable)
                ++others;
        }
        // A tie passes. So does a board with no obstacles at all, which the goal check refuses
        // later for having no units.
        if (excrement >= others) return std::nullopt;
        return fmt::format("{} excrement cells among {} other obstacles", excrement, others);
    }

    void PlaceBlocks() {
        if (spec_.blockPercent == 0) return;
        const std::vector<bool> candidates =
            Where(board_, [&](int i) { return board_.HoldsPiece(i) && InReach(i); });
        PlaceInPatches(board_, rng_, candidates, PercentOf(candidates, spec_.blockPercent), [&](int i, int) {
            // A cell and its mirror image get the same number of layers.
            const int m = board_.Mirror(i);
            // PlaceInPatches takes a cell first and its mirror image right after. The first finds
            // no block opposite and draws its layers; the second finds that block and copies it,
            // without a draw of its own.
            const int twin = board_.cell(m).base;
            if (m != i && (twin == kinds::kBlock || twin == kinds::kDoubleBlock))
                board_.cell(i).base = twin;
            else
                board_.cell(i).base = rng_.Chance(spec_.doublePercent) ? kinds::kDoubleBlock : kinds::kBlock;
        });
    }

    // Seeds of grass on open cells with room around them, spread over the board.
    void PlaceGrass() {
        if (spec_.grassSeeds == 0) return;
        // A seed needs at least two open side neighbours, so the grass has somewhere to spread.
        std::vector<bool> candidates = Where(board_, [&](int i) {
            if (!board_.Open(i)) return false;
            int room = 0;
            for (const int side : board_.Neighbours(i)) room += side >= 0 && board_.Open(side) ? 1 : 0;
            return room >= 2;
        });
        int               placed = 0;
        while (placed < spec_.grassSeeds) {
            std::vector<int> open;
            for (int i = 0; i < board_.size(); ++i)
                if (candidates[static_cast<std::size_t>(i)]) open.push_back(i);
            // Ends with fewer seeds than the row asks for when no candidate is left; the draw goes
            // on with those.
            if (open.empty()) break;
            const int i = open[static_cast<std::size_t>(rng_.Below(static_cast<int>(open.size())))];
            const int m = board_.Mirror(i);
            // An odd count leaves its last seed without a mirror image.
            const std::vector<int> seeds =
                spec_.grassSeeds - placed >= 2 ? std::vector<int>{i, m} : std::vector<int>{i};
            for (const int s : seeds) {
                // In a middle column both entries are the same cell, and this keeps it from being
                // counted twice. The drawn cell is a candidate and so has no grass yet, which
                // means each round places at least one seed and the loop ends.
                if (board_.cell(s).grass == kinds::kGrass) continue;
                board_.cell(s).grass = kinds::kGrass;
                ++placed;
                candidates[static_cast<std::size_t>(s)] = false;
                // Taking the neighbours out of the candidates keeps later draws from landing right
                // beside this seed.
                for (const int side : board_.Neighbours(s))
                    if (side >= 0) candidates[static_cast<std::size_t>(side)] = false;
            }
        }
    }
};

}  // namespace

LayoutResult LayOut(const StageRecipe& recipe) {
    LayoutResult result;
    StageBoard   shaped(recipe.cols, recipe.rows);
    // Not retried: the shape involves no random draw, so a fault in it would come back each time.
    if (auto fault = ApplyShape(recipe.shape, shaped)) {
        result.error = fmt::format("{} (table line {}): {}", recipe.Name(), recipe.line, *fault);
        return result;
    }
    for (int i = 0; i < shaped.size(); ++i) {
        const At at = shaped.Place(i);
        shaped.cell(i).direction = Gravity(recipe.layout, at.col, at.row, recipe.cols, recipe.rows);
    }
    // Stands outside the loop so that each attempt continues the sequence. Seeding it anew per
    // attempt would repeat the same failed draw.
    Rng         rng(recipe.seed);
    std::string last;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Attempt                          a(recipe, shaped, rng);
        const std::optional<std::string> fault = a.Run();
        if (!fault) {
            result.board = a.board();
            return result;
        }
        last = *fault;
    }
    // Only the last draw's fault is reported; earlier ones may have failed for other reasons.
    result.error = fmt::format("{} (table line {}): no sound layout in {} draws; the last: {}", recipe.Name(),
                               recipe.line, kAttempts, last);
    return result;
}

}  // namespace stagegen
