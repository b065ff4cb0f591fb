// The stage controller's entries to the shows of the special pairs, one per pair, and the clear of
// two colour bombs. Each entry runs, in its show's order, what the show does to the board: the hits
// of the pair's own cells, the visible hits with the source kinds the show names (which finish the
// waiting pieces and count them for the goals), the pair's score, and the follow-up shows.
//
// A played pair show starts with the merge prelude (powerups/CombinationShow.h): both pieces in their
// merge looks, the lightning, the sound and their moves; its closing steps ride on the lead sequence
// and run when the two pieces meet, 0.4 s after the sequences start, or at their first frame when the
// swap gave no direction. With skip_all_puzzle_animation there is no prelude and the closing steps
// run as soon as the pair's check is done, after the check's own hits, as they would in play.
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
#include "engine/tween/TweenHandle.h"
#include "foundation/SoundBase.h"
#include "powerups/CombinationShow.h"
#include "powerups/DoubleBombAnimationManager.h"
#include "powerups/MarmaladeAnimationManager.h"
#include "powerups/PackageAnimationManager.h"
#include "powerups/PackageMergeAnimation.h"
#include "powerups/ShowEffect.h"
#include "powerups/StrippedAnimationManager.h"

namespace game {
namespace {

using SquareList = LevelManager::SquareList;

constexpr float kCrossLineDelay = 0.1f;
constexpr float kPackageMergeStart = 0.5f;  // the merge animation of two packages
constexpr float kPackageTotalHits = 1.3f;
constexpr float kPackageBlast = 0.3f;
constexpr float kPackageBlastScale = 2.2f;
constexpr int   kPackageMergeSortingOrder = 3;
constexpr float kDoubleBombMerge = 1.73f;
constexpr float kDoubleBombStarStep = 0.035f;
constexpr int   kDoubleBombBonus = 3000;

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

// The pair's closing, first: waiting hits on both cells (left out by the shows
// whose check has hit them), then the visible hits, item1's cell first.
void PairHits(const PairPiece& item1, const PairPiece& item2, const bool waitingHits) {
    if (waitingHits)
        for (const PairPiece* p : {&item1, &item2})
            if (Square* cell = p->cell()) cell->DestroyBlock(true, false);
    VisibleHit(item1.cell(), ItemsTypes::NONE);
    VisibleHit(item2.cell(), ItemsTypes::NONE);
}

// Then both pieces' own sprite, then their merge effects, off.
void HidePair(const PairPiece& item1, const PairPiece& item2) {
    for (const PairPiece* p : {&item1, &item2})
        if (Item* piece = p->piece.get()) ShowEffect::HideSpriteDisplay(*piece);
    for (const PairPiece* p : {&item1, &item2})
        if (Item* piece = p->piece.get()) piece->EnableSpecialMergeEffect(false);
}

// Last, the merge particle at item1's cell; a skipped show makes no looks.
void MergeParticle(LevelManager& level, const PairPiece& item1) {
    if (level.skip_all_puzzle_animation) return;
    if (const Item* piece = item1.piece.get())
        level.ShowSpecialMergeEffect(*piece, level.stripped_merge_stripped_effect,
                                     CombinationShow::kMergeParticleSeconds);
}

// The pieces of a marmalade pair leave smoothly, unhit: only its target's hits keep the falling
// cycle waiting for the meeting. With no target nothing does, so the pair closes at once, before the
// cycle refills the pair's cells.
bool HeldUntilMeet(const Square* target_square) {
    return target_square != nullptr;
}

// The merge looks of a marmalade with a partner of the other kind, whichever of the two was moved;
// the check calls the show while both still have their kinds.
std::pair<ItemsTypes, ItemsTypes> MarmaladeLooks(const Item& item1, const ItemsTypes partner) {
    if (item1.currentType == ItemsTypes::MARMALADE) return {ItemsTypes::MARMALADE, partner};
    return {partner, ItemsTypes::MARMALADE};
}

template <class T>
fe::Ref<T> RefOf(T* object) {
    return object ? fe::Ref<T>(*object) : fe::Ref<T>();
}

// The closing of a marmalade with a stripe or a package: the pair's cells hit, both pieces hidden,
// the pair paid, then the flight from item1's cell carrying the partner's effect to the target.
std::function<void()> MarmaladePairClosing(fe::Ref<LevelManager> level, PairPiece p1, PairPiece p2,
                                           fe::Ref<Square> target, fe::Ref<Item> onTarget, const int score,
                                           MarmaladeFollowUp followUp) {
    return [=] {
        if (!level) return;
        PairHits(p1, p2, true);
        HidePair(p1, p2);
        Square* const from = p1.cell();
        if (!from) return;
        Popup(score, *from, p1.color);
        MergeParticle(*level, p1);
        level->MarmaladeShow(*from, p1.color, target.get(), onTarget.get(), followUp);
    };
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

// The merge animation over the package's cell, turned as the cell is; its frames hold the watchdog
// until the blast.
fe::Ref<PackageMergeAnimation> StartPackageMerge(const LevelManager& level, const Square& centre) {
    const fe::Vector3 at = centre.transform().position();
    fe::GameObject&   made =
        level.package_merge_package_ani
              ? fe::Instantiate(level.package_merge_package_ani, at, centre.transform().eulerAngles())
              : ShowEffect::Spawn({}, "package_merge_package_ani", at);
    PackageMergeAnimation* merge = made.GetComponent<PackageMergeAnimation>();
    return merge ? fe::Ref<PackageMergeAnimation>(*merge)
                 : fe::Ref<PackageMergeAnimation>(made.AddComponent<PackageMergeAnimation>());
}

// The blast over the 5 x 5 block at 2.2 times the package show's size.
void PackageStrandLargeBlast(LevelManager& level, const PackageStrand& strand) {
    Square* const centre = strand.package_square.get();
    if (!centre) return;
    if (!level.packageEffect) {
        level.PackageShow(*centre, strand.color, strand.packageMatchSquares);
        return;
    }
    fe::GameObject&          effect = fe::Instantiate(level.packageEffect, centre->transform().position());
    PackageAnimationManager* show = effect.GetComponent<PackageAnimationManager>();
    if (show && show->packageAnimation)
        show->setPackageShow(strand.color, strand.packageMatchSquares, *centre);
    else
        ShowEffect::VisibleHits(strand.packageMatchSquares, ItemsTypes::PACKAGE);
    effect.transform().localScale = {kPackageBlastScale, kPackageBlastScale, kPackageBlastScale};
}

fe::Routine PlayPackageStrand(fe::Ref<LevelManager> level, PackageStrand strand) {
    co_await fe::WaitForSeconds(kPackageMergeStart);
    if (!level) co_return;
    ShowEffect::Play(&SoundBase::packageAndpackage_merge);
    PackageStrandScore(*level, strand);
    fe::Ref<PackageMergeAnimation> merge;
    if (Square* centre = strand.package_square.get()) merge = StartPackageMerge(*level, *centre);
    co_await fe::WaitForSeconds(kPackageTotalHits);
    if (!level) co_return;
    PackageStrandHits(*level, strand);
    co_await fe::WaitForSeconds(kPackageBlast);
    if (!level) co_return;
    PackageStrandLargeBlast(*level, strand);
    if (merge && merge->spr) merge->spr->sortingOrder = kPackageMergeSortingOrder;
}

// The two colour bombs merging between their cells, for as long as their stars take.
void StartDoubleBombMerge(const LevelManager& level, const Item& item1, const Item& item2,
                          const float animation_time) {
    const fe::Vector3 bomb1 =
        item1.square ? item1.square->transform().position() : item1.transform().position();
    const fe::Vector3 bomb2 =
        item2.square ? item2.square->transform().position() : item2.transform().position();
    const fe::Vector3           middle{(bomb1.x + bomb2.x) / 2, (bomb1.y + bomb2.y) / 2, 0};
    DoubleBombAnimationManager& merge = ShowEffect::SpawnShow<DoubleBombAnimationManager>(
        level.double_bomb_total_effect, "double_bomb_total_effect", middle);
    merge.merge_bomb1 = bomb1;
    merge.merge_bomb2 = bomb2;
    merge.animation_time = animation_time;
    merge.PlayMerge();
}

// One star a cell from item1, in board order, 0.035 s apart.
void ThrowDoubleBombStars(const LevelManager& level, const fe::Vector3 from,
                          const std::vector<fe::Ref<Square>>& cells) {
    for (std::size_t k = 1; k <= cells.size(); ++k)
        ShowEffect::SpawnShow<DoubleBombStarAnimation>(level.double_bomb_star_effect,
                                                       "double_bomb_star_effect", from)
            .SetInfo(from, cells[k - 1].get(), kDoubleBombStarStep * static_cast<float>(k));
}

fe::Routine DestroyDoubleBombAni2(fe::Ref<LevelManager> level, fe::Ref<Item> item1, fe::Ref<Item> item2) {
    if (!level) co_return;
    const fe::Vector3 at = item1 ? item1->transform().position() : fe::Vector3{};
    BoardServices::Current().PopupScore(6 * level->scoreForBomb + kDoubleBombBonus, at, 0);
    std::vector<fe::Ref<Square>> cells;
    for (const fe::Ref<Square>& cell : level->squaresArray)
        if (cell && cell->type != SquareTypes::NONE) cells.push_back(cell);

    // The falling cycle starts while the stars still land.
    if (level->skip_all_puzzle_animation) {
        for (Item* bomb : {item1.get(), item2.get()})
            if (bomb) bomb->HideSprite();
        VisibleHits(cells, ItemsTypes::DOUBLE_BOMB);
    } else {
        ShowEffect::Play(&SoundBase::double_bomb);
        if (item1 && item2)
            StartDoubleBombMerge(*level, *item1, *item2,
                                 kDoubleBombMerge + kDoubleBombStarStep * static_cast<float>(cells.size()));
        for (Item* bomb : {item1.get(), item2.get()})
            if (bomb) bomb->HideSprite();
        co_await fe::WaitForSeconds(kDoubleBombMerge);
        if (!level) co_return;
        // The stars fly from where item1 stood, should it be gone by now.
        ThrowDoubleBombStars(*level, item1 ? item1->transform().position() : at, cells);
    }
    co_await fe::WaitForFixedUpdate();
    if (level) level->FindMatches();
}

}  // namespace

// ---- when the pieces meet ------------------------------------------------------------------------

void LevelManager::AtPairMeet(Item& item1, const ItemsTypes look1, Item& item2, const ItemsTypes look2,
                              const int direction, std::function<void()> closing, const bool held) {
    if (skip_all_puzzle_animation || !held) {
        skippedPairShows_.push_back(std::move(closing));
        return;
    }
    CombinationShow::Prelude(*this, item1, look1, item2, look2, direction)
        .AppendCallback(*this, std::move(closing));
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
    const fe::Ref<LevelManager> level(*this);
    AtPairMeet(item1, ItemsTypes::VERTICAL_STRIPPED, item2, ItemsTypes::VERTICAL_STRIPPED, direction, [=] {
        Square* const cell = p1.cell();
        if (!level || !cell) return;
        // Only item1's cell: item2's lies on an arm and is finished by the line that reaches it.
        cell->DestroyBlock(true, false);
        VisibleHit(cell, ItemsTypes::NONE);
        HidePair(p1, p2);
        Popup(6 * level->scoreForStripped, *cell, p1.color);
        MergeParticle(*level, p1);
        level->StrippedShow_Delay(*cell, start, true, color1, left_squares, right_squares, kCrossLineDelay);
        level->StrippedShow_Delay(*cell, start, false, color2, top_squares, bottom_squares, kCrossLineDelay);
    });
    item1.currentType = item1.debugType = ItemsTypes::NONE;
}

// ---- package with stripe -------------------------------------------------------------------------

void LevelManager::LargeStrippedShow(Item& item1, Item& item2, const int direction, int /*color*/,
                                     const std::array<std::optional<SquareList>, 3>& top2bottom,
                                     const std::array<std::optional<SquareList>, 3>& right2left) {
    const PairPiece   p1(item1), p2(item2);
    const fe::Vector3 start = item1.transform().position();
    square_destroy_anyway = 0;
    item1.special_merge = item2.special_merge = true;
    // The pieces still have their kinds: the package look goes to the package.
    const bool                  packageFirst = item1.currentType == ItemsTypes::PACKAGE;
    const ItemsTypes            look1 = packageFirst ? ItemsTypes::PACKAGE : ItemsTypes::VERTICAL_STRIPPED;
    const ItemsTypes            look2 = packageFirst ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::PACKAGE;
    const fe::Ref<LevelManager> level(*this);
    AtPairMeet(item1, look1, item2, look2, direction, [=] {
        if (!level) return;
        // The pair's check has hit both cells already.
        PairHits(p1, p2, false);
        fe::Log::Write("if (item1 != null && item2 != null) AND (sequence_1.AppendCallback)");
        HidePair(p1, p2);
        if (Square* cell = p1.cell())
            Popup(3 * level->scoreForStripped + 3 * level->scoreForPackage, *cell, p1.color);
        MergeParticle(*level, p1);
        // The large stripe sweeps its three columns and its three rows; a line off the board is
        // missing.
        level->square_destroy_anyway = 0;
        if (level->skip_all_puzzle_animation) {
            for (const auto* lines : {&top2bottom, &right2left})
                for (const std::optional<SquareList>& line : *lines) {
                    if (!line) {
                        fe::Log::Write("(必看！！！)山豬動畫例外狀況");
                        continue;
                    }
                    VisibleHits(*line, ItemsTypes::VERTICAL_STRIPPED);
                }
            return;
        }
        StrippedAnimationManager& large = ShowEffect::SpawnShow<StrippedAnimationManager>(
            level->largeStrippedEffect, "largeStrippedEffect", start);
        large.large_top2bottom_1_match_squares = top2bottom[0];
        large.large_top2bottom_2_match_squares = top2bottom[1];
        large.large_top2bottom_3_match_squares = top2bottom[2];
        large.large_right2left_1_match_squares = right2left[0];
        large.large_right2left_2_match_squares = right2left[1];
        large.large_right2left_3_match_squares = right2left[2];
        large.SetStrippedShow(0, StrippedAnimationManager::StrippedDirection::LD, p1.cell(), {}, {});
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
        MergeParticle(*level, p1);
    };
    constexpr ItemsTypes package = ItemsTypes::PACKAGE;
    if (!skip_all_puzzle_animation) {
        StartCoroutine(PlayPackageStrand(level, strand));
        AtPairMeet(item1, package, item2, package, direction, meet);
        return;
    }
    // Skipped, the lead strand's meeting comes first, as it does in time.
    AtPairMeet(item1, package, item2, package, direction, meet);
    AtPairMeet(item1, package, item2, package, direction, [=] {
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
    // The flight lands on the target and sets the stripe off along its row or column there.
    const MarmaladeFollowUp stripe{itemsTypes, spec_color, top_left_squares, bottom_right_squares, {}, {}};
    const auto [look1, look2] = MarmaladeLooks(item1, ItemsTypes::VERTICAL_STRIPPED);
    AtPairMeet(item1, look1, item2, look2, direction,
               MarmaladePairClosing(level, PairPiece(item1), PairPiece(item2), RefOf(target_square),
                                    RefOf(target_item), 3 * scoreForMarmalade + 3 * scoreForStripped, stripe),
               HeldUntilMeet(target_square));
}

void LevelManager::MarmaladeAndPackageShow(Item& item1, Item& item2, const int direction,
                                           fe::GameObject& /*obj*/, Square* target_square, Item* target_item,
                                           const int spec_color, const SquareList& squares,
                                           const std::vector<fe::Ref<Item>>& items) {
    const fe::Ref<LevelManager> level(*this);
    const MarmaladeFollowUp     package{ItemsTypes::PACKAGE, spec_color, {}, {}, squares, items};
    const auto [look1, look2] = MarmaladeLooks(item1, ItemsTypes::PACKAGE);
    AtPairMeet(item1, look1, item2, look2, direction,
               MarmaladePairClosing(level, PairPiece(item1), PairPiece(item2), RefOf(target_square),
                                    RefOf(target_item), 3 * scoreForMarmalade + 3 * scoreForPackage, package),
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
    constexpr ItemsTypes marmalade = ItemsTypes::MARMALADE;
    AtPairMeet(item1, marmalade, item2, marmalade, direction, [=] {
        if (!level) return;
        PairHits(p1, p2, true);
        HidePair(p1, p2);
        Square* const from = p1.cell();
        if (from) Popup(6 * level->scoreForMarmalade, *from, p1.color);
        MergeParticle(*level, p1);
        // Three flights from the moved piece's cell; one with no target flies off the board.
        for (std::size_t k = 0; k < targets.size() && from; ++k)
            level->MarmaladeShow(*from, p1.color, targets[k].get(), onTargets[k].get());
        VisibleHit(p1.cell(), ItemsTypes::BOMB_SELFKILL);
        VisibleHit(p2.cell(), ItemsTypes::BOMB_SELFKILL);
    });
}

// ---- two colour bombs ----------------------------------------------------------------------------

void LevelManager::DestroyDoubleBomb(Item& item1, Item& item2) {
    // Every cell of the board: a hole takes its hit and is passed by the stars.
    const bool grass =
        (item1.square && item1.square->HasGrass()) || (item2.square && item2.square->HasGrass());
    if (grass)
        for (const fe::Ref<Square>& cell : squaresArray)
            if (cell && !cell->solid) cell->grass_destroyable = true;
    for (const fe::Ref<Square>& cell : squaresArray)
        if (cell) cell->DestroyBlock(true, false);

    StartCoroutine(DestroyDoubleBombAni2(*this, item1, item2));
}

}  // namespace game
