// The colour-bomb show's controller: stars thrown on arcs, each square's visible hit at its star's
// landing, the bomb square's clearing after the last one, and the watchdog held while stars fly.
#include "specials/BombManager.h"

#include <algorithm>
#include <string>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "specials/PhysicsUtil.h"

namespace game {
namespace {

// A flight of 1 s is waited for as two halves of 0.49 s, so the star lands at 0.98 s.
constexpr float kLandEarly = 0.01f;  // each half of the flight ends this much before the arc does

void ResetWatchdog() {
    if (LevelManager* level = LevelManager::THIS().get()) level->square_destroy_anyway = 0;
}

}  // namespace

// Prepares one star per living target, then either throws them at once or leaves them for a later
// Shoot, with ShootAnyWay as the fallback.
void BombManager::SetBombShow(Square& bombSquare_val, Item& bombItem_val, const bool waitForShoot,
                              const std::vector<fe::Ref<Square>>& color_squares) {
    bomb_item = bombItem_val;
    const fe::Vector3 from = transform().position();
    for (const fe::Ref<Square>& target : color_squares) {
        // Dead targets get no star, since CheckAllEffectFinished expects a landing from every
        // entry.
        if (!target) continue;
        BombAnimation star;
        star.target_Square = target;
        star.dest = target->transform().position();
        star.time = PhysicsUtil::GetParabolaInitTime(from, star.dest, star.gravity, star.hight, 0);
        starAni.push_back(star);
    }
    // An upper limit on the show's life, whether or not the stars finish.
    fe::Destroy(gameObject(), kLifetime);
    if (waitForShoot)
        StartCoroutine(ShootAnyWay(fe::Ref<Square>(bombSquare_val)));
    else
        Shoot(bombSquare_val);
}

void BombManager::Shoot(Square& bombSquare_val) {
    for (int i = 0; i < static_cast<int>(starAni.size()); ++i) {
        BombAnimation& star = starAni[static_cast<std::size_t>(i)];
        // Makes a repeated call harmless: no star is thrown, or counted, twice.
        if (star.hasShoot) continue;
        star.hasShoot = true;
        StartCoroutine(StarFlight(i));
    }
    // Also serves as the sign that the stars were shot, which ShootAnyWay tests after its wait.
    bombSquare = bombSquare_val;
}

fe::Routine BombManager::ShootAnyWay(const fe::Ref<Square> bombSquare_val) {
    co_await fe::WaitForSeconds(kShootAnyWaySeconds);
    // Shot by the bomb's own clearing meanwhile: nothing is left to throw.
    if (bombSquare || !bombSquare_val) co_return;
    fe::Log::Write("ERROR : " + PlaceOf(*bombSquare_val) + "Bomb Shoot AnyWay");
    Shoot(*bombSquare_val);
}

bool BombManager::StarsInFlight() const {
    return std::any_of(starAni.begin(), starAni.end(),
                       [](const BombAnimation& star) { return star.hasShoot && !star.landed; });
}

void BombManager::Update() {
    if (StarsInFlight()) ResetWatchdog();
}

// Takes an index because a reference into starAni could dangle across the waits if the vector
// grew; the one below is taken after the last wait.
fe::Routine BombManager::StarFlight(const int index) {
    co_await fe::WaitForSeconds(starAni[static_cast<std::size_t>(index)].waitingTime);
    ResetWatchdog();
    starAni[static_cast<std::size_t>(index)].running = true;
    const float half = starAni[static_cast<std::size_t>(index)].time * 0.5f - kLandEarly;
    co_await fe::WaitForSeconds(half);
    ResetWatchdog();
    co_await fe::WaitForSeconds(half);
    ResetWatchdog();

    BombAnimation& star = starAni[static_cast<std::size_t>(index)];
    star.running = false;
    star.landed = true;
    // Counted before the target is tested, so a square that vanished in flight does not hold up
    // the ending. For the last star, this also starts the bomb square's clearing before that
    // star's own hit.
    CheckAllEffectFinished();
    if (Square* target = star.target_Square.get())
        target->DestroyMatchBlock(ItemsTypes::BOMB, {0, 0}, ParticleType::NONE);
}

void BombManager::CheckAllEffectFinished() {
    ++effect_hit_count;
    // Equality lets the ending run once, at the last landing: with five stars, on the fifth.
    if (effect_hit_count != static_cast<int>(starAni.size())) return;
    if (Square* bomb = bombSquare.get()) bomb->checkMatchSquareAndDestroyMatchBlocks();
    StartCoroutine(WaitForDestroyMatchItem());
}

fe::Routine BombManager::WaitForDestroyMatchItem() {
    co_await fe::WaitForSeconds(kBombPieceDelay);
    if (Item* bomb = bomb_item.get())
        bomb->DestroyMatchItem(ItemsTypes::BOMB_SELFKILL, {0, 0}, ParticleType::NONE);
    // The object outlives the piece's destruction until the next physics step, then removes itself
    // ahead of its lifetime limit.
    co_await fe::WaitForFixedUpdate();
    fe::Destroy(gameObject());
}

}  // namespace game
