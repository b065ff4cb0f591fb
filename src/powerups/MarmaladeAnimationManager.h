// The marmalade flight show: the marmalade turns into a spinning throwing star that flies from its
// square to its one target and destroys what is there; in a pair with a stripe or a package the star
// carries the partner's effect and sets it off on arrival. From launch to arrival it holds the falling
// cycle's watchdog every frame, so the cycle waits for the star; a star that goes before it arrives
// delivers its hits then.
#pragma once

#include <vector>

#include "board/BoardTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace fe {
class SpriteRenderer;
}

namespace game {

class Item;
class Square;

// What a star carries to its target: the partner's stripe along the target's row or column, or its
// package over the block around it; NONE for none.
struct MarmaladeFollowUp {
    ItemsTypes                   switch2Type = ItemsTypes::NONE;
    int                          spec_color = 0;
    std::vector<fe::Ref<Square>> stripped_top_left_match_squares;
    std::vector<fe::Ref<Square>> stripped_bottom_right_match_squares;
    std::vector<fe::Ref<Square>> package_match_squares;
    std::vector<fe::Ref<Item>>   package_match_items;  // the pieces on those squares; the hits go by square
};

// The partner's show at the target: its stripe along the target's row or column, or its package.
void ShowFollowUp(Square& target, const MarmaladeFollowUp& followUp);

class MarmaladeAnimationManager : public fe::Behaviour {
  public:
    fe::Vector3                  origin_v3;
    fe::Vector3                  target_v3;
    fe::Ref<Square>              target_square;
    fe::Ref<Item>                target_item;
    ItemsTypes                   switch2Type = ItemsTypes::NONE;
    int                          spec_color = 0;
    bool                         destroying = false;
    std::vector<fe::Ref<Square>> package_match_squares;
    std::vector<fe::Ref<Item>>   package_match_items;
    std::vector<fe::Ref<Square>> stripped_top_left_match_squares;
    std::vector<fe::Ref<Square>> stripped_bottom_right_match_squares;
    float                        delayStart = 0.25f;  // from the launch to the flight
    float                        speed = 2.0f;        // flight progress a second, and the spin rate
    float                        lerp = 0;
    bool                         shooting = false;
    fe::Ref<fe::SpriteRenderer>  spr;
    fe::Ref<fe::SpriteRenderer>  spr_mawari_light;
    fe::Ref<fe::SpriteRenderer>  spr_slef_light;
    fe::Template                 smoke;
    fe::Template                 destroy_smoke;
    fe::Template                 explosion;
    fe::Ref<fe::GameObject>      shuriken_obj;
    fe::Sprite                   shuriken;

    static constexpr float       kSpinPerSpeed = 500;  // degrees a second per unit of speed
    static constexpr float       kGlowAlpha = 0.4f;
    static constexpr float       kEffectLifetime = 6.0f;
    static constexpr float       kArrivalPause = 0.05f;
    static constexpr float       kAfterHits = 0.25f;
    static constexpr fe::Vector3 kNoTarget{100, 100, 100};

    // Aims the star at its target (off the board when there is none) and launches it.
    void setMarmaladeShow(int color, Square* square, Item* item);
    // The same carrying a partner's effect; the target is required.
    void setMarmaladeShow(int marmalade_color, Square& target_square_val, Item* target_item_val,
                          const MarmaladeFollowUp& followUp);
    void setMarmaladeAndStrippedShow(int marmalade_color, Square& target_square_val, Item* target_item_val,
                                     ItemsTypes itemsTypes, int spec_color_val,
                                     const std::vector<fe::Ref<Square>>& top_left_squares,
                                     const std::vector<fe::Ref<Square>>& bottom_right_squares);
    void setMarmaladeAndPackageShow(int marmalade_color, Square& target_square_val, Item* target_item_val,
                                    ItemsTypes itemsTypes, int spec_color_val,
                                    const std::vector<fe::Ref<Square>>& squares,
                                    const std::vector<fe::Ref<Item>>&   items);
    // The partner's show at the target.
    void ShowParticleByType();
    bool delivered() const { return delivered_; }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    bool        launched_ = false;
    bool        delivered_ = false;
    fe::Routine Launch();
    fe::Routine Arrival();
    void        Deliver();
};

// A stand-alone star that flies between two points set on its object; nothing in the game makes one.
class ShurikenAnimation : public fe::Behaviour {
  public:
    fe::Vector3                 origin_v3;
    fe::Vector3                 target_v3;
    bool                        destroying = false;
    float                       speed = 2.0f;
    float                       lerp = 0;
    fe::Ref<fe::SpriteRenderer> spr;
    fe::Ref<fe::SpriteRenderer> spr_mawari_light;
    fe::Ref<fe::SpriteRenderer> spr_slef_light;
    fe::Template                smoke;
    fe::Ref<fe::GameObject>     shuriken_obj;

    static constexpr float kSmokeLifetime = 4.5f;
    static constexpr float kLingers = 1.5f;

  protected:
    void Update() override;
};

}  // namespace game
