// The developer's self-playing stage: the board waits, the hint's move is dragged, the cycle runs.
#include "AutoPlay.h"

#include "board/HintSearch.h"
#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace app {
namespace {

// The board takes a move: in play, and no move of its own running.
bool Waits(const game::LevelManager& level) {
    return level.GameStatus == game::GameState::Playing && !level.DragBlocked();
}

fe::Vector2 ScreenOf(const game::LevelManager& level, const int col, const int row) {
    fe::Vector3 world = level.SquareLocalPosition(col, row);
    if (level.GameField) world = level.GameField->transform().TransformPoint(world);
    const fe::Camera* camera = fe::Camera::main();
    if (!camera) return {world.x, world.y};
    const fe::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

}  // namespace

void AutoPlay::BeforeFrame() {
    const game::LevelManager* level = game::LevelManager::THIS().get();
    if (!level) return;
    if (step_ == 0) {
        if (!Waits(*level)) return;
        const std::optional<game::HintMove> move = game::FirstMove(*level);
        if (!move) return;
        from_ = ScreenOf(*level, move->moved.col, move->moved.row);
        to_ = ScreenOf(*level, move->onto.col, move->onto.row);
        fe::Input::InjectPointerDown(from_);
        step_ = 1;
        return;
    }
    if (step_ <= kDragFrames) {
        fe::Input::InjectPointerMove(fe::Vector2::Lerp(from_, to_, static_cast<float>(step_) / kDragFrames));
        ++step_;
        return;
    }
    fe::Input::InjectPointerUp(to_);
    step_ = 0;
}

}  // namespace app
