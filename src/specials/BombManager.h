// The colour-bomb show's controller: one star per square of the colour, thrown from the bomb on a
// ballistic arc; each square gets its visible hit when its star lands, and after the last landing
// the bomb's own square clears around it and the bomb piece goes. While stars fly it holds the
// falling cycle's watchdog, so the board does not refill under them. The stars' flights are timed
// here; drawing them belongs to the show's effect object.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace game {

class Item;
class Square;

class BombManager : public fe::Behaviour {
  public:
    // One star: where it lands and how long its arc lasts.
    struct BombAnimation {
        fe::Ref<Square> target_Square;
        fe::Vector3     dest;
        float           hight = 5.5f;  // apex above the target
        float           gravity = -9.8f;
        float           waitingTime = 0.1f;  // from the shot to take-off
        int             targetID = 10;
        float           time = 0;  // the flight time
        bool            hasShoot = false;
        bool            running = false;
        bool            landed = false;
    };

    std::vector<BombAnimation> starAni;
    fe::Ref<Square>            bombSquare;
    bool                       has_shoot = false;
    int                        effect_hit_count = 0;
    fe::Ref<Item>              bomb_item;

    // Seconds after which a show held back for a shot that never comes shoots by itself, and after
    // which the show's object goes in any case.
    static constexpr float kShootAnyWaySeconds = 25.0f;
    static constexpr float kLifetime = 30.0f;
    static constexpr float kBombPieceDelay = 1.18f;

    void SetBombShow(Square& bombSquare_val, Item& bombItem_val, bool waitForShoot,
                     const std::vector<fe::Ref<Square>>& color_squares);
    // Every star not yet thrown takes off.
    void Shoot(Square& bombSquare_val);
    // A star landed; after the last one the bomb's square clears around it and the bomb piece goes.
    void CheckAllEffectFinished();
    // Some star is thrown and has not landed yet.
    bool StarsInFlight() const;

  protected:
    void Update() override;

  private:
    fe::Routine ShootAnyWay(fe::Ref<Square> bombSquare_val);
    fe::Routine StarFlight(int index);
    fe::Routine WaitForDestroyMatchItem();
};

}  // namespace game
