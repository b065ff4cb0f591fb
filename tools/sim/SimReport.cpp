// The board, goals and stars of a stage in ferrumo-sim's JSON.
#include "SimReport.h"

#include <algorithm>

#include "board/BoardTypes.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "companions/FriendSkillCounter.h"
#include "flow/GameState.h"

namespace sim {
namespace {

using game::Target;

// Turns a level's state into ordered JSON: the board, the goals and the companion's skill charge.
// BoardJson builds its grid from CellJson, and GoalsJson builds its entries from Goal, which keeps
// the remaining count from going below 0. The level is taken by const reference and each report is
// a fresh value, so no state is kept between calls.
constexpr int kPieceColours = 6;

nlohmann::ordered_json CellJson(const game::Square* square) {
    nlohmann::ordered_json cell;
    cell["square"] = game::SquareTypesName(square ? square->type : game::SquareTypes::NONE);
    const game::Item* piece = square ? square->item.get() : nullptr;
    cell["item"] = piece ? nlohmann::ordered_json(game::ItemsTypesName(piece->currentType)) : nullptr;
    // The range test comes before color(), so a piece whose COLOR is below 0 or above 5 reports
    // null instead of a colour.
    cell["color"] = piece && piece->COLOR >= 0 && piece->COLOR < kPieceColours
                        ? nlohmann::ordered_json(piece->color())
                        : nullptr;
    return cell;
}

nlohmann::ordered_json Goal(const Target target, const int remaining) {
    // An overshot goal shows 0: with a first star at 1000 and a score of 1200 the difference is
    // -200, which is raised to 0.
    return {{"goal", game::TargetName(target)}, {"remaining", std::max(remaining, 0)}};
}

}  // namespace

nlohmann::ordered_json BoardJson(const game::LevelManager& level) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int row = 0; row < level.maxRows; ++row) {
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        // GetSquare takes the column first, while the JSON nests columns inside rows.
        for (int col = 0; col < level.maxCols; ++col)
            cells.push_back(CellJson(level.GetSquare(col, row, false)));
        rows.push_back(std::move(cells));
    }
    return rows;
}

nlohmann::ordered_json GoalsJson(const game::LevelManager& level, const int score) {
    nlohmann::ordered_json goals = nlohmann::ordered_json::array();
    const int              open[2] = {level.TargetItems_1(), level.TargetItems_2()};
    const int              wanted[2] = {level.targetItems_1_max, level.targetItems_2_max};
    switch (level.target) {
        case Target::SCORE:
            goals.push_back(Goal(level.target, level.star1 - score));
            break;
        case Target::COLLECT: {
            const int colours[2] = {level.target_color_1, level.target_color_2};
            // The stage's full count decides whether a goal is listed, not the open count, so a
            // finished goal stays in the list with 0 remaining.
            for (int i = 0; i < 2; ++i)
                if (wanted[i] > 0) {
                    nlohmann::ordered_json goal = Goal(level.target, open[i]);
                    goal["color"] = colours[i];
                    goals.push_back(std::move(goal));
                }
            break;
        }
        case Target::INGREDIENT: {
            constexpr game::ItemsTypes kinds[2] = {game::ItemsTypes::INGREDIENT_01,
                                                   game::ItemsTypes::INGREDIENT_02};
            for (int i = 0; i < 2; ++i)
                if (wanted[i] > 0) {
                    nlohmann::ordered_json goal = Goal(level.target, open[i]);
                    goal["kind"] = game::ItemsTypesName(kinds[i]);
                    goals.push_back(std::move(goal));
                }
            break;
        }
        default:
            // The other targets share the one block counter and give a single entry.
            goals.push_back(Goal(level.target, level.TargetBlocks()));
            break;
    }
    return goals;
}

nlohmann::ordered_json SkillJson(const game::LevelManager& level) {
    const game::FriendSkillCounter* counter = level._FriendSkillCounter.get();
    // This must come before choosing_friendInfo is read below. Without a companion the same four
    // keys appear, all 0.
    if (!counter || !counter->HasFriend())
        return {{"friend", 0}, {"charge", 0}, {"required", 0}, {"fired", 0}};
    const int required = counter->item_max;
    // While friend_on_skill is set the charge reads as full, whatever item_progress holds: with 20
    // required it shows 20.
    return {{"friend", counter->choosing_friendInfo->ID},
            {"charge", level.friend_on_skill ? required : static_cast<int>(counter->item_progress)},
            {"required", required},
            {"fired", counter->fired_count}};
}

}  // namespace sim
