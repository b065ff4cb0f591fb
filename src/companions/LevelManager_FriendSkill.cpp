// Firing the companion's skill: the weighted choice of its target cells, the colour search, the
// random roll of the cherry-blossom companion, and the hand-over to the skill show.
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "board/GrassSquare.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "companions/FriendSkillCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {
namespace {

// The five weights of a weighted search, its colour preference and its filters.
struct SkillWeights {
    // Added when the piece has the preferred colour. For this and the other weights, 0 switches
    // the test off and a negative number pushes the square down the ranking.
    int  color;
    int  preferredColor;  // -1: none
    int  special;
    // Added once, however many of the four neighbours hold a special piece.
    int  specialBeside;
    // Can be added twice when the stage target is ingredients.
    int  stageTarget;
    // Only a share of this is added, set by the layers of the obstacle.
    int  obstacle;
    bool plainPiecesOnly;  // a piece present, of no special kind, on a plain cell
};

constexpr SkillWeights kMinibuta{0, -1, -50, -20, 200, 50, false};
// A piece of colour 5 beside a special one scores 350 + 200 = 550, while another colour on a stage
// target scores 100. The -350 has no effect here, as plainPiecesOnly leaves no special pieces to
// score.
constexpr SkillWeights kKaisendon{350, 5, -350, 200, 100, 0, true};
constexpr SkillWeights kSamuraiFujisan{0, -1, -100, -50, 160, 30, false};
constexpr SkillWeights kSakura{350, 1, -350, 200, 100, 0, true};
// Obstacles lead here: a single layer gives 400 / 4 = 100, twice the 50 of a stage target.
constexpr SkillWeights kKimuchi{0, -1, -50, -20, 50, 400, false};

// The levels of one companion share their weights. A null result tells FriendSkillActive that the
// skill is not a plain weighted search, so it goes on to its other branches.
const SkillWeights* WeightsOf(const Skill skill) {
    switch (skill) {
        case Skill::DESTROY_SOLO_MINIBUTA_LV1:
        case Skill::DESTROY_SOLO_MINIBUTA_MAX:
            return &kMinibuta;
        case Skill::ADD_STRIPPED_KAISENDO_LV1:
        case Skill::ADD_STRIPPED_KAISENDO_MAX:
            return &kKaisendon;
        case Skill::DESTROY_X_SAMURAI_LV1:
        case Skill::DESTROY_X_SAMURAI_MAX:
        case Skill::DESTROY_PACKAGE_FUJISAN_LV1:
        case Skill::DESTROY_PACKAGE_FUJISAN_LV2:
        case Skill::DESTROY_PACKAGE_FUJISAN_MAX:
            return &kSamuraiFujisan;
        case Skill::ADD_RANDOM_SAKURA_LV1:
        case Skill::ADD_RANDOM_SAKURA_MAX:
            return &kSakura;
        case Skill::DESTROY_KIMUCHI_LV1:
        case Skill::DESTROY_KIMUCHI_MAX:
            return &kKimuchi;
        default:
            return nullptr;
    }
}

// The cherry-blossom roll: r from 1 to 99 up to `upTo` gives that member and quantity.
struct SakuraRoll {
    // Inclusive upper bound. The entries of a table must ascend, since the first one that reaches
    // the roll wins.
    int   upTo;
    Skill drawn;
    int   quantity;
};
// Of the 99 possible rolls, 19 give the package, 50 the stripped and 30 the marmalade member.
constexpr SakuraRoll kSakuraLv1Rolls[] = {{19, Skill::ADD_RANDOM_PACKAGE_SAKURA, 1},
                                          {69, Skill::ADD_RANDOM_STRIPPED_SAKURA, 1},
                                          {99, Skill::ADD_RANDOM_MARMALADE_SAKURA, 2}};
// Here the 99 rolls split into 14, 20, 45 and 20.
constexpr SakuraRoll kSakuraMaxRolls[] = {{14, Skill::ADD_RANDOM_BOMB_SAKURA, 1},
                                          {34, Skill::ADD_RANDOM_PACKAGE_SAKURA, 1},
                                          {79, Skill::ADD_RANDOM_STRIPPED_SAKURA, 2},
                                          {99, Skill::ADD_RANDOM_MARMALADE_SAKURA, 3}};

SakuraRoll RollSakura(const Skill skill) {
    const int         r = fe::Random::Range(1, 100);
    const bool        max = skill == Skill::ADD_RANDOM_SAKURA_MAX;
    // The tables differ in length, so the walk uses a pair of pointers. At level 1 a roll of 20
    // passes the entry of 19 and stops at 69.
    const SakuraRoll* begin = max ? std::begin(kSakuraMaxRolls) : std::begin(kSakuraLv1Rolls);
    const SakuraRoll* end = max ? std::end(kSakuraMaxRolls) : std::end(kSakuraLv1Rolls);
    for (const SakuraRoll* roll = begin; roll != end; ++roll)
        if (r <= roll->upTo) return *roll;
    // The last entry stands in for a roll above the final bound, so the function has a result for
    // any number.
    return *(end - 1);
}

// The obstacle weight's share by layers: a quarter for one, a third for two, a half for three.
int ObstacleShare(const SquareTypes type, const int weight) {
    // Integer division drops the remainder: a weight of 30 gives 7, 10 or 15. A type not listed
    // adds nothing, even if it is an obstacle.
    switch (type) {
        case SquareTypes::WIREBLOCK:
        case SquareTypes::THRIVING:
        case SquareTypes::EXCREMENTBLOCK:
        case SquareTypes::LITEWIREBLOCK:
        case SquareTypes::ICE_BLOCK:
        case SquareTypes::BLUE_CHAIN_BLOCK:
        case SquareTypes::RED_CHAIN_BLOCK:
            return weight / 4;
        case SquareTypes::DOUBLEEXCREMENTBLOCK:
        case SquareTypes::ICE_DOUBLEBLOCK:
        case SquareTypes::BLUE_DOUBLE_CHAIN_BLOCK:
        case SquareTypes::RED_DOUBLE_CHAIN_BLOCK:
            return weight / 3;
        case SquareTypes::TRIPLEEXCREMENTBLOCK:
        case SquareTypes::ICE_TRIPLEBLOCK:
        case SquareTypes::BLUE_TRIPLE_CHAIN_BLOCK:
        case SquareTypes::RED_TRIPLE_CHAIN_BLOCK:
            return weight / 2;
        default:
            return 0;
    }
}

bool IsIngredient(const ItemsTypes kind) {
    return kind == ItemsTypes::INGREDIENT_01 || kind == ItemsTypes::INGREDIENT_02;
}

// Lists the kinds that are not special, so a kind newly added to the enum counts as special until
// it is named here.
bool IsSpecial(const ItemsTypes kind) {
    switch (kind) {
        case ItemsTypes::NONE:
        case ItemsTypes::ROBOT:
        case ItemsTypes::OLD:
        case ItemsTypes::INFLUENZA:
        case ItemsTypes::INGREDIENT_01:
        case ItemsTypes::INGREDIENT_02:
            return false;
        default:
            return true;
    }
}

// Lists the kinds that do count, the reverse of IsSpecial, so a new kind earns no neighbour bonus
// until it is added.
bool IsSpecialBeside(const ItemsTypes kind) {
    return kind == ItemsTypes::VERTICAL_STRIPPED || kind == ItemsTypes::HORIZONTAL_STRIPPED ||
           kind == ItemsTypes::PACKAGE || kind == ItemsTypes::BOMB || kind == ItemsTypes::MARMALADE;
}

// Null entries are skipped, so the result can be shorter than the input.
std::vector<fe::Ref<Square>> Refs(const std::vector<Square*>& squares) {
    std::vector<fe::Ref<Square>> refs;
    for (Square* square : squares)
        if (square) refs.emplace_back(*square);
    return refs;
}

// Whether the cell is destroyable and some ingredient still wanted stands on a cell that leads into it.
template <class Leads>
bool IngredientFallsInto(const LevelManager& level, const Square& square, Leads leads) {
    if (!square.destroyable) return false;
    // Ingredients are numbered from 1 and this array from 0, hence the index - 1 below. An
    // ingredient with nothing left to collect is passed over.
    const int wanted[] = {level.targetItems_1, level.targetItems_2};
    for (int index = 1; index <= 2; ++index) {
        if (wanted[index - 1] <= 0) continue;
        if (const std::optional<std::vector<Item*>> ingredients = level.GetIngredients(index))
            for (const Item* ingredient : *ingredients)
                if (const Square* on = ingredient ? ingredient->square.get() : nullptr; on && leads(*on))
                    return true;
    }
    return false;
}

}  // namespace

// Chooses how to find targets from the skill: a roll followed by a weighted search, a weighted
// search alone, a search by colour, or no targets at all. The squares then go to the counter,
// which plays the show. Past the guard, every path ends in SetFriendInit, even when no target was
// found and nothing played.
void LevelManager::FriendSkillActive() {
    // Both flags are cleared ahead of the guard, so they drop even when no companion is chosen.
    limitTime_start = false;
    friend_on_skill = false;
    FriendSkillCounter* counter = _FriendSkillCounter.get();
    // Without a chosen companion nothing fires.
    if (!counter || !counter->HasFriend()) return;
    // HasFriend has to come first, as the chosen info is dereferenced here.
    const FriendInfo& info = *counter->choosing_friendInfo;
    // Counted before the search, so a firing that finds no target counts as well.
    ++counter->fired_count;
    const Skill skill = info.skill_ID;
    // A negative count from the table wants no target.
    const int wanted = std::max(0, static_cast<int>(info.skill_target_quantity));

    if (skill == Skill::ADD_RANDOM_SAKURA_LV1 || skill == Skill::ADD_RANDOM_SAKURA_MAX) {
        // Rolled once and kept, because the quantity searched for and the skill shown must come
        // from the same entry.
        const SakuraRoll                          roll = RollSakura(skill);
        const std::vector<int>                    colors{kSakura.preferredColor};
        const std::optional<std::vector<Square*>> found = GetPrioritySquaresByCondition(
            kSakura.color, kSakura.special, kSakura.specialBeside, kSakura.stageTarget, kSakura.obstacle,
            roll.quantity, &colors, true, true, true, false);
        // This skill needs its full quantity: a roll of 3 with only two fitting squares plays
        // nothing. The weighted branch below accepts fewer.
        if (found && static_cast<int>(found->size()) == roll.quantity)
            counter->PlayFriendSkillAnimation(Refs(*found), roll.drawn);
    } else if (const SkillWeights* w = WeightsOf(skill)) {
        // Built even when the preference is -1, but then a null pointer is passed and no colour is
        // scored.
        const std::vector<int>                    colors{w->preferredColor};
        const std::optional<std::vector<Square*>> found =
            GetPrioritySquaresByCondition(w->color, w->special, w->specialBeside, w->stageTarget, w->obstacle,
                                          wanted, w->preferredColor >= 0 ? &colors : nullptr,
                                          w->plainPiecesOnly, w->plainPiecesOnly, w->plainPiecesOnly, false);
        // Nothing plays if squares were wanted and none qualified. A short list still plays, and
        // so does the empty list that a wanted count of 0 gives.
        if (found) counter->PlayFriendSkillAnimation(Refs(*found), skill);
    } else if (skill == Skill::DESTROY_CHIMACHUGORI_LV1 || skill == Skill::DESTROY_CHIMACHUGORI_MAX) {
        // Plays even if no square of the colour was found, then with an empty list.
        counter->PlayFriendSkillAnimation(Refs(GetSquaresByColor(info.skill_color, wanted)), skill);
    } else {
        counter->PlayFriendSkillAnimation({}, skill);
    }

    counter->SetFriendInit();
}

// Filters the board, scores what is left and takes the best squares, drawing at random only inside
// the group of equal scores that does not fit whole. Returns nullopt only if squares were wanted
// and none passed the filters; a wanted count of 0 gives an empty list.
std::optional<std::vector<Square*>> LevelManager::GetPrioritySquaresByCondition(
    const int color_permission_score, const int special_item_type, const int special_at_around,
    const int stage_target, const int order_by_obstacle, const int result_quantity,
    const std::vector<int>* color_permission, const bool item_exist_only, const bool itemtype_none_only,
    const bool square_type_empty_only, const bool square_type_obstacle_only) {
    std::vector<Square*> candidates;
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* square = ref.get();
        if (!square || square->type == SquareTypes::NONE || square->type == SquareTypes::UNDESTROYABLE)
            continue;
        const Item* piece = square->item.get();
        const bool  plain = square->type == SquareTypes::EMPTY;
        // A plain cell needs a piece to be a target, while an obstacle cell may stand without one.
        if (plain && !piece) continue;
        // Ingredients are left out whatever the filters say.
        if (piece && IsIngredient(piece->currentType)) continue;
        if (item_exist_only && !piece) continue;
        if (itemtype_none_only && (!piece || piece->currentType != ItemsTypes::NONE)) continue;
        if (square_type_empty_only && !plain) continue;
        // Opposite to the filter above; with both set no square would pass.
        if (square_type_obstacle_only && plain) continue;
        candidates.push_back(square);
    }

    const int want = std::max(0, result_quantity);
    // When the candidates just meet the count, or fall short of it, there is nothing to choose.
    // They go back in board order, unscored, with their old search_algorithm_score.
    if (static_cast<int>(candidates.size()) == want) return candidates;
    if (static_cast<int>(candidates.size()) < want) {
        if (candidates.empty()) return std::nullopt;
        return candidates;
    }

    for (Square* square : candidates) {
        const Item* piece = square->item.get();
        int         score = 0;
        if (color_permission_score != 0 && color_permission && piece)
            for (const int color : *color_permission)
                if (piece->COLOR == color) score += color_permission_score;
        if (special_item_type != 0 && piece && IsSpecial(piece->currentType)) score += special_item_type;
        if (special_at_around != 0 && CheckSpecialItemExistInRound(*square)) score += special_at_around;
        if (stage_target != 0) {
            if (CheckStageTargetSquare(*square)) score += stage_target;
            // A square that is both among an ingredient's paths and its direct next step gets the
            // weight twice: 200 + 200 = 400 with kMinibuta.
            if (target == Target::INGREDIENT && CheckIngredientTargetNextSquare(*square))
                score += stage_target;
        }
        // With kKimuchi a double layer adds 400 / 3 = 133.
        if (order_by_obstacle != 0) score += ObstacleShare(square->type, order_by_obstacle);
        // Kept on the square for the sort and the grouping below. Each candidate is written before
        // the sort, so scores of an earlier search do not mix in.
        square->search_algorithm_score = score;
    }

    // The best-scored squares first; equal scores keep their board order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Square* a, const Square* b) {
        return a->search_algorithm_score > b->search_algorithm_score;
    });
    std::vector<Square*> chosen;
    int                  need = want;
    for (std::size_t at = 0; at < candidates.size() && need > 0;) {
        // Finds the end of the run of equal scores. For scores 550, 350, 350, 350 and a want of 2,
        // the first run is taken whole and one of the three others is drawn.
        std::size_t end = at;
        while (end < candidates.size() &&
               candidates[end]->search_algorithm_score == candidates[at]->search_algorithm_score)
            ++end;
        std::vector<Square*> tier(candidates.begin() + static_cast<std::ptrdiff_t>(at),
                                  candidates.begin() + static_cast<std::ptrdiff_t>(end));
        if (static_cast<int>(tier.size()) <= need) {
            chosen.insert(chosen.end(), tier.begin(), tier.end());
            need -= static_cast<int>(tier.size());
        } else {
            for (; need > 0; --need) {
                const int pick = fe::Random::Range(0, static_cast<int>(tier.size()));
                chosen.push_back(tier[static_cast<std::size_t>(pick)]);
                // Removing the drawn square prevents a second pick of it, and the next draw uses
                // the smaller size as its range.
                tier.erase(tier.begin() + pick);
            }
        }
        at = end;
    }
    // Holds exactly the wanted number, since there were more candidates than that.
    return chosen;
}

bool LevelManager::CheckSpecialItemExistInRound(const Square& square) const {
    // Looks at the four sides, not the diagonals. A missing neighbour, as at the board's edge, is
    // skipped.
    for (const Square* beside : {square.GetNeighborTop(false), square.GetNeighborBottom(false),
                                 square.GetNeighborLeft(false), square.GetNeighborRight(false)})
        if (beside && beside->item && IsSpecialBeside(beside->item->currentType)) return true;
    return false;
}

bool LevelManager::CheckStageTargetSquare(const Square& square) const {
    switch (target) {
        case Target::SCORE:
            // Every square counts, so the bonus raises all scores alike and leaves their ranking
            // unchanged.
            return true;
        case Target::COLLECT: {
            const Item* piece = square.item.get();
            // A colour stops counting once its remaining number reaches 0, so the search turns to
            // the colour still wanted.
            return piece && ((targetItems_1 > 0 && piece->COLOR == target_color_1) ||
                             (targetItems_2 > 0 && piece->COLOR == target_color_2));
        }
        case Target::INGREDIENT:
            // Accepts a square found anywhere among the ingredient cell's next_squares, not just
            // its direct next one.
            return IngredientFallsInto(*this, square, [&square](const Square& on) {
                for (const fe::Ref<Square>& path : on.next_squares)
                    if (path.get() == &square) return true;
                return false;
            });
        case Target::BLOCKS:
            return square.type == SquareTypes::BLOCK || square.type == SquareTypes::DOUBLEBLOCK ||
                   square.type == SquareTypes::TRIPLEBLOCK;
        case Target::SOLID:
            return square.type == SquareTypes::EXCREMENTBLOCK ||
                   square.type == SquareTypes::DOUBLEEXCREMENTBLOCK ||
                   square.type == SquareTypes::TRIPLEEXCREMENTBLOCK;
        case Target::GRASS: {
            const bool covered = square.grassSquare && square.grassSquare->_grass == Grass::GRASS;
            // With targetBlocks at 51 the grass squares are the targets, at 50 the squares without
            // grass. A square with no grassSquare counts as uncovered.
            return targetBlocks > 50 ? covered : !covered;
        }
        default:
            // Other stage targets earn no bonus.
            return false;
    }
}

bool LevelManager::CheckIngredientTargetNextSquare(const Square& square) const {
    // Stricter than the ingredient case of CheckStageTargetSquare: only the single next_square
    // counts. The search adds this result on top of that one.
    return IngredientFallsInto(*this, square,
                               [&square](const Square& on) { return on.next_square.get() == &square; });
}

// Takes the first matches in board order, with no scoring or random draw, and may return fewer
// than asked.
std::vector<Square*> LevelManager::GetSquaresByColor(const int color, const int quantity) const {
    std::vector<Square*> found;
    const int            want = std::max(0, quantity);
    for (const fe::Ref<Square>& ref : squaresArray) {
        // Tested before each square, so a quantity of 0 or less returns an empty list at once.
        if (static_cast<int>(found.size()) >= want) break;
        Square* square = ref.get();
        // Only plain cells are taken, so a piece of the right colour on an obstacle is passed
        // over. The kind of the piece is not tested.
        if (square && square->type == SquareTypes::EMPTY && square->item && square->item->COLOR == color)
            found.push_back(square);
    }
    return found;
}

}  // namespace game
