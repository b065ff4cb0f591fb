// The game scene for the tutorial's tests.
#include "TutorialScene.h"

#include <string>

#include "board/Item.h"
#include "board/Square.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiTesting.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "scenes/TutorialPanel.h"
#include "support/FirstRunScene.h"

namespace game::testing {

// The scene must be loaded before the singletons are read. The members are plain pointers into it
// and own nothing.
TutorialScene::TutorialScene(const std::function<void(DataStorageManager&)>& prepare) {
    hub = LoadFirstRunGameScene(store, prepare);
    level = LevelManager::THIS().get();
    tutorial = hub ? hub->Tutorial.get() : nullptr;
    focus = TutorialFocusController::Instance().get();
    harness.Step();
}

bool TutorialScene::Enter(const int stage) {
    // The stage number is stored before the state changes, so that it is in place when preparation
    // begins.
    fe::Prefs::SetInt(plain_keys::OpenLevel, stage);
    level->gameStatus(GameState::PrepareGame);
    return harness.RunUntil([this] { return level->GameStatus == GameState::Playing; });
}

// The index must be that of an existing dialog; it is not checked here.
fe::GameObject& TutorialScene::Dialog(const int index) const {
    return *tutorial->tutorial_dialogs[static_cast<std::size_t>(index)];
}

bool TutorialScene::ButtonShown(const int index) const {
    const fe::Transform* button = Dialog(index).transform().Find("character/Btn_Next");
    // A button under a hidden dialog counts as not shown, and so does a missing one.
    return button && button->gameObject().activeInHierarchy();
}

bool TutorialScene::TapButton(const int index) {
    if (!harness.RunUntil([this, index] { return ButtonShown(index); })) return false;
    // For index 3 the path ends in dialog_3/character/Btn_Next, the button ButtonShown looks up.
    return fe::ui::TapObject(harness, std::string(TutorialPanel::kCanvasName) + "/" +
                                          std::string(TutorialPanel::kRootName) + "/dialog_" +
                                          std::to_string(index) + "/character/Btn_Next");
}

// Places are column first. Cells without a square and squares without a collider are left out.
std::set<Place> TutorialScene::Touchable() const {
    std::set<Place> on;
    for (int row = 0; row < level->maxRows; ++row)
        for (int col = 0; col < level->maxCols; ++col)
            if (const Square* square = level->GetSquare(col, row, false))
                if (square->_BoxCollider2D && square->_BoxCollider2D->enabled()) on.insert({col, row});
    return on;
}

// Equals the size of Touchable when the whole board takes touch.
int TutorialScene::SquareCount() const {
    int count = 0;
    for (int row = 0; row < level->maxRows; ++row)
        for (int col = 0; col < level->maxCols; ++col) count += level->GetSquare(col, row, false) != nullptr;
    return count;
}

// The cell must hold a square, as its position is read without a check.
fe::Vector2 TutorialScene::ScreenOf(const int col, const int row) const {
    return fe::Camera::main()
        ->WorldToScreenPoint(level->GetSquare(col, row, false)->transform().position())
        .xy();
}

bool TutorialScene::Swipe(const int col, const int row, const int dx, const int dy) {
    harness.Drag(ScreenOf(col, row), ScreenOf(col + dx, row + dy));
    // These frames let the drag register; without them the wait below could end before the swap
    // has blocked dragging.
    harness.Step(2);
    return harness.RunUntil([this] { return !level->DragBlocked(); });
}

// Neighbours always differ, so nothing matches at rest. Swapping (1, 3) with (2, 3) brings an
// even-coloured piece between (2, 2) and (2, 4), both even, which makes three in a column.
void TutorialScene::PaintChequer() {
    for (int row = 0; row < level->maxRows; ++row)
        for (int col = 0; col < level->maxCols; ++col)
            if (Square* square = level->GetSquare(col, row, false))
                if (Item* piece = square->item.get()) piece->SetColor(level->color_list[(col + row) % 2]);
}

}  // namespace game::testing
