// The double-bomb show's objects: the frame animation of two colour bombs merging between their cells,
// which loops its last frames until its end time and then shrinks away, and the stars that fly from
// the first bomb to every cell of the board, each landing that cell's visible hit. A star that goes
// before it lands delivers its hit then.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace fe {
class SpriteRenderer;
}

namespace game {

class Square;

class DoubleBombAnimationManager : public fe::Behaviour {
  public:
    fe::Vector3                 merge_bomb1;
    fe::Vector3                 merge_bomb2;
    float                       switch_interval = 0.06f;
    fe::Ref<fe::SpriteRenderer> spr;
    std::vector<fe::Sprite>     sprites;  // the frame set in use
    std::vector<fe::Sprite>     to_left_sprites;
    std::vector<fe::Sprite>     to_right_sprites;
    std::vector<fe::Sprite>     to_top_sprites;
    std::vector<fe::Sprite>     to_bottom_sprites;
    float                       animation_time = 0;
    bool                        end_animtion = false;

    static constexpr float kSideBySide = 0.05f;  // closer than this on one axis: side by side on the other
    static constexpr float kRaise = 0.1f;        // bombs side by side in a row merge this much higher
    static constexpr int   kLoopFrames = 3;

    // Picks the frame set by where the bombs stand, then plays it until animation_time has passed.
    void PlayMerge();

  private:
    fe::Routine FramePlayer();
    fe::Routine EndTimer();
};

class DoubleBombStarAnimation : public fe::Behaviour {
  public:
    fe::Vector3                 origin_v3;
    fe::Ref<Square>             target_square;
    fe::Vector3                 target_square_v3;
    float                       delay_at_start = 0;
    float                       speed = 45;  // flight progress a second
    float                       lerp = 0;
    bool                        shooting = false;
    bool                        has_arrived = false;
    fe::Ref<fe::SpriteRenderer> spr;
    fe::Template                bomb_star_hit_effect;

    static constexpr float kHitEffectLifetime = 1.0f;
    static constexpr float kLingers = 0.05f;

    void SetInfo(fe::Vector3 origin, Square* target_square_val, float delay_at_start_val);

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    fe::Routine TakeOff();
    void        Arrive();
};

}  // namespace game
