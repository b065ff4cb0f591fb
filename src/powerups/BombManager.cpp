// The colour-bomb show: stars thrown on arcs, each square's visible hit at its star's landing, the
// bomb square's clearing after the last one, and the watchdog held while stars fly.
#include "powerups/BombManager.h"

#include <algorithm>
#include <string>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundBase.h"
#include "powerups/PhysicsUtil.h"
#include "powerups/ShowEffect.h"

namespace game {

// ---- the show ------------------------------------------------------------------------------------

void BombManager::SetBombShow(Square& bombSquare_val, Item& bombItem_val, const bool waitForShoot,
                              const std::vector<fe::Ref<Square>>& color_squares) {
    // One star a square, made under the show, so at the bomb.
    bomb_item = bombItem_val;
    for (const fe::Ref<Square>& square : color_squares) {
        if (!square) continue;
        fe::GameObject& made = starEffect ? fe::InstantiateLocal(starEffect, transform())
                                          : gameObject().scene().CreateObject("star", &transform());
        BombAnimation*  star = made.GetComponent<BombAnimation>();
        if (!star) star = &made.AddComponent<BombAnimation>();
        star->target = square->transform();
        star->waitingTime = kStarWaitingTime;
        star->master = gameObject();
        star->target_Square = square;
        star->index_ = starAni.size();
        star->Aim();
        starAni.emplace_back(*star);
        targets_.push_back(square);
        landed_.push_back(false);
    }
    fe::Destroy(gameObject(), kLifetime);
    // Thrown at once, or held until the bomb's own clearing shoots them.
    holding_ = waitForShoot;
    if (waitForShoot) {
        heldSquare_ = bombSquare_val;
        StartCoroutine(ShootAnyWay(fe::Ref<Square>(bombSquare_val)));
    } else {
        Shoot(bombSquare_val);
    }
}

void BombManager::Shoot(Square& bombSquare_val) {
    shot_ = true;
    holding_ = false;
    for (const fe::Ref<BombAnimation>& star : starAni)
        if (star && !star->hasShoot) star->StartShooting();
    bombSquare = bombSquare_val;
}

fe::Routine BombManager::ShootAnyWay(const fe::Ref<Square> bombSquare_val) {
    co_await fe::WaitForSeconds(kShootAnyWaySeconds);
    // Shot by the bomb's own clearing meanwhile: nothing is left to throw.
    if (shot_ || !bombSquare_val) co_return;
    fe::Log::Write("ERROR : " + PlaceOf(*bombSquare_val) + "Bomb Shoot AnyWay");
    Shoot(*bombSquare_val);
}

bool BombManager::StarsInFlight() const {
    for (std::size_t k = 0; k < starAni.size(); ++k)
        if (starAni[k] && starAni[k]->hasShoot && !landed_[k]) return true;
    return false;
}

void BombManager::Update() {
    if (StarsInFlight()) ShowEffect::ResetWatchdog();
    // Held for a bomb piece that is gone without its own clearing: nothing else will shoot.
    if (holding_ && !bomb_item)
        if (Square* square = heldSquare_.get()) {
            fe::Log::Write("ERROR : " + PlaceOf(*square) + "Bomb Shoot AnyWay");
            Shoot(*square);
        }
}

void BombManager::Land(const std::size_t star) {
    if (star >= landed_.size() || landed_[star]) return;
    landed_[star] = true;
    CheckAllEffectFinished();
    if (Square* target = targets_[star].get())
        target->DestroyMatchBlock(ItemsTypes::BOMB, {0, 0}, ParticleType::NONE);
}

void BombManager::CheckAllEffectFinished() {
    ++effect_hit_count;
    if (effect_hit_count != StarCount()) return;
    if (Square* bomb = bombSquare.get()) bomb->checkMatchSquareAndDestroyMatchBlocks();
    StartCoroutine(WaitForDestroyMatchItem());
}

fe::Routine BombManager::WaitForDestroyMatchItem() {
    co_await fe::WaitForSeconds(kBombPieceDelay);
    if (Item* bomb = bomb_item.get())
        bomb->DestroyMatchItem(ItemsTypes::BOMB_SELFKILL, {0, 0}, ParticleType::NONE);
    co_await fe::WaitForFixedUpdate();
    fe::Destroy(gameObject());
}

// Stars still owed when the show goes land at once.
void BombManager::OnDestroy() {
    if (!ShowEffect::BoardAlive()) return;
    for (std::size_t k = 0; k < landed_.size(); ++k)
        if (!landed_[k]) {
            landed_[k] = true;
            if (Square* target = targets_[k].get())
                target->DestroyMatchBlock(ItemsTypes::BOMB, {0, 0}, ParticleType::NONE);
        }
}

// ---- a star --------------------------------------------------------------------------------------

void BombAnimation::Aim() {
    dest = target ? target->position() : transform().position();
    position = transform().position();
    velocity = PhysicsUtil::GetParabolaInitVelocity(position, dest, gravity, hight, 0);
    time = PhysicsUtil::GetParabolaInitTime(position, dest, gravity, hight, 0);
    if (spr) spr->SetEnabled(false);
}

void BombAnimation::StartShooting() {
    hasShoot = true;
    StartCoroutine(Shooting());
}

fe::Routine BombAnimation::Shooting() {
    // Wait, appear and fly the arc; each wait ends holding the watchdog.
    co_await fe::WaitForSeconds(waitingTime);
    ShowEffect::ResetWatchdog();
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
    running = true;
    if (spr) spr->SetEnabled(true);
    const float half = time * 0.5f - kLandEarly;
    co_await fe::WaitForSeconds(half);
    ShowEffect::ResetWatchdog();
    co_await fe::WaitForSeconds(half);
    ShowEffect::ResetWatchdog();

    // The landing: its effect and sound, and the square's hit.
    running = false;
    if (Square* square = target_Square.get()) {
        if (star_magic_hit_effect)
            fe::Destroy(fe::InstantiateLocal(star_magic_hit_effect, square->transform()), kHitEffectLifetime);
    }
    ShowEffect::Play(&SoundBase::bomb_star_hit);
    if (BombManager* show = master ? master->GetComponent<BombManager>() : nullptr) show->Land(index_);
    fe::Destroy(gameObject());
}

void BombAnimation::Update() {
    if (!running) return;
    const float dt = fe::Time::deltaTime();
    position = PhysicsUtil::GetParabolaNextPosition(position, velocity, gravity, dt);
    transform().SetPosition(position);
    time += dt;
    velocity.y += dt * gravity;
}

}  // namespace game
