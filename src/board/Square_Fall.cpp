// A square's part in the fall: the marks of a path end and of an ingredient exit, collecting the
// empty squares of a path end, pulling the nearest piece upstream into them along the way it has to
// travel, and its next square downstream.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "foundation/debug/DebugSettings.h"

namespace game {

// ---- marks set at construction -------------------------------------------------------------------

void Square::setFallTo() {
    if (can_let_ingredient_fall_out) return;  // an exit has one arrow, however often it is named
    can_let_ingredient_fall_out = true;
    const fe::Template* arrowTemplate = fe::Resources::Load("Prefabs/arrow_ingredients");
    if (!arrowTemplate) return;  // the loader has logged the missing resource
    fe::GameObject& arrow = fe::InstantiateLocal(*arrowTemplate, transform());
    fe::Transform&  t = arrow.transform();
    constexpr float d = kFallToArrowOffset;
    // The arrow points down when not turned.
    switch (gravityDir) {
        case Direction::DOWN:
            t.localPosition = {0, -d, 0};
            break;
        case Direction::UP:
            t.localPosition = {0, d, 0};
            t.localEulerAngles.z = 180;
            break;
        case Direction::LEFT:
            t.localPosition = {-d, 0, 0};
            t.localEulerAngles.z = 270;
            break;
        case Direction::RIGHT:
            t.localPosition = {d, 0, 0};
            t.localEulerAngles.z = 90;
            break;
        case Direction::NONE:
            break;
    }
}

void Square::setLeaf() {
    final_leaf = true;
}

// ---- fall tracking -------------------------------------------------------------------------------

void Square::TrackNullItemInEnterSquares() {
    LevelManager* level = LevelManager::THIS().get();
    if (!level) return;
    const auto waiting = [](const Square& square) {
        return square.accessible && square.dropable && !square.item;
    };
    // Straight into the list the fall works through next; the debug line names what was added.
    const bool                    logged = DebugSettings::Current().fall;
    std::string                   line;
    std::vector<fe::Ref<Square>>& out = level->check_squares;
    const auto                    collect = [&](Square& square) {
        out.emplace_back(square);
        if (logged) line += PlaceOf(square) + ",";
    };
    if (waiting(*this)) collect(*this);
    for (const fe::Ref<Square>& upstream : enter_squares)
        if (upstream && waiting(*upstream)) collect(*upstream);
    if (logged)
        fe::Log::Write("我是：" + PlaceOf(*this) + " 我即將：TrackNullItemInEnterSquares:{ " + line + "}");
}

void Square::Track_enter_squares_Vertical() {
    LevelManager*        level = LevelManager::THIS().get();
    std::vector<Square*> waypoints;
    for (const fe::Ref<Square>& ref : enter_squares) {
        Square* upstream = ref.get();
        if (!upstream) continue;
        // The piece has to pass the turns and teleports on its way.
        if (upstream->gravity_switch) waypoints.push_back(upstream);
        if (upstream->teleport_next_square) waypoints.push_back(upstream);

        // The nearest piece upstream falls here.
        if (Item* piece = upstream->item.get(); piece && upstream->dropable) {
            std::reverse(waypoints.begin(), waypoints.end());
            waypoints.push_back(this);
            for (Square* point : waypoints) piece->falling_path.push_back(*point);
            piece->CheckNeedToFall(*this, -1, -1);
            if (level) level->need_vertical_fall = true;
            return;
        }

        // Nothing passes a solid square.
        if (upstream->solid) return;
    }
}

bool Square::Solid_At_EnterSquares() const {
    for (const fe::Ref<Square>& upstream : enter_squares) {
        if (!upstream) continue;
        if (upstream->solid) return true;
        if (upstream->can_gen_item) return false;
    }
    return true;
}

void Square::FallOut(const int row_val, const int col_val) {
    Item* piece = item.get();
    if (!piece || next_squares.empty()) return;
    LevelManager* level = LevelManager::THIS().get();
    Square*       target = level ? level->GetSquare(col_val, row_val, false) : nullptr;
    // (-1, -1) marks a pull the straight fall must follow up.
    if (target) piece->CheckNeedToFall(*target, -1, -1);
}

void Square::FindNextSquare() {
    if (teleport) return;
    // The neighbour a piece leaves for, by gravity in Direction order (down, up, left, right); NONE
    // passes its piece to no square.
    using Step = Square* (Square::*)(bool) const;
    static constexpr Step kSteps[] = {&Square::GetNeighborBottom, &Square::GetNeighborTop,
                                      &Square::GetNeighborLeft, &Square::GetNeighborRight};
    const int             d = static_cast<int>(gravityDir);
    if (d < 0 || d >= static_cast<int>(std::size(kSteps))) return;
    const Step step = kSteps[d];
    Square*    neighbour = (this->*step)(false);
    next_square = neighbour;
    if (!neighbour || !neighbour->IsNone()) return;
    // Over holes to the first square beyond them; the hole stays when the board ends first.
    for (Square* further = (neighbour->*step)(false); further; further = (further->*step)(false))
        if (!further->IsNone()) {
            next_square = further;
            return;
        }
}

}  // namespace game
