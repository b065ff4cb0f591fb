// The match recogniser: groups the runs and 2 x 2 blocks of the board into the special piece each
// group makes, picks the piece the special is made on and tags the members for the merge flight.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "board/BoardTypes.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Item;
class LevelManager;

// One group of matched pieces of one colour, as it grows during a pass.
struct Combine {
    fe::Ref<Item>              addingItem;  // the piece added last
    std::vector<fe::Ref<Item>> items;       // in the order added; a piece may be listed twice
    int                        vCount = 0;  // running while the group grows; row span + 1 at the end
    int                        hCount = 0;  // running while the group grows; column span + 1 at the end
    fe::Vector2                latestItemPositionH{-1, -1};  // (col, row) of the last piece added along a row
    fe::Vector2 latestItemPositionV{-1, -1};  // (col, row) of the last piece added along a column
    ItemsTypes  nextType = ItemsTypes::NONE;
    bool        isMarmalade = false;  // recognised as an isolated 2 x 2 block
    bool        isDestroyGrass = false;
    bool        isMarmalade_withup = false;    // never consulted
    bool        isMarmalade_withdown = false;  // never consulted
    bool        redundancy_check = true;       // never consulted

    // The setter of addingItem: counts the piece along its row or its column, then lists it.
    void  AddingItem(Item& item);
    bool  CompareColumns(const Item& item) const;  // empty, or right of the last member
    bool  CompareRows(const Item& item) const;     // empty, or below the last member
    Item* PreviousItem() const;

    // (col, row) of a piece's cell; (-1, -1) for a piece off the board.
    static fe::Vector2 PlaceOf(const Item& item);
};

// The group each piece was last added to during one pass: an open-addressed table on the piece's
// address, emptied in one step between passes so its storage is kept.
class PieceGroups {
  public:
    void     clear();
    Combine* Find(const Item* item) const;
    void     Set(const Item* item, Combine* group);

  private:
    struct Slot {
        const Item*   key = nullptr;
        Combine*      group = nullptr;
        std::uint32_t pass = 0;  // the slot is empty unless this is pass_
    };
    std::vector<Slot> slots_;
    std::uint32_t     pass_ = 1;
    std::size_t       used_ = 0;

    std::size_t Home(const Item* item) const;
    void        Grow();
};

class CombineManager {
  public:
    explicit CombineManager(LevelManager& level);

    std::vector<Combine*>      combines;      // the result of the last pass
    std::vector<Combine*>      tempCombines;  // candidates found while scanning
    PieceGroups                dic;           // the group a piece was last added to
    int                        maxCols = 0;
    int                        maxRows = 0;
    bool                       vChecking = false;     // true while scanning columns
    std::vector<fe::Ref<Item>> temp_items_for_count;  // never filled

    // Finds the groups of the board, decides their specials and tags their members. One member
    // list per group, each piece once, in group order.
    std::vector<std::vector<fe::Ref<Item>>> GetCombine();

    // "Combine => hCount = 3,vCount = 1\r\nNextType : NONE ; Items count : 3[(row,col)...]"
    std::string ShowCombineInfo(const Combine& combine) const;
    void        CheckMatches(Item& item, Combine*& combine);

    // ---- the steps of a pass, in their order -----------------------------------------------------
    static bool                       CheckColor(const Item& item, const Item* neighbour);
    Combine&                          FindCombine(const Item& item);
    void                              AddItemToCombine(Combine& combine, Item& item);
    bool                              IsCombineMatchThree(Combine& combine);
    void                              CheckCombines();
    std::vector<Combine*>             CheckRedundancyConbineAndMergeThem(std::vector<Combine*> groups);
    Combine&                          MergeCombines(const Combine& a, const Combine& b);
    static std::vector<Combine*>      Combines_hash_set(const std::vector<Combine*>& groups);
    static std::vector<fe::Ref<Item>> Combine_items_hash_set(const Combine& combine);
    static int                        GetHCountGap(const Combine& combine);
    static int                        GetVCountGap(const Combine& combine);
    ItemsTypes                        SetNextItemType(const Combine& combine) const;
    void                              CheckExtraMarmalade(Combine& combine);
    int                               CheckColorTopBottom(const Item& item) const;
    int                               CheckColorLeftRight(const Item& item) const;
    static void                       CheckGrass(Combine& combine);
    Combine*                          FindCombineInDic(const Item& item) const;

  private:
    LevelManager&       level_;
    std::deque<Combine> pool_;          // groups made this pass and before; lists above point into it
    std::size_t         poolUsed_ = 0;  // groups of this pass: the first ones of pool_

    Combine& NewCombine();
    Item*    PieceAt(int col, int row) const;  // null off the board or on a cell without a piece
    bool     SameColorAt(int col, int row, int color) const;
    void     Scan();
    void     PlaceSpecial(Combine& combine);
};

}  // namespace game
