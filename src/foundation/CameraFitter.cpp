// A simple camera fitter that sizes the main camera to the map or to the board's pieces.
#include "foundation/CameraFitter.h"

#include <algorithm>
#include <limits>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "foundation/GameSession.h"

namespace game {
namespace {

constexpr float kMapWidth = 8;
constexpr float kSideMargin = 1.5f;
constexpr float kRowsMargin = 5;
constexpr float kTopMargin = 2;
constexpr float kSmallestSize = 4;

// The least and greatest x and y of the board's pieces.
fe::Rect PieceBounds(const LevelManager& level) {
    // The limits start inverted so that the first piece replaces all four. The maxima need
    // lowest(), since min() of a float is the smallest positive value and would hide negative
    // coordinates.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const fe::Ref<Square>& square : level.squaresArray) {
        if (!square || !square->item) continue;
        const fe::Vector3 p = square->item->transform().position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Still inverted means no square held a piece, and the result is an empty rectangle. A single
    // piece also gives zero width and height, because positions are measured, not outlines.
    if (minX > maxX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

// The component is held by a Ref because it may be gone by the time a wait ends; it is checked
// again after each one.
fe::Routine FitRoutine(fe::Ref<AspectCamera> self) {
    co_await fe::WaitWhile([] { return !LevelManager::THIS(); });
    fe::Camera* camera = fe::Camera::main();
    if (!camera || !self) co_return;
    const auto screenW = static_cast<float>(fe::Screen::width());
    const auto screenH = static_cast<float>(fe::Screen::height());
    if (LevelManager::THIS()->GameStatus == GameState::Map) {
        // The orthographic size is half the visible height, so the map's width is scaled by the
        // screen's shape and halved: on 1080 by 1920, 8 / 1080 * 1920 * 0.5 is about 7.11.
        camera->orthographicSize = kMapWidth / screenW * screenH * 0.5f;
        co_return;
    }
    co_await fe::WaitWhile([] {
        // A level manager that disappears also ends this wait, which is why the next line tests it
        // again.
        return LevelManager::THIS() && LevelManager::THIS()->fallingState == FallingState::Falling_Loop_Start;
    });
    if (!LevelManager::THIS() || !self || !fe::Camera::main()) co_return;
    camera = fe::Camera::main();  // the camera is looked up again after the wait
    self->fieldRect = PieceBounds(*LevelManager::THIS());
    const float w = self->fieldRect.width, h = self->fieldRect.height;
    self->fraq = std::max(w, h);
    // The larger need wins: pieces spanning 8 by 8 on 1080 by 1920 ask for about 8.61 across and
    // 8.5 down, so 8.61 is used. With no pieces the height term gives 4.5.
    camera->orthographicSize = std::max(
        {w * screenH / screenW * 0.5f + kSideMargin, (h + kRowsMargin) * 0.5f + kTopMargin, kSmallestSize});
}

}  // namespace

void AspectCamera::OnEnable() {
    fe::Log::Write("AspectCamera::OnEnable()");
    const fe::Ref<AspectCamera> self(*this);
    mapStateToken_ = GameSession::Current().OnMapState.Subscribe(*this, [self] {
        if (self) self->UpdateAspect();
    });
}

void AspectCamera::OnDisable() {
    fe::Log::Write("AspectCamera::OnDisable()");
    // The token from OnEnable identifies the subscription, so each enable is paired with one
    // disable.
    GameSession::Current().OnMapState.Unsubscribe(mapStateToken_);
    mapStateToken_ = 0;
}

void AspectCamera::UpdateAspect() {
    fe::Log::Write("AspectCamera::UpdateAspect()");
    StartCoroutine(FitRoutine(*this));
}

}  // namespace game
