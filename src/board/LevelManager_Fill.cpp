// The first fill of a stage's board and the re-deal of a board without moves: hidden pieces on
// every free square, the pre-stage boosts and the stage text's presets, recolouring until no match
// stands, then the pieces show and play starts.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardServices.h"
#include "board/HintSearch.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "foundation/SoundBase.h"

namespace game {
namespace {

// A re-deal waits this long before it deals, so the leaving pieces can be seen to go.
constexpr float kRegenDealDelay = 0.5f;
// The board without moves is announced this long before it is dealt again.
constexpr float kNoMatchesDelay = 1.0f;
bool            IsWire(const SquareTypes type) {
               return type == SquareTypes::WIREBLOCK || type == SquareTypes::LITEWIREBLOCK;
}

// The pieces a re-deal deals: plain pieces that are no preset or boost, outside ice and wire.
void RedrawDealtPieces(const LevelManager& level) {
    for (const fe::Ref<Square>& ref : level.squaresArray) {
        const Square* square = ref.get();
        Item*         piece = square ? square->item.get() : nullptr;
        if (!piece || piece->boost || piece->currentType != ItemsTypes::NONE ||
            piece->nextType != ItemsTypes::NONE)
            continue;
        if (square->can_NOT_match_with_other || IsWire(square->type)) continue;
        piece->GenColor(false, false);
    }
}

}  // namespace

// ---- first fill and re-deal ----------------------------------------------------------------------

void LevelManager::ReGenLevel() {
    redealGaveUpAtRun = -1;
    dragBlocked = true;
    DestroyItems();
    StartCoroutine(RegenMatches(true));
}

void LevelManager::NoMatches_RegenLevel() {
    dragBlocked = true;
    No_More_Matches_DestroyItems();
    StartCoroutine(RegenMatches(false));
}

void LevelManager::NoMatches(const bool showNoMoreMatches) {
    StartCoroutine(NoMatchesCor(showNoMoreMatches));
}

fe::Routine LevelManager::NoMatchesCor(const bool showNoMoreMatches) {
    if (GameStatus != GameState::Playing) co_return;
    if (SoundBase* sound = SoundBase::Instance().get(); sound && sound->audioSource)
        sound->audioSource->PlayOneShot(sound->noMatch);
    if (showNoMoreMatches && noMoreMatches_UI) noMoreMatches_UI->SetActive(true);

    SetGameStatusFromBoard(GameState::RegenLevel);
    co_await fe::WaitForSeconds(kNoMatchesDelay);
    NoMatches_RegenLevel();
}

void LevelManager::DestroyItems() {
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* square = ref.get();
        if (square && square->item && square->item->currentType == ItemsTypes::NONE)
            square->DestroyBlock(false, true);
    }
}

// Plain pieces leave; specials, ingredients, colourless pieces and pieces under wire or ice stay.
void LevelManager::No_More_Matches_DestroyItems() {
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* square = ref.get();
        Item*   piece = square ? square->item.get() : nullptr;
        if (!piece || piece->currentType != ItemsTypes::NONE) continue;
        if (square->can_NOT_match_with_other || IsWire(square->type)) continue;
        piece->SmoothDestroy(true);
    }
}

fe::Routine LevelManager::RegenMatches(const bool first_gen) {
    // Hidden pieces on every free square.
    if (GameStatus == GameState::RegenLevel) co_await fe::WaitForSeconds(kRegenDealDelay);
    PrepareGame_GenerateNewItems();

    // The new pieces start and draw their colours.
    co_await fe::WaitForFixedUpdate();

    // Boosts and presets, then the links of the stage, once per stage.
    if (first_gen) {
        SetPreBoosts();
        SetPreBoostAndSquareSetting();
    }

    // Recolour the plain pieces of every match; boost and preset pieces keep their colour. A
    // re-deal must also leave a move, or the board would be found stuck and dealt again and again:
    // a dealt board without one is drawn again, within the same limit.
    HintSearch search;
    const auto hasMove = [&search, this] {
        search.Read(*this);
        return search.AnyMove();
    };
    int passes = 0;
    for (;;) {
        const std::vector<std::vector<fe::Ref<Item>>> matches = GetMatches(FindSeparating::NONE);
        if (matches.empty() && (first_gen || hasMove())) break;
        if (passes == kRecolourPassLimit) break;
        ++passes;
        if (matches.empty()) RedrawDealtPieces(*this);
        for (const std::vector<fe::Ref<Item>>& match : matches)
            for (const fe::Ref<Item>& piece : match)
                if (piece && !piece->boost) piece->GenColor(false, false);
    }
    if (passes == kRecolourPassLimit)
        for (int i = 0; i < 3; ++i) fe::Log::Write("----------infinity_while_defender----------");
    // A board no deal can help (too few colours or free cells, everything frozen) is played as it
    // stands; the move search leaves it alone until a falling cycle has changed it.
    if (!first_gen && !hasMove()) {
        redealGaveUpAtRun = fallingRunsFinished;
        fe::Log::Write(
            fmt::format("(ERROR) No deal gives this board a move after {} passes; it is played as it stands",
                        kRecolourPassLimit));
    }

    EnableAllItemsSpriteRenderer();
    co_await fe::WaitForFixedUpdate();

    // Play may start.
    onlyFalling = false;
    if (GameStatus == GameState::RegenLevel) SetGameStatusFromBoard(GameState::Playing);
    dragBlocked = false;
    BoardServices::Current().fillCheckPossibleCombines();
}

// Through the game flow's state setter; without one the board writes the state itself, and play
// restarts the idle timer as the setter's entry into play does.
void LevelManager::SetGameStatusFromBoard(const GameState state) {
    const BoardServices& services = BoardServices::Current();
    if (services.fillSetGameStatus) {
        services.fillSetGameStatus(state);
        return;
    }
    GameStatus = state;
    if (state == GameState::Playing) RestartIdleTimer();
}

// Column by column, each from the bottom row up.
void LevelManager::PrepareGame_GenerateNewItems() {
    for (int col = 0; col < maxCols; ++col)
        for (int row = maxRows - 1; row >= 0; --row) {
            Square* square = GetSquare(col, row, false);
            if (square && !square->IsNone() && square->accessible && !square->item)
                square->PrepareGame_GenItem(false);
        }
}

void LevelManager::EnableAllItemsSpriteRenderer() {
    for (const fe::Ref<Square>& square : squaresArray)
        if (square && square->item && square->item->SprRenderer) square->item->SprRenderer->SetEnabled(true);
}

// ---- boosts and presets --------------------------------------------------------------------------

void LevelManager::SetPreBoosts() {
    const auto boostInto = [this](int& count, auto kindOfNext) {
        if (count <= 0) return;
        for (Item* piece : GetRandomItems(count)) {
            piece->nextType = kindOfNext();
            piece->ChangeType(false, false);
            piece->boost = true;
        }
        count = 0;
    };
    boostInto(BoostPackage, [] { return ItemsTypes::PACKAGE; });
    boostInto(BoostColorfullBomb, [] { return ItemsTypes::BOMB; });
    boostInto(BoostStriped, [] {
        return fe::Random::Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
    });

    if (preSetTypeQuantity > 0) {
        preSetTypeQuantity = 0;
        for (const PreSetType& preset : _preSetTypeList)
            SetPreTypeFromData(preset.row, preset.col, preset.color, static_cast<ItemsTypes>(preset.type));
        _preSetTypeList.clear();
    }
}

void LevelManager::SetPreTypeFromData(const int row, const int col, const int color,
                                      const ItemsTypes type_val) {
    // A preset needs a square with a piece.
    Square* square = GetSquare(col, row, false);
    Item*   piece = square ? square->item.get() : nullptr;
    if (!piece) {
        fe::Log::Write(square ? "PreBoost::square.item = NULL" : "PreBoost::square = NULL");
        fe::Log::Write(fmt::format("LOST Pre Boost::row:{},col:{}(color:{},type:{})", row, col, color,
                                   ItemsTypesName(type_val)));
        return;
    }

    // The kind to come, and the colour: its own number for a colourless kind.
    piece->nextType = type_val;
    if (type_val == ItemsTypes::BOMB || Item::IsIngredient(type_val)) {
        piece->SetColor(piece->InstanceColor());
    } else if (color >= 0 && color < static_cast<int>(color_list.size())) {
        const int stageColor = color_list[static_cast<std::size_t>(color)];
        if (piece->currentType != ItemsTypes::NONE || piece->nextType != ItemsTypes::NONE)
            piece->COLOR = stageColor;
        else
            piece->SetColor(stageColor);
    } else {
        // The parser keeps preset colours inside the stage's colours; a record from elsewhere
        // keeps the piece's drawn colour.
        fe::Log::Write(
            fmt::format("(ERROR) PreBoost::row:{},col:{} colour index {} is not one of the {} "
                        "colours of the stage; the piece keeps its colour",
                        row, col, color, color_list.size()));
    }

    piece->ChangeType(false, false);
    piece->boost = true;
}

}  // namespace game
