// The colour-bomb show: one star per square of the colour, thrown from the bomb on a ballistic arc;
// each square gets its visible hit when its star lands, and after the last landing the bomb's own
// square clears around it and the bomb piece goes. While stars fly the controller holds the falling
// cycle's watchdog, so the board does not refill under them. A show held for a shot fires by itself
// once its bomb piece is gone, or after 25 s; one that goes with stars still owed lands them at once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/routine/Routine.h"

namespace fe {
class SpriteRenderer;
}

namespace game {

class Item;
class Square;
class BombAnimation;

class BombManager : public fe::Behaviour {
  public:
    fe::Template                        starEffect;
    std::vector<fe::Ref<BombAnimation>> starAni;
    fe::Ref<Square>                     bombSquare;
    int                                 effect_hit_count = 0;
    fe::Ref<Item>                       bomb_item;

    // Seconds after which a show held back for a shot that never comes shoots by itself, and after
    // which the show's object goes in any case.
    static constexpr float kShootAnyWaySeconds = 25.0f;
    static constexpr float kLifetime = 30.0f;
    static constexpr float kBombPieceDelay = 1.18f;
    static constexpr float kStarWaitingTime = 0.1f;

    void SetBombShow(Square& bombSquare_val, Item& bombItem_val, bool waitForShoot,
                     const std::vector<fe::Ref<Square>>& color_squares);
    // Every star not yet thrown takes off.
    void Shoot(Square& bombSquare_val);
    // A star landed; after the last one the bomb's square clears around it and the bomb piece goes.
    void CheckAllEffectFinished();
    // Some star is thrown and has not landed yet.
    bool StarsInFlight() const;
    int  StarCount() const { return static_cast<int>(targets_.size()); }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    friend class BombAnimation;
    // Per star, in starAni order: its square, and whether its hit has come.
    std::vector<fe::Ref<Square>> targets_;
    std::vector<bool>            landed_;
    bool                         holding_ = false;  // waits for the bomb's own clearing to shoot
    fe::Ref<Square>              heldSquare_;
    bool                         shot_ = false;

    fe::Routine ShootAnyWay(fe::Ref<Square> bombSquare_val);
    fe::Routine WaitForDestroyMatchItem();
    void        Land(std::size_t star);
};

// One star of the colour-bomb show: hidden until it takes off 0.1 s after the shot, it flies its arc
// and lands on its square.
class BombAnimation : public fe::Behaviour {
  public:
    fe::Ref<fe::Transform>      target;        // the target square's position
    float                       hight = 5.5f;  // apex above the target
    float                       gravity = -9.8f;
    fe::Vector3                 position;
    fe::Vector3                 dest;
    fe::Vector3                 velocity;
    float                       time = 0;  // the flight time, then counted up while flying
    bool                        running = false;
    bool                        hasShoot = false;
    float                       waitingTime = 0.1f;
    fe::Ref<fe::GameObject>     master;
    fe::Ref<fe::SpriteRenderer> spr;
    fe::Ref<Square>             target_Square;
    fe::Template                star_magic_hit_effect;

    static constexpr float kLandEarly = 0.01f;  // each half of the flight ends this much before the arc
    static constexpr float kHitEffectLifetime = 1.0f;

    // The arc from where the star stands to its target.
    void Aim();
    void StartShooting();

  protected:
    void Update() override;

  private:
    friend class BombManager;
    std::size_t index_ = 0;  // in the show's starAni
    fe::Routine Shooting();
};

}  // namespace game
