// The game scene as a new player reaches a stage: the store of a first run, the scene built on its map,
// a stage of the catalogue entered as the stage menu enters it, and the tutorial's and the board's
// touch at hand.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "board/LevelManager.h"
#include "engine/core/Math.h"
#include "engine/headless/Harness.h"
#include "flow/Tutorial.h"
#include "flow/TutorialFocusController.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "support/StageTexts.h"

namespace game::testing {

class TutorialScene {
  public:
    // prepare runs on the fresh store before the scene is built.
    explicit TutorialScene(const std::function<void(DataStorageManager&)>& prepare = {});

    // Prepares the stage of the catalogue and runs until its board is in play.
    bool Enter(int stage);

    fe::GameObject& Dialog(int index) const;
    bool            ButtonShown(int index) const;
    // Runs until the dialog's button shows, then taps it as a finger does.
    bool TapButton(int index);
    // The squares whose touch is on.
    std::set<Place> Touchable() const;
    int             SquareCount() const;
    fe::Vector2     ScreenOf(int col, int row) const;
    // Drags the piece one square along (dx, dy) (dy > 0 is down) and runs until the board settles.
    bool Swipe(int col, int row, int dx, int dy);
    // The pieces in two colours of the stage in a chequer, so that every swap lines three up.
    void PaintChequer();

    fe::Harness              harness;
    DataStorageManager       store;
    LinkManager*             hub = nullptr;
    LevelManager*            level = nullptr;
    Tutorial*                tutorial = nullptr;
    TutorialFocusController* focus = nullptr;
};

}  // namespace game::testing
