// The hint script: a search run waits for an idle board in play, finds a move and schedules its
// hint, or has a board without moves dealt again; the hint display plays the move's pieces' "tip".
#include "board/AI.h"

#include <string_view>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/anim/Animator.h"
#include "foundation/GameSession.h"

namespace game {
namespace {

constexpr std::string_view kTipTrigger = "tip";

}  // namespace

fe::Ref<AI>& AI::THIS() {
    return GameSession::Current().ai;
}

void AI::Start() {
    THIS() = *this;
}

void AI::StartSearch() {
    StartCoroutine(CheckPossibleCombines());
}

// ---- the search run ------------------------------------------------------------------------------

fe::Routine AI::CheckPossibleCombines() {
    co_await fe::WaitForSeconds(kSearchDelay);
    allowShowTip = true;
    gotTip = false;

    // A stage controller, in play.
    fe::Ref<LevelManager> level = LevelManager::THIS();
    while (!level || level->GameStatus != GameState::Playing) {
        co_await fe::WaitForEndOfFrame();
        level = LevelManager::THIS();
    }
    maxRow = level->maxRows;
    maxCol = level->maxCols;

    // A move is running: its end starts the next search.
    if (level->dragBlocked) {
        co_await fe::WaitForEndOfFrame();
        if (level && !level->dragBlocked) StartSearch();
        co_return;
    }

    // The best move, shown as the hint.
    search_.Read(*level);
    if (const std::optional<HintMove> move = search_.FirstMove()) {
        nextMoveItems.clear();
        for (int i = 0; i < move->pieceCount; ++i) {
            const BoardPlace& at = move->pieces[static_cast<std::size_t>(i)];
            if (const Square* square = level->GetSquare(at.col, at.row, false))
                nextMoveItems.push_back(square->item);
        }
        showTip(nextMoveItems);
        co_return;
    }

    // No move: the board is dealt again, unless no deal could help it.
    if (!level->dragBlocked && !gotTip && !level->BoardCannotBeHelped()) level->NoMatches(true);
    co_await fe::WaitForEndOfFrame();
    if (level && !level->dragBlocked) StartSearch();
}

// ---- the hint display ----------------------------------------------------------------------------

void AI::showTip(const std::vector<fe::Ref<Item>>& items) {
    if (const LevelManager* level = LevelManager::THIS().get())
        for (const fe::Ref<Square>& square : level->squaresArray)
            if (Item* piece = square ? square->item.get() : nullptr) piece->will_be_tip = false;
    for (const fe::Ref<Item>& piece : items)
        if (piece) piece->will_be_tip = true;
    StartCoroutine(showTipCor(items));
}

fe::Routine AI::showTipCor(const std::vector<fe::Ref<Item>> items) {
    // One display at a time.
    gotTip = true;
    if (corCount > 0) co_return;
    ++corCount;

    // Scheduled while the board is idle, or a search has begun since the last move.
    fe::Ref<LevelManager> level = LevelManager::THIS();
    if (!level || (level->dragBlocked && !allowShowTip)) {
        --corCount;
        co_return;
    }
    tipID = level->moveID;
    co_await fe::WaitForSeconds(kTipDelay);

    // Not while a move made meanwhile is still falling; not when a piece of it is gone.
    const bool stillIdle = level && (!level->dragBlocked || allowShowTip || tipID == level->moveID);
    bool       allThere = true;
    for (const fe::Ref<Item>& piece : items) allThere = allThere && static_cast<bool>(piece);
    if (!stillIdle || !allThere) {
        --corCount;
        co_return;
    }
    for (const fe::Ref<Item>& piece : items) {
        if (piece->anim) piece->anim->SetTrigger(kTipTrigger);
        if (Square* square = piece->square.get()) square->DisableSpecialItemAnimation();
    }
    co_await fe::WaitForSeconds(kAfterTip);
    StartSearch();
    --corCount;
}

}  // namespace game
