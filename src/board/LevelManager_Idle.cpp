// The board while the player does nothing: the idle timer that wakes the special pieces' idle looks
// and the arrows along the fall paths, the arrows' run itself, and the pieces' idle breathing.
#include <algorithm>
#include <utility>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/routine/Routine.h"

namespace game {
namespace {

constexpr float kTickSeconds = 1.0f;           // real seconds between two counts of the idle timer
constexpr float kArrowExtraSeconds = 0.03f;    // an arrow stays a little longer than its step
constexpr float kStepShrink = 1.0f / 50.0f;    // each step is this part of the first one shorter...
constexpr float kShortestStep = 1.0f / 1.75f;  // ...down to this part of it

// Squares whose special piece shows its idle look: open cells, under no ice or wire.
bool ShowsIdleLook(const SquareTypes type) {
    return type == SquareTypes::EMPTY || type == SquareTypes::BLOCK || type == SquareTypes::DOUBLEBLOCK;
}

bool IsSpecial(const ItemsTypes kind) {
    return kind == ItemsTypes::VERTICAL_STRIPPED || kind == ItemsTypes::HORIZONTAL_STRIPPED ||
           kind == ItemsTypes::PACKAGE || kind == ItemsTypes::BOMB || kind == ItemsTypes::MARMALADE;
}

}  // namespace

// ---- the idle timer ------------------------------------------------------------------------------

void LevelManager::RestartIdleTimer() {
    RestartCoroutine("PlayerIdleTimerTick", PlayerIdleTimerTick());
}

// Counts real seconds, so slow motion and a raised time scale do not change the delay.
fe::Routine LevelManager::PlayerIdleTimerTick() {
    idle_determine = 0;
    for (;;) {
        if (GameStatus != GameState::Playing) co_return;
        if (++idle_determine > kIdleSeconds) {
            for (const fe::Ref<Square>& ref : squaresArray) {
                Square*     square = ref.get();
                const Item* piece = square ? square->item.get() : nullptr;
                if (piece && ShowsIdleLook(square->type) && IsSpecial(piece->currentType) &&
                    !piece->will_be_tip)
                    square->EnableSpecialItemAnimation();
            }
            HintSquaresDirection(kIdleHintInterval);
            idle_determine = 1;
        }
        co_await fe::WaitForSecondsRealtime(kTickSeconds);
    }
}

// ---- the fall-path hints -------------------------------------------------------------------------

// One run per path head (a square nothing feeds), in board order: the head, then every square its
// pieces pass on their way down.
void LevelManager::HintSquaresDirection(const float interval) {
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* head = ref.get();
        if (!head || !head->enter_squares.empty()) continue;
        std::vector<fe::Ref<Square>> path;
        path.reserve(head->next_squares.size() + 1);
        path.emplace_back(*head);
        path.insert(path.end(), head->next_squares.begin(), head->next_squares.end());
        StartCoroutine(HintSquaresCor(std::move(path), interval));
    }
}

fe::Routine LevelManager::HintSquaresCor(const std::vector<fe::Ref<Square>> squares, float interval) {
    const float first = interval;
    for (const fe::Ref<Square>& ref : squares) {
        Square* square = ref.get();
        if (!square || square->IsNone()) continue;
        square->HintArrow(square->gravityDir, interval + kArrowExtraSeconds);
        co_await fe::WaitForSeconds(interval);
        interval = std::max(interval - first * kStepShrink, first * kShortestStep);
    }
}

// ---- idle breathing ------------------------------------------------------------------------------

fe::Routine LevelManager::StartIdleCor() {
    for (int col = 0; col < maxCols; ++col)
        for (int row = 0; row < maxRows; ++row) {
            const Square* square = GetSquare(col, row, true);
            if (Item* piece = square ? square->item.get() : nullptr) piece->StartIdleAnim();
        }
    co_await fe::WaitForFixedUpdate();
}

}  // namespace game
