// The stage controller's entries to the shows of special pieces: one per kind. A show delivers the
// visible phase of the squares its special hit, with the source kind the show names; skipped
// (skip_all_puzzle_animation), every square of it gets its visible phase at once.
//
// Played, the colour bomb's stars are timed on their arcs (BombManager). The stripe, package and
// marmalade shows have no effect objects yet: played, they deliver their squares' visible phases
// on the next frame, in the order and with the source kinds and pushes their shows use, so that
// every logical hit of the clear (given in the same call) comes first.
#include <functional>
#include <utility>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "specials/BombManager.h"

namespace game {
namespace {

// One visible hit a show delivers.
struct ShowHit {
    fe::Ref<Square> square;
    fe::Vector2     push;
};

using ShowHits = std::vector<ShowHit>;

ShowHits HitsOf(const std::vector<fe::Ref<Square>>& squares) {
    ShowHits hits;
    for (const fe::Ref<Square>& square : squares) hits.push_back({square, {0, 0}});
    return hits;
}

void Deliver(const ShowHits& hits, const ItemsTypes source) {
    for (const ShowHit& hit : hits)
        if (Square* square = hit.square.get())
            square->DestroyMatchBlock(source, hit.push, ParticleType::NONE);
}

// The show's own frame comes later: it hits its squares once the clear that started it is over.
fe::Routine DeliverNextFrame(fe::Ref<LevelManager> level, ShowHits hits, const ItemsTypes source) {
    co_await fe::NextFrame();
    if (level) level->square_destroy_anyway = 0;
    Deliver(hits, source);
}

fe::Routine DeliverAfter(fe::Ref<LevelManager> level, const float seconds, ShowHits hits,
                         const ItemsTypes source) {
    co_await fe::WaitForSeconds(seconds);
    if (level) level->square_destroy_anyway = 0;
    Deliver(hits, source);
}

// The star lands: the partner's show first, then the target square, then the piece it aimed at
// wherever it is now.
fe::Routine MarmaladeLanding(fe::Ref<LevelManager> level, const fe::Ref<Square> target,
                             const fe::Ref<Item> target_item, const std::function<void()> followUp) {
    co_await fe::NextFrame();
    if (level) level->square_destroy_anyway = 0;
    if (followUp) followUp();
    if (Square* square = target.get())
        square->DestroyMatchBlock(ItemsTypes::MARMALADE, {0, 0}, ParticleType::NONE);
    else
        fe::Log::Write("ninja target_square == null");
    if (Item* piece = target_item.get())
        piece->DestroyMatchItem(ItemsTypes::MARMALADE, {0, 0}, ParticleType::NONE);
}

// The blast pushes each square away from the centre, harder upwards.
fe::Vector2 BlastPush(const Square& centre, const Square& hit) {
    const float x = static_cast<float>(hit.col - centre.col) * 400;
    const int   d = centre.row - hit.row;
    const float y = static_cast<float>(d) * (d > 0 ? 1000 : 400);
    return {x, y};
}

}  // namespace

void LevelManager::StrippedShow(Square& /*square*/, fe::GameObject* /*obj*/, bool /*horrizontal*/,
                                int /*color*/, const std::vector<fe::Ref<Square>>& top_left_squares,
                                const std::vector<fe::Ref<Square>>& bottom_right_squares) {
    ShowHits hits = HitsOf(top_left_squares);
    for (ShowHit& hit : HitsOf(bottom_right_squares)) hits.push_back(std::move(hit));
    if (skip_all_puzzle_animation) {
        Deliver(hits, ItemsTypes::HORIZONTAL_STRIPPED);
        return;
    }
    // The runners' hits name the vertical stripe, for rows as well as columns.
    square_destroy_anyway = 0;
    StartCoroutine(DeliverNextFrame(*this, std::move(hits), ItemsTypes::VERTICAL_STRIPPED));
}

void LevelManager::PackageShow(Square&                             square, int /*color*/,
                               const std::vector<fe::Ref<Square>>& packageMatchSquares) {
    if (skip_all_puzzle_animation) {
        Deliver(HitsOf(packageMatchSquares), ItemsTypes::PACKAGE);
        return;
    }
    ShowHits hits;
    for (const fe::Ref<Square>& hit : packageMatchSquares)
        if (hit) hits.push_back({hit, BlastPush(square, *hit)});
    square_destroy_anyway = 0;
    StartCoroutine(DeliverNextFrame(*this, std::move(hits), ItemsTypes::PACKAGE));
}

BombManager* LevelManager::BombShow(Square& bomb_square, Item& bomb_Item,
                                    const std::vector<fe::Ref<Square>>& color_squares,
                                    const bool                          waitForShoot) {
    if (skip_all_puzzle_animation) {
        Deliver(HitsOf(color_squares), ItemsTypes::BOMB);
        return nullptr;
    }
    fe::GameObject& effect = gameObject().scene().CreateObject("bombEffect");
    effect.transform().SetPosition(bomb_square.transform().position());
    BombManager& show = effect.AddComponent<BombManager>();
    show.SetBombShow(bomb_square, bomb_Item, waitForShoot, color_squares);
    return waitForShoot ? &show : nullptr;
}

void LevelManager::MarmaladeShow(Square& ninja_square, const int color, Square* target_square,
                                 Item* target_item) {
    if (skip_all_puzzle_animation) {
        if (target_square)
            target_square->DestroyMatchBlock(ItemsTypes::MARMALADE, {0, 0}, ParticleType::NONE);
        return;
    }
    MarmaladeShow(ninja_square, color, target_square, target_item, {});
}

void LevelManager::MarmaladeShow(Square& /*ninja_square*/, int /*marmalade_color*/, Square* target_square,
                                 Item* target_item, std::function<void()> followUp) {
    const fe::Ref<Square> target = target_square ? fe::Ref<Square>(*target_square) : fe::Ref<Square>();
    if (skip_all_puzzle_animation) {
        // Landed at once; the target's piece went with its hit.
        if (followUp) followUp();
        if (target) target->DestroyMatchBlock(ItemsTypes::MARMALADE, {0, 0}, ParticleType::NONE);
        return;
    }
    // A star with no target flies off the board and lands nowhere.
    if (!target) fe::Log::Write("Marmalade has no target");
    square_destroy_anyway = 0;
    StartCoroutine(MarmaladeLanding(
        *this, target, target_item ? fe::Ref<Item>(*target_item) : fe::Ref<Item>(), std::move(followUp)));
}

void LevelManager::StrippedShow_Delay(Square& /*square*/, fe::Vector3 /*position*/, bool /*horrizontal*/,
                                      int /*color*/, const std::vector<fe::Ref<Square>>& top_left_squares,
                                      const std::vector<fe::Ref<Square>>& bottom_right_squares,
                                      const float                         delay_time) {
    ShowHits hits = HitsOf(top_left_squares);
    for (ShowHit& hit : HitsOf(bottom_right_squares)) hits.push_back(std::move(hit));
    // The delayed form animates even when shows are skipped; skipped, its hits come at once, as its
    // runners' hits do, naming the vertical stripe.
    if (skip_all_puzzle_animation) {
        Deliver(hits, ItemsTypes::VERTICAL_STRIPPED);
        return;
    }
    StartCoroutine(DeliverAfter(*this, delay_time, std::move(hits), ItemsTypes::VERTICAL_STRIPPED));
}

}  // namespace game
