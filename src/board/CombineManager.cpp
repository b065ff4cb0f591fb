// The match recogniser's pass: two scans build row and column groups, crossing groups are merged,
// each group gets its special, and the special's piece and the merge flight are set up.
#include "board/CombineManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "board/GrassSquare.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {
namespace {

// Merging stops after this many merges in one pass, even when pairs remain.
constexpr int kMaxRedundancyMerges = 25;

// Truncation is exact here because PlaceOf stores whole numbers; its -1 for a piece without a
// square stays -1.
int Col(const fe::Vector2 place) {
    return static_cast<int>(place.x);
}
int Row(const fe::Vector2 place) {
    return static_cast<int>(place.y);
}

// Compares addresses: two groups with the same pieces still count as different.
bool Contains(const std::vector<Combine*>& list, const Combine* combine) {
    return std::find(list.begin(), list.end(), combine) != list.end();
}

bool HasMember(const Combine& combine, const Item* item) {
    return std::any_of(combine.items.begin(), combine.items.end(),
                       [item](const fe::Ref<Item>& m) { return m.get() == item; });
}

// Only plain GRASS counts; FALLGRASS and the road covers share the field but do not match.
bool HasGrass(const Square& square) {
    return square.grassSquare && square.grassSquare->_grass == Grass::GRASS;
}

// Empty references are skipped, otherwise two groups that each hold one would seem to share a
// piece.
bool ShareMember(const Combine& a, const Combine& b) {
    return std::any_of(b.items.begin(), b.items.end(),
                       [&a](const fe::Ref<Item>& m) { return m && HasMember(a, m.get()); });
}

}  // namespace

// ---- Combine -------------------------------------------------------------------------------------

fe::Vector2 Combine::PlaceOf(const Item& item) {
    const Square* square = item.square.get();
    return square ? fe::Vector2(static_cast<float>(square->col), static_cast<float>(square->row))
                  : fe::Vector2(-1, -1);
}

Item* Combine::PreviousItem() const {
    return items.empty() ? nullptr : items.back().get();
}

// The test is strict and is true for the first piece of a group, so that piece is counted along
// the row.
bool Combine::CompareColumns(const Item& item) const {
    const Item* last = PreviousItem();
    return items.empty() || !last || PlaceOf(item).x > PlaceOf(*last).x;
}

bool Combine::CompareRows(const Item& item) const {
    const Item* last = PreviousItem();
    return items.empty() || !last || PlaceOf(item).y > PlaceOf(*last).y;
}

// Keeps running counts that depend on the order of adding. A column at rows 2, 3, 4 goes to hCount
// 1 with its first piece, then vCount 2 and 3. A piece that lies neither further right nor further
// down than the last one is stored but not counted, which is what happens to the shared piece when
// a merge adds it again.
void Combine::AddingItem(Item& item) {
    addingItem = item;
    const fe::Vector2 place = PlaceOf(item);
    if (CompareColumns(item)) {
        // A piece on another row than the last one along a row starts counting again.
        const bool newRow = latestItemPositionH.y > -1 && latestItemPositionH.y != place.y;
        hCount = newRow ? 1 : hCount + 1;
        latestItemPositionH = place;
    } else if (CompareRows(item)) {
        const bool newColumn = latestItemPositionV.x > -1 && latestItemPositionV.x != place.x;
        vCount = newColumn ? 1 : vCount + 1;
        latestItemPositionV = place;
    }
    // The first piece was counted along the row only; it is also the first of its column, so a
    // vertical pair ends with vCount 2.
    if (hCount >= 1 && vCount == 0) vCount = 1;
    items.emplace_back(item);
}

// ---- PieceGroups ---------------------------------------------------------------------------------

void PieceGroups::clear() {
    // Emptying costs no walk over the table: raising the pass number makes every slot with an
    // older stamp read as free.
    used_ = 0;
    if (++pass_ != 0) return;
    // The pass count wrapped: forget every slot once so no old stamp can match again.
    for (Slot& slot : slots_) slot.pass = 0;
    // Zero now marks a free slot, so the running pass must start from one.
    pass_ = 1;
}

// Multiplying spreads the address bits and the upper half of the product is used. The mask
// replaces a modulo and needs a power-of-two table size, which Grow keeps by doubling from 256.
// The table must not be empty here.
std::size_t PieceGroups::Home(const Item* item) const {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(item));
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & (slots_.size() - 1);
}

// Probes slot by slot from the home position. Entries are not removed singly within a pass, so the
// first slot with another stamp proves the piece is absent. Set keeps the table at most half full,
// so such a slot exists and the loop ends.
Combine* PieceGroups::Find(const Item* item) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t at = Home(item);; at = (at + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[at];
        if (slot.pass != pass_) return nullptr;
        if (slot.key == item) return slot.group;
    }
}

void PieceGroups::Set(const Item* item, Combine* group) {
    // Growth comes before probing, so an empty table gets its slots first. With 256 slots, 128
    // entries fit and the next call to Set doubles the table, even if it would only overwrite.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    for (std::size_t at = Home(item);; at = (at + 1) & (slots_.size() - 1)) {
        Slot& slot = slots_[at];
        if (slot.pass != pass_) {
            slot = {item, group, pass_};
            ++used_;
            return;
        }
        if (slot.key == item) {
            slot.group = group;
            return;
        }
    }
}

// After the swap, the old slots are in the local vector and the member is the new, larger table.
// Positions depend on the size, so the current pass's entries are placed again through Set, which
// also rebuilds the count; older entries are dropped. The doubled table has room for them, so Set
// does not grow it again.
void PieceGroups::Grow() {
    std::vector<Slot> old(std::max<std::size_t>(slots_.size() * 2, 256));
    old.swap(slots_);
    const std::uint32_t pass = pass_;
    used_ = 0;
    for (const Slot& slot : old)
        if (slot.pass == pass) Set(slot.key, slot.group);
}

// ---- CombineManager ------------------------------------------------------------------------------

CombineManager::CombineManager(LevelManager& level) : level_(level) {}

// A pass makes a group for nearly every piece: the groups of earlier passes are reset and reused
// with the storage of their member lists.
Combine& CombineManager::NewCombine() {
    // The maps and lists of a pass hold plain pointers to these groups, so adding to the pool must
    // not move the groups already in it. A group stays valid only until the next GetCombine, which
    // starts handing out the pool from its beginning again.
    if (poolUsed_ == pool_.size()) {
        ++poolUsed_;
        return pool_.emplace_back();
    }
    // A fresh group that keeps its member list's storage.
    Combine&                   group = pool_[poolUsed_++];
    // The list is moved out before the reset, since assigning a fresh group would throw its
    // storage away.
    std::vector<fe::Ref<Item>> items = std::move(group.items);
    items.clear();
    group = Combine{};
    group.items = std::move(items);
    return group;
}

Item* CombineManager::PieceAt(const int col, const int row) const {
    const Square* square = level_.GetSquare(col, row, false);
    return square ? square->item.get() : nullptr;
}

// Looks at colour alone; unlike CheckColor, it does not exclude colour bombs or ingredients.
bool CombineManager::SameColorAt(const int col, const int row, const int color) const {
    const Item* piece = PieceAt(col, row);
    return piece && piece->COLOR == color;
}

Combine* CombineManager::FindCombineInDic(const Item& item) const {
    return dic.Find(&item);
}

// Decides whether a run continues from the neighbour. A colour bomb or an ingredient as neighbour
// breaks it, even with an equal colour number.
bool CombineManager::CheckColor(const Item& item, const Item* neighbour) {
    if (!neighbour || neighbour->COLOR != item.COLOR) return false;
    const ItemsTypes kind = neighbour->currentType;
    return kind != ItemsTypes::BOMB && !Item::IsIngredient(kind);
}

// Relies on the scan order: the neighbour was visited just before in the same scan, so the map
// already names its group of this direction. In the column scan that entry has replaced the one
// from the row scan.
Combine& CombineManager::FindCombine(const Item& item) {
    const fe::Vector2 place = Combine::PlaceOf(item);
    // Rows grow from the left neighbour, columns from the one above.
    const Item* neighbour =
        vChecking ? PieceAt(Col(place), Row(place) - 1) : PieceAt(Col(place) - 1, Row(place));
    if (CheckColor(item, neighbour))
        if (Combine* group = FindCombineInDic(*neighbour)) return *group;
    return NewCombine();
}

void CombineManager::AddItemToCombine(Combine& combine, Item& item) {
    combine.AddingItem(item);
    dic.Set(&item, &combine);
    // A group enters the list as soon as it qualifies and keeps growing through the same pointer;
    // a fourth or fifth piece must not list it twice.
    if (IsCombineMatchThree(combine) && !Contains(tempCombines, &combine)) tempCombines.push_back(&combine);
}

void CombineManager::CheckMatches(Item& item, Combine*& combine) {
    Combine& group = FindCombine(item);
    AddItemToCombine(group, item);
    combine = &group;
}

// A vertical pair may be the left column of a 2 x 2 block that no other piece of its colour
// touches; such a block is a group of its own. Otherwise a group counts from three in a line.
bool CombineManager::IsCombineMatchThree(Combine& combine) {
    // This test also changes the group: an isolated block is flagged and its right column
    // appended. Asking again appends the same two pieces again, which Combine_items_hash_set later
    // removes; the first two entries stay the left column, so the answer stays the same.
    if (combine.vCount == 2 && combine.hCount == 1 && combine.items.size() >= 2) {
        const Item* first = combine.items[0].get();
        const Item* second = combine.items[1].get();
        if (first && second) {
            const fe::Vector2 a = Combine::PlaceOf(*first);
            const fe::Vector2 secondPlace = Combine::PlaceOf(*second);
            const int         ac = Col(a), ar = Row(a);
            // With A at column 3, row 4, B is column 4, row 5, and the cells tested below are
            // (5,4), (2,4), (3,3), (3,6), (5,5), (2,5), (4,3) and (4,6). Cells that touch the
            // block only at a corner, such as (2,3), are not looked at. The right column of a
            // block fails this test, since its left neighbours have its colour, so a block is
            // found once.
            const int         bc = ac + 1, br = ar + 1;  // B: the cell below-right of A
            const int         color = first->COLOR;
            Item*             rightOfFirst = PieceAt(ac + 1, ar);
            Item*             rightOfSecond = PieceAt(Col(secondPlace) + 1, Row(secondPlace));
            const bool        square = ac >= 0 && ac < maxCols - 1 && rightOfFirst && rightOfSecond &&
                                rightOfFirst->COLOR == color && rightOfSecond->COLOR == color;
            // The eight cells around the block: none may hold its colour.
            const bool touched =
                (ac < maxCols - 2 && SameColorAt(ac + 2, ar, color)) ||
                (ac > 0 && SameColorAt(ac - 1, ar, color)) || (ar > 0 && SameColorAt(ac, ar - 1, color)) ||
                (ar < maxRows - 2 && SameColorAt(ac, ar + 2, color)) ||
                (bc < maxCols - 1 && SameColorAt(bc + 1, br, color)) ||
                (bc > 1 && SameColorAt(bc - 2, br, color)) || (br > 1 && SameColorAt(bc, br - 2, color)) ||
                (br < maxRows - 1 && SameColorAt(bc, br + 1, color));
            if (square && !touched) {
                combine.isMarmalade = true;
                combine.items.emplace_back(*rightOfFirst);
                combine.items.emplace_back(*rightOfSecond);
                return true;
            }
        }
    }
    return combine.hCount > 2 || combine.vCount > 2;
}

// ---- the pass ------------------------------------------------------------------------------------

void CombineManager::Scan() {
    // Both scans share this step; vChecking tells FindCombine which neighbour to ask.
    const auto visit = [this](const int col, const int row) {
        const Square* square = level_.GetSquare(col, row, false);
        Item*         piece = square ? square->item.get() : nullptr;
        // A piece whose own link names another cell is in the middle of a move: it is not here.
        if (!piece || piece->square.get() != square) return;
        AddItemToCombine(FindCombine(*piece), *piece);
    };
    vChecking = false;
    for (int row = 0; row < maxRows; ++row)
        for (int col = 0; col < maxCols; ++col) visit(col, row);
    // Columns must come second. Afterwards the map names each scanned piece's column group, while
    // row groups are reachable only through tempCombines; CheckCombines finds crossings from
    // exactly this difference.
    vChecking = true;
    for (int col = 0; col < maxCols; ++col)
        for (int row = 0; row < maxRows; ++row) visit(col, row);
}

// A row group is joined with the first group that crosses it; the rest stand alone.
void CombineManager::CheckCombines() {
    // Groups already used up by a join; they must neither join again nor be listed on their own.
    std::vector<Combine*> merged;
    if (tempCombines.size() >= 2) {
        for (Combine* candidate : tempCombines) {
            for (const fe::Ref<Item>& member : candidate->items) {
                Combine* other = member ? FindCombineInDic(*member) : nullptr;
                // A column group normally finds itself here and moves on. A row group finds the
                // column group through each of its pieces.
                if (!other || other == candidate || Contains(merged, other) || Contains(merged, candidate))
                    continue;
                // Most pieces of a row have a column group that is too short; those are no
                // crossing.
                if (!IsCombineMatchThree(*other)) continue;
                merged.push_back(other);
                merged.push_back(candidate);
                Combine& joined = MergeCombines(*candidate, *other);
                combines.push_back(&joined);
                // Both sides now lead to the joined group, so a later row that crosses the same
                // column finds the join and not its used-up part.
                for (const Combine* side : {candidate, other})
                    for (const fe::Ref<Item>& m : side->items)
                        if (m) dic.Set(m.get(), &joined);
                break;
            }
        }
    }
    for (Combine* candidate : tempCombines) {
        // What remains are the groups that crossed nothing; their special follows from their own
        // counts.
        if (Contains(combines, candidate) || Contains(merged, candidate)) continue;
        if (!IsCombineMatchThree(*candidate)) continue;
        candidate->nextType = SetNextItemType(*candidate);
        combines.push_back(candidate);
    }
}

// Duplicates within each side are removed first, but a piece shared by both sides is added twice.
// For a row at columns 2 to 4 of row 5 and a column at column 3, rows 5 to 7, the counts reach 3
// and 3: a package.
Combine& CombineManager::MergeCombines(const Combine& a, const Combine& b) {
    const std::vector<fe::Ref<Item>> first = Combine_items_hash_set(a);
    const std::vector<fe::Ref<Item>> second = Combine_items_hash_set(b);
    Combine&                         joined = NewCombine();
    for (const auto* list : {&first, &second})
        for (const fe::Ref<Item>& item : *list)
            if (item) joined.AddingItem(*item);
    joined.nextType = SetNextItemType(joined);
    return joined;
}

std::vector<Combine*> CombineManager::Combines_hash_set(const std::vector<Combine*>& groups) {
    std::vector<Combine*> out;
    for (Combine* group : groups)
        if (!Contains(out, group)) out.push_back(group);
    return out;
}

// Keeps the order of first appearance and drops empty references, so callers may use the entries
// without a null check.
std::vector<fe::Ref<Item>> CombineManager::Combine_items_hash_set(const Combine& combine) {
    std::vector<fe::Ref<Item>> out;
    for (const fe::Ref<Item>& item : combine.items)
        if (item && std::find(out.begin(), out.end(), item) == out.end()) out.push_back(item);
    return out;
}

// Measures the distance between the outermost columns, not the number of pieces: columns 2 to 4
// give 2, and the caller adds one. With no usable piece, low stays above high and the result is 0.
int CombineManager::GetHCountGap(const Combine& combine) {
    if (combine.items.size() < 2) return 0;
    float low = 1e9f, high = -1e9f;
    for (const fe::Ref<Item>& item : combine.items) {
        if (!item) continue;
        const float col = Combine::PlaceOf(*item).x;
        low = std::min(low, col);
        high = std::max(high, col);
    }
    return high >= low ? static_cast<int>(high - low) : 0;
}

int CombineManager::GetVCountGap(const Combine& combine) {
    if (combine.items.size() < 2) return 0;
    float low = 1e9f, high = -1e9f;
    for (const fe::Ref<Item>& item : combine.items) {
        if (!item) continue;
        const float row = Combine::PlaceOf(*item).y;
        low = std::min(low, row);
        high = std::max(high, row);
    }
    return high >= low ? static_cast<int>(high - low) : 0;
}

std::vector<Combine*> CombineManager::CheckRedundancyConbineAndMergeThem(std::vector<Combine*> groups) {
    if (groups.empty()) return {};
    if (groups.size() >= 2) {
        // Groups that share a piece become one, first pair first, until none share or the limit.
        const auto firstSharingPair = [&groups]() -> std::optional<std::pair<std::size_t, std::size_t>> {
            // The search restarts after each merge, because the joined group may share pieces with
            // groups that were already compared.
            for (std::size_t i = 0; i < groups.size(); ++i)
                for (std::size_t j = 0; j < groups.size(); ++j)
                    if (i != j && ShareMember(*groups[i], *groups[j])) return std::pair{i, j};
            return std::nullopt;
        };
        for (int merges = 0; merges < kMaxRedundancyMerges; ++merges) {
            const auto pair = firstSharingPair();
            if (!pair) break;
            const auto [i, j] = *pair;
            Combine& joined = MergeCombines(*groups[i], *groups[j]);
            // The larger index is erased first; erasing the smaller one would shift the other.
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(std::max(i, j)));
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(std::min(i, j)));
            groups.push_back(&joined);
        }
        groups = Combines_hash_set(groups);
    }
    for (Combine* group : groups) {
        // The running counts depend on the order in which pieces were added, so the spans replace
        // them before the special is chosen for good.
        group->hCount = GetHCountGap(*group) + 1;
        group->vCount = GetVCountGap(*group) + 1;
        group->nextType = SetNextItemType(*group);
    }
    return groups;
}

// The special of a group by the columns (h) and rows (v) it spans; the order of the rules is
// part of the table (a 4 x 3 group is a package, not a stripe).
ItemsTypes CombineManager::SetNextItemType(const Combine& combine) const {
    const int  h = combine.hCount;
    const int  v = combine.vCount;
    // Kept as a function so that chance is asked only when a stripe is really due. Equal
    // horizontal and vertical movement gives a vertical stripe.
    const auto stripe = [this]() {
        // The stripe runs along the swap that made it; in a cascade either way.
        if (const Item* dragged = level_.lastDraggedItem.get()) {
            const fe::Vector2 d = dragged->moveDirection;
            return std::fabs(d.x) > std::fabs(d.y) ? ItemsTypes::HORIZONTAL_STRIPPED
                                                   : ItemsTypes::VERTICAL_STRIPPED;
        }
        return fe::Random::Logic().Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED
                                                    : ItemsTypes::HORIZONTAL_STRIPPED;
    };
    const ItemsTypes alone = combine.isMarmalade ? ItemsTypes::MARMALADE : ItemsTypes::NONE;
    // The longest line wins: 5 x 3 is a bomb although it would also fit the package rule. Further
    // down, 4 x 2 gives a stripe, 3 x 2 and 2 x 2 a marmalade, and a plain 3 x 1 nothing.
    if (h > 4 || v >= 5) return ItemsTypes::BOMB;
    if (h >= 3 && v >= 3) return ItemsTypes::PACKAGE;
    if (h == 3) return v > 1 ? ItemsTypes::MARMALADE : alone;
    if (h >= 4) return stripe();
    if (h < 3 && v == 4) return stripe();
    if (h >= 2 && v >= 2) return ItemsTypes::MARMALADE;
    return alone;
}

// The answer is a sum: 1 for above, 2 for below, 3 for both and 0 for neither. CheckExtraMarmalade
// compares these values with the side it is looking at.
int CombineManager::CheckColorTopBottom(const Item& item) const {
    const fe::Vector2 p = Combine::PlaceOf(item);
    return (SameColorAt(Col(p), Row(p) - 1, item.COLOR) ? 1 : 0) +
           (SameColorAt(Col(p), Row(p) + 1, item.COLOR) ? 2 : 0);
}

int CombineManager::CheckColorLeftRight(const Item& item) const {
    const fe::Vector2 p = Combine::PlaceOf(item);
    return (SameColorAt(Col(p) - 1, Row(p), item.COLOR) ? 1 : 0) +
           (SameColorAt(Col(p) + 1, Row(p), item.COLOR) ? 2 : 0);
}

// A straight three with a pair of its colour beside its middle and one end is a 2 x 2 block with a
// third piece: the pair joins the group and the group makes a marmalade.
void CombineManager::CheckExtraMarmalade(Combine& combine) {
    const bool across = combine.hCount == 3 && combine.vCount == 1;
    const bool down = combine.hCount == 1 && combine.vCount == 3;
    if (!across && !down) return;
    std::vector<fe::Ref<Item>> members = Combine_items_hash_set(combine);
    // The code below indexes first, middle and last, so exactly three different pieces are needed.
    if (members.size() != 3) {
        fe::Log::Write("例外狀況？");
        return;
    }
    // First, middle and last along the line.
    std::sort(members.begin(), members.end(), [across](const fe::Ref<Item>& a, const fe::Ref<Item>& b) {
        const fe::Vector2 pa = Combine::PlaceOf(*a), pb = Combine::PlaceOf(*b);
        return across ? pa.x < pb.x : pa.y < pb.y;
    });
    const auto sides = [this, across](const Item& item) {
        return across ? CheckColorTopBottom(item) : CheckColorLeftRight(item);
    };
    // Side 1 is above (left of) the line, side 2 below (right of) it.
    const auto beside = [this, across](const Item& item, const int side) {
        const fe::Vector2 p = Combine::PlaceOf(item);
        const int         d = side == 1 ? -1 : 1;
        return across ? PieceAt(Col(p), Row(p) + d) : PieceAt(Col(p) + d, Row(p));
    };
    // The middle piece decides the side, since any 2 x 2 block on a line of three contains it. For
    // a row at columns 2 to 4 of row 5 with its colour at (3,6) and (4,6), the middle gives 2, the
    // end at column 4 gives 2, and both lower pieces join.
    const int a = sides(*members[1]);
    if (a == 3) {
        fe::Log::Write("理論上這應該是Large Black;;next : " + ItemsTypesName(combine.nextType));
        return;
    }
    if (a != 1 && a != 2) return;
    for (const fe::Ref<Item>& end : {members[0], members[2]}) {
        const int value = sides(*end);
        // An end with its colour on both sides also fits, but only the piece on the middle's side
        // is taken.
        if (value != a && value != 3) continue;
        Item* byEnd = beside(*end, a);
        Item* byMiddle = beside(*members[1], a);
        if (byEnd) combine.items.emplace_back(*byEnd);
        // If both ends fit, this piece is appended twice; the lists built later keep it once.
        if (byMiddle) combine.items.emplace_back(*byMiddle);
        combine.nextType = ItemsTypes::MARMALADE;
    }
}

// One piece on grass is enough: the flag then goes to every piece of the group, including those
// standing on bare squares.
void CombineManager::CheckGrass(Combine& combine) {
    const bool grassy = std::any_of(combine.items.begin(), combine.items.end(), [](const fe::Ref<Item>& m) {
        return m && m->square && HasGrass(*m->square);
    });
    if (!grassy) return;
    combine.isDestroyGrass = true;
    for (const fe::Ref<Item>& m : combine.items)
        if (m) m->destroyGrass = true;
}

// The dragged piece wins, then its partner, then chance.
void CombineManager::PlaceSpecial(Combine& combine) {
    const std::vector<fe::Ref<Item>> members = Combine_items_hash_set(combine);
    // A group without a special leaves here, so its pieces get no merge tag and no target square.
    if (combine.nextType == ItemsTypes::NONE || members.empty()) return;
    // Chance picks a member first, and its colour then stands for the group's colour in the
    // comparison below.
    Item* target =
        members[static_cast<std::size_t>(fe::Random::Logic().Range(0, static_cast<int>(members.size())))]
            .get();
    if (Item* dragged = level_.lastDraggedItem.get()) {
        Item* choice = dragged->COLOR != target->COLOR ? level_.lastSwitchedItem.get() : dragged;
        // The swapped piece must belong to this group; for a group elsewhere on the board the
        // random choice stays.
        if (choice && std::find(members.begin(), members.end(), choice) != members.end()) target = choice;
    }
    target->nextType = combine.nextType;
    if (fe::GameObject* bling = target->BlingEffects()) bling->SetActive(true);
    // The chosen piece is tagged as well, with its own square as the target, so the whole group
    // heads for one cell.
    for (const fe::Ref<Item>& member : members) {
        member->itemTag = ItemTagCondition::MERGE_ITEM;
        member->shouldBeMerge = true;
        member->merge_Target_Square = target->square;
    }
}

std::vector<std::vector<fe::Ref<Item>>> CombineManager::GetCombine() {
    combines.clear();
    tempCombines.clear();
    // The map is emptied together with the pool's restart, because its pointers would otherwise
    // lead to groups reused for other pieces.
    dic.clear();
    poolUsed_ = 0;
    maxCols = level_.maxCols;
    maxRows = level_.maxRows;

    Scan();
    CheckCombines();
    combines = CheckRedundancyConbineAndMergeThem(combines);

    std::vector<std::vector<fe::Ref<Item>>> result;
    for (Combine* combine : combines) {
        // The order matters: the extra pair must be in the group before grass is spread and before
        // the pieces are tagged for the merge, and it can turn a plain three into one with a
        // special.
        CheckExtraMarmalade(*combine);
        CheckGrass(*combine);
        PlaceSpecial(*combine);
        // The caller gets lists of pieces, not groups, so the result does not depend on the pool
        // that the next pass reuses.
        result.push_back(Combine_items_hash_set(*combine));
    }
    return result;
}

// Cells are written as row, then column, the reverse of the order in PlaceOf. The count takes in
// repeated and empty entries, so it can exceed the number of different cells listed.
std::string CombineManager::ShowCombineInfo(const Combine& combine) const {
    std::string text = "Combine => hCount = " + std::to_string(combine.hCount) +
                       ",vCount = " + std::to_string(combine.vCount) +
                       "\r\nNextType : " + ItemsTypesName(combine.nextType) +
                       " ; Items count : " + std::to_string(combine.items.size()) + "[";
    for (const fe::Ref<Item>& item : combine.items) {
        if (!item) continue;
        const fe::Vector2 p = Combine::PlaceOf(*item);
        text += "(" + std::to_string(Row(p)) + "," + std::to_string(Col(p)) + ")";
    }
    return text + "]";
}

}  // namespace game
