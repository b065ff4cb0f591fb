// AI: the game scene's hint script. While the player thinks it looks for one possible move and, a
// little later, makes that move's pieces play their hint; when there is no move it has the board
// dealt again. The search itself is HintSearch, a query any caller can run.
#pragma once

#include <vector>

#include "board/HintSearch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace game {

class Item;

class AI : public fe::Behaviour {
  public:
    // The session's one hint script, set when it starts.
    static fe::Ref<AI>& THIS();

    bool                       gotTip = false;  // a hint display was started since the last search began
    bool                       allowShowTip = false;  // set as a search begins; a falling cycle clears it
    int                        tipID = 0;      // the move number when the running display was scheduled
    int                        corCount = 0;   // hint displays running (0 or 1)
    std::vector<fe::Ref<Item>> nextMoveItems;  // the pieces of the move found
    int                        maxRow = 0;
    int                        maxCol = 0;

    // Starts one search run: it waits for an idle board in play, then shows a hint or has the board
    // re-dealt. Every starter starts its own run; their hint displays merge into one.
    void        StartSearch();
    fe::Routine CheckPossibleCombines();
    // Marks the hint's pieces and starts its display (a display already running goes on).
    void                              showTip(const std::vector<fe::Ref<Item>>& items);
    fe::Routine                       showTipCor(std::vector<fe::Ref<Item>> items);
    const std::vector<fe::Ref<Item>>& GetCombine() const { return nextMoveItems; }

    static constexpr float kSearchDelay = 1.5f;  // idle seconds before a search
    static constexpr float kTipDelay = 2.0f;     // from the search to the hint's animation
    static constexpr float kAfterTip = 1.0f;     // from the animation to the next search

  protected:
    void Start() override;

  private:
    HintSearch search_;  // its snapshot is kept from one search to the next
};

}  // namespace game
