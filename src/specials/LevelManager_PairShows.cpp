// The stage controller's entries to the shows of the special pairs, one per pair, and the clear of
// two colour bombs. Each entry runs, in its show's order, what the show does to the board: the hits
// of the pair's own cells, the visible hits with the source kinds the show names (which finish the
// waiting pieces and count them for the goals), the pair's score, and the follow-up shows.
//
// A pair show runs its closing steps when the two pieces meet, 0.4 s after the call, or at the first
// frame when the swap gave no direction. With skip_all_puzzle_animation the closing steps run as
// soon as the pair's check is done, after the check's own hits, as they would in play.
//
// The looks of the merge are the shows' animations and are drawn there: the merge looks of the two
// pieces, their scale, the lightning, the sound, the moves apart and the rush, the merge flash and
// the merge particle. What stands here for them is the time they take.
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "board/BoardServices.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

namespace game {
namespace {

using SquareList = LevelManager::SquareList;

constexpr float kMeetSeconds = 0.4f;  // moves apart for 0.3 s, rush back for 0.1 s
constexpr float kCrossLineDelay = 0.1f;
constexpr float kPackageMergeStart = 0.5f;  // the merge animation of two packages
constexpr float kPackageTotalHits = 1.3f;
constexpr float kPackageBlast = 0.3f;
constexpr float kDoubleBombMerge = 1.73f;
constexpr float kDoubleBombStarStep = 0.035f;
constexpr float kDoubleBombStarFlight = 1.0f / 45;
constexpr int   kDoubleBombBonus = 3000;

bool HasMoves(const int direction) {
    return direction >= static_cast<int>(Direction::DOWN) && direction <= static_cast<int>(Direction::RIGHT);
}

void Popup(const int value, const Square& at, const int color) {
    BoardServices::Current().PopupScore(value, at.transform().position(), color);
}

void VisibleHit(Square* cell, const ItemsTypes source) {
    if (cell) cell->DestroyMatchBlock(source, {0, 0}, ParticleType::NONE);
}

void VisibleHits(const SquareList& cells, const ItemsTypes source) {
    for (const fe::Ref<Square>& cell : cells) VisibleHit(cell.get(), source);
}

// A pair's cell as the step reads it when it runs: the piece's cell, or the cell it had at the call
// once the piece is gone.
struct PairPiece {
    fe::Ref<Item>   piece;
    fe::Ref<Square> cellAtCall;
    int             color = 0;

    explicit PairPiece(Item& item) : piece(item), cellAtCall(item.square), color(item.COLOR) {}
    Square* cell() const {
        const Item* p = piece.get();
        return p && p->square ? p->square.get() : cellAtCall.get();
    }
};

// Closing steps 1 and 2 of the shared sequence: waiting hits on both cells (left out by the shows
// whose check has hit them), then the visible hits, item1's cell first.
void PairHits(const PairPiece& item1, const PairPiece& item2, const bool waitingHits) {
    if (waitingHits)
        for (const PairPiece* p : {&item1, &item2})
            if (Square* cell = p->cell()) cell->DestroyBlock(true, false);
    VisibleHit(item1.cell(), ItemsTypes::NONE);
    VisibleHit(item2.cell(), ItemsTypes::NONE);
}

// Closing steps 3 to 6: both pieces' own sprite, then their merge effects, off.
void HidePair(const PairPiece& item1, const PairPiece& item2) {
    for (const PairPiece* p : {&item1, &item2})
        if (Item* piece = p->piece.get(); piece && piece->SprRenderer) piece->SprRenderer->SetEnabled(false);
    for (const PairPiece* p : {&item1, &item2})
        if (Item* piece = p->piece.get())
            for (const auto* effect :
                 {&piece->merge_effect_01, &piece->merge_effect_03, &piece->merge_effect_04})
                if (*effect) (*effect)->SetEnabled(false);
}

// The pieces of a marmalade pair leave smoothly, unhit: only its target's hits keep the falling
// cycle waiting for the meeting. With no target nothing does, so the pair closes at once, before the
// cycle refills the pair's cells.
bool HeldUntilMeet(const Square* target_square) {
    return target_square != nullptr;
}

template <class T>
fe::Ref<T> RefOf(T* object) {
    return object ? fe::Ref<T>(*object) : fe::Ref<T>();
}

// The closing of a marmalade with a stripe or a package: the pair's cells hit, both pieces hidden,
// the pair paid, then the flight from item1's cell carrying the partner's effect to the target.
std::function<void()> MarmaladePairClosing(fe::Ref<LevelManager> level, PairPiece p1, PairPiece p2,
                                           fe::Ref<Square> target, fe::Ref<Item> onTarget, const int score,
                                           std::function<void()> followUp) {
    return [=] {
        if (!level) return;
        PairHits(p1, p2, true);
        HidePair(p1, p2);
        Square* const from = p1.cell();
        if (!from) return;
        Popup(score, *from, p1.color);
        level->MarmaladeShow(*from, p1.color, target.get(), onTarget.get(), followUp);
    };
}

fe::Routine AtMeet(const int direction, std::function<void()> closing) {
    if (HasMoves(direction))
        co_await fe::WaitForSeconds(kMeetSeconds);
    else
        co_await fe::NextFrame();
    closing();
}

// The watchdog held at 0 every frame for seconds: what the frames of a merge animation do.
fe::Routine HoldWatchdog(fe::Ref<LevelManager> level, const float seconds) {
    const double until = fe::Time::time() + seconds;
    while (fe::Time::time() < until) {
        if (level) level->square_destroy_anyway = 0;
        co_await fe::NextFrame();
    }
    if (level) level->square_destroy_anyway = 0;
}

// The two packages' own strand, from the call: the merge animation, the 3 x 3 block's whole-square
// hits at 1.8 s and the package blast over the 5 x 5 block at 2.1 s. Skipped, all at once.
struct PackageStrand {
    fe::Ref<Square> package_square;
    int             color = 0;
    SquareList      packageMatch9Squares;
    SquareList      packageMatchSquares;
};

void PackageStrandScore(LevelManager& level, const PackageStrand& strand) {
    if (Square* centre = strand.package_square.get()) Popup(6 * level.scoreForPackage, *centre, 0);
    level.square_destroy_anyway = 0;
}

void PackageStrandHits(LevelManager& level, const PackageStrand& strand) {
    level.square_destroy_anyway = 0;
    Square* const centre = strand.package_square.get();
    if (!centre) return;
    const fe::Vector3 at = centre->transform().position();
    for (const fe::Ref<Square>& cell : strand.packageMatch9Squares)
        if (cell) cell->DestroyTotalMatchBlock(at);
}

void PackageStrandBlast(LevelManager& level, const PackageStrand& strand) {
    if (Square* centre = strand.package_square.get())
        level.PackageShow(*centre, strand.color, strand.packageMatchSquares);
}

fe::Routine PlayPackageStrand(fe::Ref<LevelManager> level, PackageStrand strand) {
    co_await fe::WaitForSeconds(kPackageMergeStart);
    if (!level) co_return;
    PackageStrandScore(*level, strand);
    co_await HoldWatchdog(level, kPackageTotalHits);
    if (!level) co_return;
    PackageStrandHits(*level, strand);
    co_await HoldWatchdog(level, kPackageBlast);
    if (level) PackageStrandBlast(*level, strand);
}

// The two colour bombs' stars: one per cell in board order, 0.035 s apart, each landing its hit.
fe::Routine LandDoubleBombStars(std::vector<fe::Ref<Square>> cells) {
    const double start = fe::Time::time();
    for (std::size_t k = 1; k <= cells.size(); ++k) {
        const double landing = start + kDoubleBombStarStep * static_cast<double>(k) + kDoubleBombStarFlight;
        while (fe::Time::time() < landing) co_await fe::NextFrame();
        if (Square* cell = cells[k - 1].get())
            VisibleHit(cell, ItemsTypes::DOUBLE_BOMB);
        else
            fe::Log::Write("Double Bomb Target Null ERROR");
    }
}

fe::Routine DestroyDoubleBombAni2(fe::Ref<LevelManager> level, fe::Ref<Item> item1, fe::Ref<Item> item2) {
    if (!level) co_return;
    // 1. to 4.
    const fe::Vector3 at = item1 ? item1->transform().position() : fe::Vector3{};
    BoardServices::Current().PopupScore(6 * level->scoreForBomb + kDoubleBombBonus, at, 0);
    std::vector<fe::Ref<Square>> cells;
    for (const fe::Ref<Square>& cell : level->squaresArray)
        if (cell && cell->type != SquareTypes::NONE) cells.push_back(cell);
    for (Item* bomb : {item1.get(), item2.get()})
        if (bomb) bomb->HideSprite();

    // 5. to 7. The falling cycle starts while the stars still land.
    if (level->skip_all_puzzle_animation) {
        VisibleHits(cells, ItemsTypes::DOUBLE_BOMB);
    } else {
        co_await fe::WaitForSeconds(kDoubleBombMerge);
        if (!level) co_return;
        level->StartCoroutine(LandDoubleBombStars(std::move(cells)));
    }
    co_await fe::WaitForFixedUpdate();
    if (level) level->FindMatches();
}

}  // namespace

// ---- when the pieces meet ------------------------------------------------------------------------

void LevelManager::AtPairMeet(const int direction, std::function<void()> closing, const bool held) {
    if (skip_all_puzzle_animation || !held) {
        skippedPairShows_.push_back(std::move(closing));
        return;
    }
    StartCoroutine(AtMeet(direction, std::move(closing)));
}

void LevelManager::RunSkippedPairShows() {
    std::vector<std::function<void()>> waiting;
    waiting.swap(skippedPairShows_);
    for (const std::function<void()>& closing : waiting) closing();
}

// ---- stripe with stripe --------------------------------------------------------------------------

void LevelManager::CrossShow(Item& item1, Item& item2, const int direction, const int color1,
                             const int color2, const SquareList& top_squares,
                             const SquareList& bottom_squares, const SquareList& left_squares,
                             const SquareList& right_squares) {
    const fe::Vector3 start = item1.transform().position();
    const PairPiece   p1(item1), p2(item2);
    // From here on item1 is a plain piece: the hit on its cell sets off no stripe of its own.
    item1.currentType = item1.debugType = ItemsTypes::NONE;
    const fe::Ref<LevelManager> level(*this);
    AtPairMeet(direction, [=] {
        Square* const cell = p1.cell();
        if (!level || !cell) return;
        // Only item1's cell: item2's lies on an arm and is finished by the line that reaches it.
        cell->DestroyBlock(true, false);
        VisibleHit(cell, ItemsTypes::NONE);
        HidePair(p1, p2);
        Popup(6 * level->scoreForStripped, *cell, p1.color);
        level->StrippedShow_Delay(*cell, start, true, color1, left_squares, right_squares, kCrossLineDelay);
        level->StrippedShow_Delay(*cell, start, false, color2, top_squares, bottom_squares, kCrossLineDelay);
    });
}

// ---- package with stripe -------------------------------------------------------------------------

void LevelManager::LargeStrippedShow(Item& item1, Item& item2, const int direction, int /*color*/,
                                     const std::array<std::optional<SquareList>, 3>& top2bottom,
                                     const std::array<std::optional<SquareList>, 3>& right2left) {
    const PairPiece p1(item1), p2(item2);
    square_destroy_anyway = 0;
    item1.special_merge = item2.special_merge = true;
    const fe::Ref<LevelManager> level(*this);
    AtPairMeet(direction, [=] {
        if (!level) return;
        // The pair's check has hit both cells already.
        PairHits(p1, p2, false);
        fe::Log::Write("if (item1 != null && item2 != null) AND (sequence_1.AppendCallback)");
        HidePair(p1, p2);
        if (Square* cell = p1.cell())
            Popup(3 * level->scoreForStripped + 3 * level->scoreForPackage, *cell, p1.color);
        // The large stripe sweeps its three columns, then its three rows; a line off the board is
        // missing.
        level->square_destroy_anyway = 0;
        for (const auto* lines : {&top2bottom, &right2left})
            for (const std::optional<SquareList>& line : *lines) {
                if (!line) {
                    fe::Log::Write("(必看！！！)山豬動畫例外狀況");
                    continue;
                }
                VisibleHits(*line, ItemsTypes::VERTICAL_STRIPPED);
            }
    });
}

// ---- package with package ------------------------------------------------------------------------

void LevelManager::LargePackageShow(Item& item1, Item& item2, const int direction, Square& package_square,
                                    const int color, const SquareList& packageMatch9Squares,
                                    const SquareList& packageMatchSquares) {
    const PairPiece             p1(item1), p2(item2);
    const fe::Ref<LevelManager> level(*this);
    const PackageStrand         strand{package_square, color, packageMatch9Squares, packageMatchSquares};
    item1.special_merge = item2.special_merge = true;

    // The lead strand: the pieces meet, hide, and pay once.
    const auto meet = [=] {
        if (!level) return;
        level->square_destroy_anyway = 0;
        HidePair(p1, p2);
        if (Square* cell = p1.cell()) Popup(6 * level->scoreForPackage, *cell, p1.color);
    };
    if (!skip_all_puzzle_animation) {
        StartCoroutine(PlayPackageStrand(level, strand));
        AtPairMeet(direction, meet);
        return;
    }
    // Skipped, the lead strand's meeting comes first, as it does in time.
    AtPairMeet(direction, meet);
    AtPairMeet(direction, [=] {
        if (!level) return;
        PackageStrandScore(*level, strand);
        PackageStrandHits(*level, strand);
        PackageStrandBlast(*level, strand);
    });
}

// ---- the marmalade pairs -------------------------------------------------------------------------

void LevelManager::MarmaladeAndStrippedShow(Item& item1, Item& item2, const int direction,
                                            fe::GameObject& /*obj*/, Square* target_square, Item* target_item,
                                            const ItemsTypes itemsTypes, const int spec_color,
                                            const SquareList& top_left_squares,
                                            const SquareList& bottom_right_squares) {
    square_destroy_anyway = 0;
    const fe::Ref<LevelManager> level(*this);
    const fe::Ref<Square>       target = RefOf(target_square);
    // The flight lands on the target and sets the stripe off along its row or column there.
    const auto stripe = [=] {
        if (!level || !target) return;
        level->StrippedShow(*target, &target->gameObject(), itemsTypes == ItemsTypes::HORIZONTAL_STRIPPED,
                            spec_color, top_left_squares, bottom_right_squares);
    };
    AtPairMeet(direction,
               MarmaladePairClosing(level, PairPiece(item1), PairPiece(item2), target, RefOf(target_item),
                                    3 * scoreForMarmalade + 3 * scoreForStripped, stripe),
               HeldUntilMeet(target_square));
}

void LevelManager::MarmaladeAndPackageShow(Item& item1, Item& item2, const int direction,
                                           fe::GameObject& /*obj*/, Square* target_square, Item* target_item,
                                           const int spec_color, const SquareList& squares,
                                           const std::vector<fe::Ref<Item>>& /*items*/) {
    const fe::Ref<LevelManager> level(*this);
    const fe::Ref<Square>       target = RefOf(target_square);
    const auto                  package = [=] {
        if (level && target) level->PackageShow(*target, spec_color, squares);
    };
    AtPairMeet(direction,
               MarmaladePairClosing(level, PairPiece(item1), PairPiece(item2), target, RefOf(target_item),
                                    3 * scoreForMarmalade + 3 * scoreForPackage, package),
               HeldUntilMeet(target_square));
}

void LevelManager::MarmaladeAndMarmaladeShow(Item& item1, Item& item2, const int direction,
                                             const std::array<Square*, 3>& priority_square,
                                             const std::array<Item*, 3>&   priority_item) {
    const PairPiece                p1(item1), p2(item2);
    const fe::Ref<LevelManager>    level(*this);
    std::array<fe::Ref<Square>, 3> targets;
    std::array<fe::Ref<Item>, 3>   onTargets;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        if (priority_square[k]) targets[k] = *priority_square[k];
        if (priority_item[k]) onTargets[k] = *priority_item[k];
    }
    AtPairMeet(direction, [=] {
        if (!level) return;
        PairHits(p1, p2, true);
        HidePair(p1, p2);
        Square* const from = p1.cell();
        if (from) Popup(6 * level->scoreForMarmalade, *from, p1.color);
        // Three flights from the moved piece's cell; one with no target flies off the board.
        for (std::size_t k = 0; k < targets.size() && from; ++k)
            level->MarmaladeShow(*from, p1.color, targets[k].get(), onTargets[k].get());
        VisibleHit(p1.cell(), ItemsTypes::BOMB_SELFKILL);
        VisibleHit(p2.cell(), ItemsTypes::BOMB_SELFKILL);
    });
}

// ---- two colour bombs ----------------------------------------------------------------------------

void LevelManager::DestroyDoubleBomb(Item& item1, Item& item2) {
    // 1. and 2. Every cell of the board: a hole takes its hit and is passed by the stars.
    const bool grass =
        (item1.square && item1.square->HasGrass()) || (item2.square && item2.square->HasGrass());
    if (grass)
        for (const fe::Ref<Square>& cell : squaresArray)
            if (cell && !cell->solid) cell->grass_destroyable = true;
    for (const fe::Ref<Square>& cell : squaresArray)
        if (cell) cell->DestroyBlock(true, false);

    // 3.
    StartCoroutine(DestroyDoubleBombAni2(*this, item1, item2));
}

}  // namespace game
