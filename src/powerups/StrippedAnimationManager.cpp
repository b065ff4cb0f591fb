// The stripe show: its arms' timed visible hits, its runners, the wall crash, the shake and sounds.
#include "powerups/StrippedAnimationManager.h"

#include <algorithm>
#include <utility>

#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundBase.h"
#include "powerups/ShowEffect.h"

namespace game {
namespace {

// Two frames a colour make 11 the highest frame index a runner asks for: 2 * 5 + 1.
constexpr int kLastRunnerColour = 5;

// Rows, columns and the large show all hit with this one source kind. The timed hits and those
// delivered in OnDestroy both come through here, so a square can't tell them apart.
void VisibleStripeHit(Square& square) {
    square.DestroyMatchBlock(ItemsTypes::VERTICAL_STRIPPED, {0, 0}, ParticleType::NONE);
}

// The cell ends the board on the side an arm runs to.
bool OnEdge(const Square& square, const Direction direction, const LevelManager& level) {
    switch (direction) {
        case Direction::LEFT:
            return square.col == 0;
        case Direction::RIGHT:
            return square.col == level.maxCols - 1;
        case Direction::UP:
            return square.row == 0;
        case Direction::DOWN:
            return square.row == level.maxRows - 1;
        case Direction::NONE:
            break;
    }
    // Without a direction there is no edge to fall short of, so the answer is true and no crash
    // follows.
    return true;
}

}  // namespace

// ---- the show ------------------------------------------------------------------------------------

void StrippedAnimationManager::SetStrippedShow(const int               color_val,
                                               const StrippedDirection strippedDirection_val,
                                               Square* const           this_square_val,
                                               const SquareList&       top_left_squares,
                                               const SquareList&       bottom_right_squares) {
    ShowEffect::ResetWatchdog();
    strippedDirection = strippedDirection_val;
    this_square = this_square_val ? fe::Ref<Square>(*this_square_val) : fe::Ref<Square>();

    if (strippedDirection != StrippedDirection::LD) {
        // Two arms outward from the centre, a runner on each.
        const bool                       row = strippedDirection == StrippedDirection::LR;
        // Arms and runners pair up by side: the top-left list goes with the left or up runner, the
        // bottom-right list with the right or down one. CrashCheck relies on this pairing.
        const fe::Ref<StrippedAnimation> first = row ? L_Stripped : U_Stripped;
        const fe::Ref<StrippedAnimation> second = row ? R_Stripped : D_Stripped;
        ShowEffect::Play(&SoundBase::stripped_destroy);
        StartRunner(first, color_val);
        StartRunner(second, color_val);
        ShowEffect::ShakeWithAni(shakeMagnitude, shakeDecrese);
        stripped_top_left_match_squares = top_left_squares;
        stripped_bottom_right_match_squares = bottom_right_squares;
        StartArm(top_left_squares, row ? Direction::LEFT : Direction::UP, first,
                 normal_stripped_delay_at_start, normal_stripped_delay_destroy);
        StartArm(bottom_right_squares, row ? Direction::RIGHT : Direction::DOWN, second,
                 normal_stripped_delay_at_start, normal_stripped_delay_destroy);
    } else {
        // The runners come in from off the board: one along the rows from the right, one down the
        // columns from the top; they shake the board themselves.
        StartCoroutine(
            DelayMethod(kLargeSoundDelay, [] { ShowEffect::Play(&SoundBase::large_stripped_destroy); }));
        // Without a stage controller or a centre square the runners are not moved and start from
        // where they stand.
        const LevelManager* level = LevelManager::THIS().get();
        if (level && this_square) {
            // The row's last cell and the column's first one give the start points. On a board 9
            // columns wide the sideways runner starts 5 units to the right of column 8, level with
            // the centre's row.
            const Square* rowEnd = level->GetSquare(level->maxCols - 1, this_square->row, true);
            const Square* colTop = level->GetSquare(this_square->col, 0, true);
            if (L_Stripped && rowEnd)
                L_Stripped->transform().SetPosition(rowEnd->transform().position() +
                                                    fe::Vector3{kLargeRunnerOffset, 0, 0});
            if (D_Stripped && colTop)
                D_Stripped->transform().SetPosition(colTop->transform().position() +
                                                    fe::Vector3{0, kLargeRunnerOffset, 0});
        }
        // The runners are started after they have been placed, so they are never active at their
        // old position.
        StartRunner(L_Stripped, color_val);
        StartRunner(D_Stripped, color_val);
        // These lines have no runner and no direction, as the large show makes no crash check. A
        // line of 9 cells gets its first hit at about 0.52 s and its last at about 1.32 s, inside
        // the show's 2.5 s.
        for (const Line* line : {&large_top2bottom_1_match_squares, &large_top2bottom_2_match_squares,
                                 &large_top2bottom_3_match_squares, &large_right2left_1_match_squares,
                                 &large_right2left_2_match_squares, &large_right2left_3_match_squares})
            StartArm(*line, Direction::NONE, {}, kLargeDelayAtStart, kLargeDelayDestroy);
    }

    // The lifetime also bounds the hits: cells still waiting after 2.5 s get theirs from
    // OnDestroy.
    fe::Destroy(gameObject(), kLifetime);
}

// The colour, the speeds and the link back to the show are all written before the object is
// activated, so the runner's first update already works with them. A runner the effect lacks is
// skipped, and its arm still gives its hits.
void StrippedAnimationManager::StartRunner(const fe::Ref<StrippedAnimation>& runner, const int color) {
    if (!runner) return;
    runner->color = color;
    runner->speed = speed;
    runner->echo_interval = echo_interval;
    runner->switch_interval = switch_interval;
    runner->show = *this;
    runner->gameObject().SetActive(true);
}

void StrippedAnimationManager::StartArm(Line squares, const Direction direction,
                                        fe::Ref<StrippedAnimation> runner, const float delay_at_start,
                                        const float delay_interval) {
    // The arm keeps its own list of cells, so the caller's may change or go while the hits are
    // still being timed. The routine gets the arm's index and not a reference, because a later
    // push_back may move the elements of arms_ while the routine waits.
    arms_.push_back({std::move(squares), direction, std::move(runner), 0});
    StartCoroutine(DestroyStrippedMatchSquares(delay_at_start, delay_interval, arms_.size() - 1));
}

fe::Routine StrippedAnimationManager::DestroyStrippedMatchSquares(const float       delay_at_start,
                                                                  const float       delay_interval,
                                                                  const std::size_t arm) {
    ShowEffect::ResetWatchdog();
    co_await fe::WaitForSeconds(delay_at_start);
    ShowEffect::ResetWatchdog();
    // Only a line of the large show can be missing; the arms of a row or column show come from
    // plain lists, and an empty list is still a list.
    if (!arms_[arm].squares) {
        fe::Log::Write("(必看！！！)山豬動畫例外狀況");
        co_return;
    }

    // The last cell takes no trailing wait.
    while (arms_[arm].next < arms_[arm].squares->size()) {
        // The cell is counted before it is hit. Should the show end during the hit or the wait
        // after it, OnDestroy starts at the next cell and this one isn't hit twice.
        const std::size_t at = arms_[arm].next++;
        if (Square* square = (*arms_[arm].squares)[at].get()) VisibleStripeHit(*square);
        if (arms_[arm].next < arms_[arm].squares->size()) co_await fe::WaitForSeconds(delay_interval);
    }

    // Reached right at the last hit: three cells 0.05 s apart are hit at 0, 0.05 and 0.1 s after
    // the start delay, and the check follows at once.
    if (!IsLarge()) CrashCheck(arms_[arm]);
}

// A runner crashes when its arm ended short of the board's edge: at a wall.
void StrippedAnimationManager::CrashCheck(const Arm& arm) {
    const LevelManager* level = LevelManager::THIS().get();
    if (!level || !arm.runner) return;
    // An empty arm is judged by the centre square, so a stripe right beside a wall crashes its
    // runner at once. A left arm ending at column 2 crashes, one ending at column 0 runs on. If
    // the last square no longer exists, nothing crashes.
    const Square* last = arm.squares && !arm.squares->empty() ? arm.squares->back().get() : this_square.get();
    if (last && !OnEdge(*last, arm.direction, *level)) arm.runner->has_crashed = true;
}

// The action is taken by value, so the routine owns it across the wait and a temporary lambda can
// be passed.
fe::Routine StrippedAnimationManager::DelayMethod(const float delay_time, std::function<void()> action) {
    co_await fe::WaitForSeconds(delay_time);
    if (action) action();
}

// A show cut short still gives every cell it owes its visible hit.
void StrippedAnimationManager::OnDestroy() {
    // During a scene unload the squares go too, so nothing is delivered without a stage
    // controller.
    if (!ShowEffect::BoardAlive()) return;
    // Each arm resumes at its own count: with five cells and next at 3, the cells at index 3 and 4
    // are hit. An arm that ran to its end adds nothing.
    for (Arm& arm : arms_) {
        if (!arm.squares) continue;
        for (; arm.next < arm.squares->size(); ++arm.next)
            if (Square* square = (*arm.squares)[arm.next].get()) VisibleStripeHit(*square);
    }
}

// ---- a runner ------------------------------------------------------------------------------------

void StrippedAnimation::Awake() {
    if (!_spr) _spr = GetComponentInChildren<fe::SpriteRenderer>(true);
}

void StrippedAnimation::Update() {
    // The flag lets Crash start once, though this branch is taken on every later update. Returning
    // here ends the steered run, so that only the physics body moves the runner from then on.
    if (has_crashed) {
        if (!has_add_rigidbody) {
            has_add_rigidbody = true;
            StartCoroutine(Crash());
        }
        return;
    }
    const float dt = fe::Time::deltaTime();
    switch_time += dt;
    echo_time += dt;
    // With the default values switch_time starts at 0.12, already above the 0.08 interval, so the
    // first update sets a frame of the runner's colour without a wait.
    if (switch_time > switch_interval) {
        switch_time = 0;
        switch_action();
    }
    if (echo_time > echo_interval) echo_time = 0;
    // This is a reference, so the steps below move the runner in place. At speed 14.5 a frame of
    // 0.02 s moves it 0.29 units.
    fe::Vector3& at = transform().localPosition;
    const float  step = speed * dt;
    switch (direction) {
        case Direction::DOWN:
            at.y -= step;
            break;
        case Direction::UP:
            at.y += step;
            break;
        case Direction::LEFT:
            at.x -= step;
            break;
        case Direction::RIGHT:
            at.x += step;
            break;
        case Direction::NONE:
            break;
    }
}

void StrippedAnimation::switch_action() {
    const bool was = spr_action;
    spr_action = !spr_action;
    // A colour out of range is pulled to the nearest end: -1 becomes 0 and 7 becomes 5.
    color = std::clamp(color, 0, kLastRunnerColour);
    // Colour 2 alternates between frames 4 and 5, starting with the even one as spr_action begins
    // false. A list too short for the index leaves the sprite as it was.
    const std::size_t frame = static_cast<std::size_t>(2 * color + (was ? 1 : 0));
    if (_spr && frame < stripped_running.size()) _spr->sprite = stripped_running[frame];
    // In the large show each runner shakes the board at every frame switch, which is why
    // SetStrippedShow gives no shake of its own there.
    if (show && show->IsLarge())
        ShowEffect::ShakeWithAni(StrippedAnimationManager::kLargeShake,
                                 StrippedAnimationManager::kLargeShakeDecrese);
}

fe::Routine StrippedAnimation::Crash() {
    // Built under the runner's transform, so the particle moves along with it.
    if (stunned_particle) fe::InstantiateLocal(stunned_particle, transform());
    co_await fe::WaitForSeconds(kStunnedSeconds);
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
    fe::Rigidbody2D* body = GetComponent<fe::Rigidbody2D>();
    // A body already on the runner is reused; one is added only if none is there. The fall begins
    // after the stunned pause, since nothing sets the gravity before it.
    fe::Rigidbody2D& falling = body ? *body : gameObject().AddComponent<fe::Rigidbody2D>();
    falling.gravityScale = kFallGravityScale;
}

}  // namespace game
