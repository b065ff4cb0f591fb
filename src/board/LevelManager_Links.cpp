// Cell links, set once per stage at the first fill: teleports, ingredient exits, path ends and
// generators from the stage text; where each square passes its piece and where it takes pieces
// from, the whole chains of both, gravity turns, truck roads, and the properties that come with
// what stands on a square.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "board/GrassSquare.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

// Markers stand this far from the square's centre, on the side the pieces leave or come in by.
constexpr float kTeleportMarkerOffset = 0.45f;
// A frozen piece takes its instance number plus this as a colour no stage has.
constexpr int kFrozenColourBase = 100;

struct Marker {
    fe::Vector3 offset;
    float       zRot;
};

// The entry marker points along the gravity of the square pieces leave.
Marker EntryMarker(const Direction gravity) {
    constexpr float d = kTeleportMarkerOffset;
    switch (gravity) {
        case Direction::DOWN:
            return {{0, -d, 0}, 0};
        case Direction::UP:
            return {{0, d, 0}, 180};
        case Direction::LEFT:
            return {{-d, 0, 0}, 270};
        case Direction::RIGHT:
            return {{d, 0, 0}, 90};
        case Direction::NONE:
            break;
    }
    return {{0, 0, 0}, 0};
}

// The exit marker stands on the side the pieces come in by.
Marker ExitMarker(const Direction gravity) {
    constexpr float d = kTeleportMarkerOffset;
    switch (gravity) {
        case Direction::DOWN:
            return {{0, d, 0}, 180};
        case Direction::UP:
            return {{0, -d, 0}, 0};
        case Direction::LEFT:
            return {{d, 0, 0}, 90};
        case Direction::RIGHT:
            return {{-d, 0, 0}, 270};
        case Direction::NONE:
            break;
    }
    return {{0, 0, 0}, 0};
}

Square* Downstream(const Square& square) {
    switch (square.gravityDir) {
        case Direction::DOWN:
            return square.GetNeighborBottom(false);
        case Direction::UP:
            return square.GetNeighborTop(false);
        case Direction::LEFT:
            return square.GetNeighborLeft(false);
        case Direction::RIGHT:
            return square.GetNeighborRight(false);
        case Direction::NONE:
            break;
    }
    return nullptr;
}

// Follows one link from square to square into out, nearest first. Links written in a circle would
// lead back to a square already listed; the walk stops there. True when it had to.
template <class Link>
bool WalkChain(Square& from, std::vector<fe::Ref<Square>>& out, Link link) {
    out.clear();
    std::unordered_set<const Square*> seen{&from};
    for (Square* s = link(from); s; s = link(*s)) {
        if (!seen.insert(s).second) return true;
        out.emplace_back(*s);
    }
    return false;
}

// The neighbour on a road's leaving side.
Square* RoadExit(const Square& square, const Grass road) {
    switch (road) {
        case Grass::ROAD_D2U:
        case Grass::ROAD_L2U:
        case Grass::ROAD_R2U:
            return square.GetNeighborTop(false);
        case Grass::ROAD_L2R:
        case Grass::ROAD_U2R:
        case Grass::ROAD_D2R:
            return square.GetNeighborRight(false);
        case Grass::ROAD_R2L:
        case Grass::ROAD_U2L:
        case Grass::ROAD_D2L:
            return square.GetNeighborLeft(false);
        case Grass::ROAD_U2D:
        case Grass::ROAD_L2D:
        case Grass::ROAD_R2D:
            return square.GetNeighborBottom(false);
        default:
            return nullptr;
    }
}

}  // namespace

void LevelManager::SetPreBoostAndSquareSetting() {
    SetPreBoostLinks();
    SetSquares_can_NOT_match_with_other();
    SetSquares_next_square();
    SetSquares_next_squares_list();
    SetSquares_get_final_leaf();
    SetSquares_enter_square();
    SetSquares_branch_ends();
    SetSquares_enter_squares_list();
    SetSquares_GravityRotate();
    SetSquares_truck_next_square();
    SetSquaresPropertyByItem();
    SetSquaresChainBlockConnectors();
}

// ---- the stage text's links ----------------------------------------------------------------------

void LevelManager::SetPreBoostLinks() {
    for (const PreSetTeleport& t : _preSetTeleportList)
        SetTeleport(t.field_index, t.from_row, t.from_col, t.to_row, t.to_col);
    _preSetTeleportList.clear();

    // The lists hold (row, column); the parser has kept every entry on the board.
    const auto each = [this](std::vector<fe::Vector2>& list, auto&& apply) {
        for (const fe::Vector2 at : list)
            if (Square* square = GetSquare(static_cast<int>(at.y), static_cast<int>(at.x), false))
                apply(*square);
        list.clear();
    };
    each(_preSetFallToList, [](Square& square) { square.setFallTo(); });
    each(_preSetLeaf, [](Square& square) { square.setLeaf(); });
    each(_preSetCanGenItem, [this](Square& square) {
        square.can_gen_item = true;
        const std::size_t gravity = static_cast<std::size_t>(square.gravityDir);
        if (gravity < item_mask.size() && item_mask[gravity])
            fe::InstantiateLocal(item_mask[gravity], square.transform());
    });
}

void LevelManager::SetTeleport(int /*field_index*/, const int from_row, const int from_col, const int to_row,
                               const int to_col) {
    Square* const from = GetSquare(from_col, from_row, false);
    Square* const to = GetSquare(to_col, to_row, false);
    if (!from || !to) {
        fe::Log::Write(fmt::format("(ERROR) Teleport ({},{}) -> ({},{}) is off the board", from_row, from_col,
                                   to_row, to_col));
        return;
    }
    from->teleport_next_square = *to;
    to->teleport_enter_square = *from;
    if (!GameField) return;
    const auto place = [this](const fe::Template& marker, const Square& at, const Marker m) {
        if (!marker) return;
        // The offset is in scene units, whatever the board's scale; the marker keeps its place.
        fe::GameObject& made = fe::InstantiateLocal(marker, GameField->transform());
        made.transform().SetPosition(at.transform().position() + m.offset);
        made.transform().localEulerAngles.z = m.zRot;
    };
    place(teleport_Start, *from, EntryMarker(from->gravityDir));
    place(teleport_End, *to, ExitMarker(to->gravityDir));
}

// ---- per-square links ----------------------------------------------------------------------------

void LevelManager::SetSquares_can_NOT_match_with_other() {
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* const square = ref.get();
        if (!square || !square->can_NOT_match_with_other) continue;
        Item* const piece = square->item.get();
        if (!piece) continue;
        square->temp_color = piece->COLOR;
        piece->COLOR = std::abs(piece->gameObject().GetInstanceID()) + kFrozenColourBase;
    }
}

void LevelManager::SetSquares_next_square() {
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* const square = ref.get();
        if (!square) continue;
        if (square->teleport_next_square) {
            square->next_square = square->teleport_next_square;
            continue;
        }
        if (square->gravityDir != Direction::NONE) {
            square->next_square = Downstream(*square);
            continue;
        }
        // Nothing falls into a square without gravity: every neighbour whose gravity points here
        // loses its link, a teleport's included. Neighbours later in index order set their own link
        // again when their turn comes.
        square->next_square.reset();
        for (Square* side : square->GetAllNeghbors())
            if (Downstream(*side) == square) side->next_square.reset();
    }
}

void LevelManager::SetSquares_next_squares_list() {
    source_squares.clear();
    check_squares.clear();
    need_vertical_fall = false;
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* const square = ref.get();
        if (!square) continue;
        if (WalkChain(*square, square->next_squares, [](Square& s) { return s.next_square.get(); }))
            fe::Log::Write(
                fmt::format("(ERROR) ({},{}) : the fall links run in a circle", square->row, square->col));
    }
}

void LevelManager::SetSquares_get_final_leaf() {
    leaf_squares.clear();
    const bool named =
        std::ranges::any_of(squaresArray, [](const fe::Ref<Square>& s) { return s && s->final_leaf; });
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* const square = ref.get();
        if (!square) continue;
        if (!named && !square->next_square && square->gravityDir != Direction::NONE)
            square->final_leaf = true;
        if (square->final_leaf) leaf_squares.push_back(ref);
    }
}

void LevelManager::SetSquares_enter_square() {
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* const square = ref.get();
        if (!square) continue;
        if (square->teleport_enter_square) {
            square->enter_square = square->teleport_enter_square;
            continue;
        }
        struct Feed {
            Square*   side;
            Direction pointing;
        };
        // The last that points this way wins. A neighbour whose piece goes elsewhere (into a
        // teleport, or nowhere beside a square without gravity) feeds nothing here.
        const Feed feeds[] = {{square->GetNeighborTop(false), Direction::DOWN},
                              {square->GetNeighborBottom(false), Direction::UP},
                              {square->GetNeighborLeft(false), Direction::RIGHT},
                              {square->GetNeighborRight(false), Direction::LEFT}};
        for (const Feed& f : feeds)
            if (f.side && f.side->gravityDir == f.pointing && f.side->next_square.get() == square)
                square->enter_square = *f.side;
    }
}

// A square whose next square takes its pieces from another one (a teleport's exit below it) is
// where its own path ends: without being a path end, nothing would pull pieces into it or its
// squares upstream, and they would stay empty once cleared.
void LevelManager::SetSquares_branch_ends() {
    bool added = false;
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* const square = ref.get();
        if (!square || square->IsNone() || square->final_leaf || square->gravityDir == Direction::NONE)
            continue;
        const Square* next = square->next_square.get();
        if (!next || next->enter_square.get() == square) continue;
        square->final_leaf = true;
        added = true;
    }
    if (!added) return;
    leaf_squares.clear();
    for (const fe::Ref<Square>& ref : squaresArray)
        if (ref && ref->final_leaf) leaf_squares.push_back(ref);
}

void LevelManager::SetSquares_enter_squares_list() {
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* const square = ref.get();
        if (!square) continue;
        if (WalkChain(*square, square->enter_squares, [](Square& s) { return s.enter_square.get(); }))
            fe::Log::Write(
                fmt::format("(ERROR) ({},{}) : the fall links run in a circle", square->row, square->col));
        if (square->can_gen_item) source_squares.push_back(ref);
    }
}

void LevelManager::SetSquares_GravityRotate() {
    for (const fe::Ref<Square>& ref : squaresArray)
        if (Square* square = ref.get();
            square && square->enter_square && square->enter_square->gravityDir != square->gravityDir)
            square->gravity_switch = true;
}

void LevelManager::SetSquares_truck_next_square() {
    if (target != Target::PUSH) return;
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* const square = ref.get();
        if (!square || !square->grassSquare) continue;
        if (Square* exit = RoadExit(*square, square->grassSquare->_grass)) square->truck_next_square = *exit;
    }
}

void LevelManager::SetSquaresPropertyByItem() {
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* const square = ref.get();
        if (!square) continue;
        const SquareTypes t = square->type;
        if (t != SquareTypes::EMPTY && t != SquareTypes::BLOCK && t != SquareTypes::DOUBLEBLOCK) continue;
        const ItemsTypes kind = square->item ? square->item->currentType : ItemsTypes::NONE;
        if (kind == ItemsTypes::ROBOT) {
            square->defend_puncture = square->beside_can_destroy_me = true;
        } else if (kind == ItemsTypes::INFLUENZA) {
            square->beside_can_destroy_me = true;
        } else {
            square->defend_puncture = square->beside_can_destroy_me = false;
        }
    }
}

void LevelManager::SetSquaresChainBlockConnectors() {
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* const square = ref.get();
        if (!square || !Square::IsChain(square->type)) continue;
        const bool blue = Square::IsBlueChain(square->type);
        Square*    sides[] = {square->GetNeighborTop(false), square->GetNeighborBottom(false),
                              square->GetNeighborLeft(false), square->GetNeighborRight(false)};
        for (int k = 0; k < 4; ++k) {
            const Square* side = sides[k];
            if (!side || !(blue ? Square::IsBlueChain(side->type) : Square::IsRedChain(side->type))) continue;
            for (const fe::Ref<fe::GameObject>& layer : square->block) {
                const fe::Transform* holder = layer ? layer->transform().GetChild(0) : nullptr;
                const fe::Transform* connector = holder ? holder->GetChild(k) : nullptr;
                if (connector) connector->gameObject().SetActive(true);
            }
        }
    }
}

}  // namespace game
