// The stripe show: the effect object a stripe (or a tool or pair that clears whole lines) sets off,
// whose runners race along the line while its cells get their visible hits one after another and the
// board shakes. A row or column show runs two arms outward from its centre; the large show sweeps
// three columns and three rows. A runner whose arm ended at a wall before the board's edge crashes,
// is stunned and falls away. The logical hits were given by the caller; the show only times the
// visible ones, and whatever it still owes when its object goes it delivers then.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "board/BoardTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace fe {
class SpriteRenderer;
}

namespace game {

class Square;
class StrippedAnimation;

class StrippedAnimationManager : public fe::Behaviour {
  public:
    enum class StrippedDirection { LR = 0, UD = 1, LD = 2 };
    using SquareList = std::vector<fe::Ref<Square>>;
    using Line = std::optional<SquareList>;  // a line of the large show off the board is missing

    StrippedDirection          strippedDirection = StrippedDirection::LR;
    float                      shakeMagnitude = 0.065f;
    float                      shakeDecrese = 1.02f;
    float                      normal_stripped_delay_at_start = 0;
    float                      normal_stripped_delay_destroy = 0.05f;
    fe::Ref<StrippedAnimation> L_Stripped;
    fe::Ref<StrippedAnimation> R_Stripped;
    fe::Ref<StrippedAnimation> U_Stripped;
    fe::Ref<StrippedAnimation> D_Stripped;
    // Handed to each runner the show starts.
    float           echo_interval = 0.1f;
    float           switch_interval = 0.08f;
    float           speed = 14.5f;  // world units a second
    fe::Ref<Square> this_square;
    SquareList      stripped_top_left_match_squares;
    SquareList      stripped_bottom_right_match_squares;
    Line            large_top2bottom_1_match_squares;
    Line            large_top2bottom_2_match_squares;
    Line            large_top2bottom_3_match_squares;
    Line            large_right2left_1_match_squares;
    Line            large_right2left_2_match_squares;
    Line            large_right2left_3_match_squares;

    static constexpr float kLifetime = 2.5f;
    static constexpr float kLargeSoundDelay = 1.0f;
    static constexpr float kLargeDelayAtStart = 0.52f;
    static constexpr float kLargeDelayDestroy = 0.1f;
    static constexpr float kLargeRunnerOffset = 5.0f;  // where the large show's runners start, off the board
    static constexpr float kLargeShake = 0.15f;
    static constexpr float kLargeShakeDecrese = 1.5f;

    // Starts the show: a row (LR) or column (UD) over the two arms, nearest cell first, or the
    // large show (LD) over the six lines set before the call.
    void SetStrippedShow(int color_val, StrippedDirection strippedDirection_val, Square* this_square_val,
                         const SquareList& top_left_squares, const SquareList& bottom_right_squares);
    // Waits delay_time, then calls action (while the effect object lives).
    fe::Routine DelayMethod(float delay_time, std::function<void()> action);
    bool        IsLarge() const { return strippedDirection == StrippedDirection::LD; }

  protected:
    void OnDestroy() override;

  private:
    // One arm or line of the show: its cells, which runner runs it, and how far its hits have come.
    struct Arm {
        Line                       squares;
        Direction                  direction = Direction::NONE;
        fe::Ref<StrippedAnimation> runner;
        std::size_t                next = 0;
    };
    std::vector<Arm> arms_;

    void StartRunner(const fe::Ref<StrippedAnimation>& runner, int color);
    void StartArm(Line squares, Direction direction, fe::Ref<StrippedAnimation> runner, float delay_at_start,
                  float delay_interval);
    fe::Routine DestroyStrippedMatchSquares(float delay_at_start, float delay_interval, std::size_t arm);
    void        CrashCheck(const Arm& arm);
};

// One runner of a stripe show: hidden until the show starts it, it runs its way switching between its
// two frames in its colour; crashed, it is stunned and falls off under gravity.
class StrippedAnimation : public fe::Behaviour {
  public:
    Direction                         direction = Direction::NONE;  // the way it runs
    std::vector<fe::Sprite>           stripped_running;             // frames 2c and 2c + 1 for colour c
    fe::Template                      stunned_particle;
    fe::Template                      echo;  // counted and reset, never made
    float                             echo_time = 0.5f;
    int                               color = 0;
    float                             switch_time = 0.12f;
    bool                              spr_action = false;
    fe::Ref<fe::SpriteRenderer>       _spr;
    bool                              has_crashed = false;
    bool                              has_add_rigidbody = false;
    float                             echo_interval = 0.1f;
    float                             switch_interval = 0.08f;
    float                             speed = 14.5f;
    fe::Ref<StrippedAnimationManager> show;  // the show that started it

    static constexpr float kStunnedSeconds = 0.25f;
    static constexpr float kFallGravityScale = 7;

    void switch_action();

  protected:
    void Awake() override;
    void Update() override;

  private:
    fe::Routine Crash();
};

}  // namespace game
