// The skill shows: one timed routine per firing, from the figure's pose to the moments the effects
// reach their cells; the falling cycle waits while one runs.
#include <fmt/format.h>

#include <utility>
#include <vector>

#include "board/GameFieldAnim.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "companions/FriendBehaviour.h"
#include "companions/FriendSkillCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "foundation/SoundBase.h"

namespace game {
namespace {

using Targets = std::vector<fe::Ref<Square>>;

// MINIBUTA: a ball each, launched after the pose and flying for 1 s.
constexpr float kBallBeforePose = 0.84f, kBallAfterPose = 0.57f, kBallFlight = 1.0f;
constexpr float kBallArc = 1.5f, kBallChildShare = 0.4f, kBallTurn = 3000;
// Together 1.3 s, longer than the ball's 1 s flight, so the last hit lands before the show ends.
constexpr float kMinibutaEndWaits[] = {0.3f, 1.0f};
// The first row is for LV1, the second for MAX; each value is the size reached at the end of one
// quarter of the flight.
constexpr float kBallScales[2][4] = {{0.7f, 0.8f, 1.0f, 0.55f}, {0.8f, 1.0f, 1.2f, 0.6f}};
// KAISENDON: one pose, then an egg every 1.1 s.
constexpr float kEggSoundDelay = 0.5f, kEggWait = 1.0f, kEggFall = 0.75f, kEggHitSound = 0.6f;
// After the last egg is launched the show lasts 0.1 + 0.8 = 0.9 s, which covers the 0.75 s fall.
constexpr float kEggAfter = 0.1f, kKaisendonEnd = 0.8f;
// SAMURAI.
constexpr float kSwordWait = 0.55f, kSwordReach = 0.15f, kSwordSound = 0.05f, kSamuraiEnd = 0.11f;
constexpr float kSwordLifetime = 5;
// FUJISAN.
constexpr float kFujisanSound = 0.5f, kFujisanBlast = 1.15f;
// SAKURA.
constexpr float kSakuraWait = 1.0f, kPetalsReach = 0.35f;
// KIMUCHI: fireballs fly for 0.35 s.
constexpr float kFireballFlight = 0.35f, kFireballLifetime = 0.37f, kKimuchiEnd = 0.35f;
// One fireball of a series. The wait counts from the previous launch, or from the pose for the
// first one, and the offset is passed on to the figure's Kimuchi_FireBall.
struct FireballStep {
    float       waitBefore;
    fe::Vector2 offset;
};
// Launches come 1.04 s and 1.52 s after the pose.
constexpr FireballStep kKimuchiLv1[] = {{1.04f, {-0.4f, -0.4f}}, {0.48f, {-0.4f, -0.45f}}};
constexpr float        kKimuchiLv1Between = 1.0f;
// Launches come 1.083 s, 1.563 s and 2.133 s after the pose.
constexpr FireballStep kKimuchiMax[] = {
    {1.083f, {-0.4f, -0.3f}}, {0.48f, {-0.4f, -0.3f}}, {0.57f, {-0.4f, -0.7f}}};
constexpr float kKimuchiMaxBetween = 0.2f;
// CHUGORI.
constexpr float kTrembleScale = 0.75f, kTrembleGrow = 0.5f, kTrembleWait = 1.9f, kTrembledScale = 0.6f;
constexpr float kBoardShake = 0.25f, kBoardShakeDecay = 1.05f;
// MANGO.
constexpr float kMangoStart = 1.7f, kMangoHit = 0.3f, kIceballLifetime = 3;

void PlaySound(const AudioFile SoundBase::*which) {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->*which);
}

void HoldForcedHits() {
    if (LevelManager* level = LevelManager::THIS().get()) level->square_destroy_anyway = 0;
}

// A wait of the show; shows skipped take none of them.
fe::Routine Wait(const float seconds, const bool skipped) {
    // Stands before the skip test, so skipped shows reset the forced hits at the same points as
    // played ones.
    HoldForcedHits();
    if (!skipped && seconds > 0) co_await fe::WaitForSeconds(seconds);
}

void Pose(FriendBehaviour* figure) {
    if (figure) figure->SetAniSkill();
}

}  // namespace

// Each show reads this once at its start, so a change midway does not mix waits of both kinds;
// Fireball and SamuraiEffect read it anew. Without a level the shows are played in full.
bool FriendSkillCounter::Skipped() const {
    const LevelManager* level = LevelManager::THIS().get();
    return level && level->skip_all_puzzle_animation;
}

void FriendSkillCounter::PlayFriendSkillAnimation(std::vector<fe::Ref<Square>> target_squares,
                                                  const Skill                  skillTypes) {
    // Raised here, before the coroutine starts, so the flag is already up during the start wait.
    // SkillAnimationCor lowers it after its switch, whichever branch ran.
    if (LevelManager* level = LevelManager::THIS().get()) level->friend_skill_animationing = true;
    StartCoroutine(SkillAnimationCor(std::move(target_squares), skillTypes));
}

// Picks the show for the skill and awaits it, so the code after the switch runs only once that
// show has returned. A show that leaves early, as SakuraShow does without targets, still comes
// back here and lets the board go on.
fe::Routine FriendSkillCounter::SkillAnimationCor(std::vector<fe::Ref<Square>> targets, const Skill skill) {
    co_await Wait(kShowStartWait, Skipped());
    switch (skill) {
        case Skill::DESTROY_SOLO_MINIBUTA_LV1:
        case Skill::DESTROY_SOLO_MINIBUTA_MAX:
            co_await MinibutaShow(std::move(targets), skill);
            break;
        case Skill::ADD_STRIPPED_KAISENDO_LV1:
        case Skill::ADD_STRIPPED_KAISENDO_MAX:
            co_await KaisendonShow(std::move(targets), skill);
            break;
        case Skill::DESTROY_X_SAMURAI_LV1:
        case Skill::DESTROY_X_SAMURAI_MAX:
            co_await SamuraiShow(std::move(targets), skill);
            break;
        case Skill::DESTROY_PACKAGE_FUJISAN_LV1:
        case Skill::DESTROY_PACKAGE_FUJISAN_LV2:
        case Skill::DESTROY_PACKAGE_FUJISAN_MAX:
            co_await FujisanShow(std::move(targets), skill);
            break;
        case Skill::ADD_RANDOM_BOMB_SAKURA:
        case Skill::ADD_RANDOM_PACKAGE_SAKURA:
        case Skill::ADD_RANDOM_STRIPPED_SAKURA:
        case Skill::ADD_RANDOM_MARMALADE_SAKURA:
            co_await SakuraShow(std::move(targets), skill);
            break;
        case Skill::DESTROY_KIMUCHI_LV1:
        case Skill::DESTROY_KIMUCHI_MAX:
            co_await KimuchiShow(std::move(targets), skill);
            break;
        case Skill::DESTROY_CHIMACHUGORI_LV1:
        case Skill::DESTROY_CHIMACHUGORI_MAX:
            co_await ChugoriShow(std::move(targets));
            break;
        case Skill::FUNC_TIME_STOP_MANGO_LV1:
        case Skill::FUNC_TIME_STOP_MANGO_MAX:
            co_await MangoShow(skill);
            break;
        default:
            // No show of its own (a number from outside, or a roll not yet drawn): the board must not
            // wait for one.
            fe::Log::Write(fmt::format("(ERROR) Friend skill {} has no show", SkillName(skill)));
            break;
    }
    // The effects run as coroutines of their own and are not awaited. A show that must have its
    // hits landed before this point has to wait for them itself, as MinibutaShow does with its end
    // waits.
    if (LevelManager* level = LevelManager::THIS().get()) level->friend_skill_animationing = false;
}

// Handles the targets one after another: make the ball, pose, launch, start the delayed hit. A
// turn takes 0.84 + 0.57 = 1.41 s before its launch, longer than the 1 s flight, so a ball has
// landed before the next one leaves.
fe::Routine FriendSkillCounter::MinibutaShow(Targets targets, const Skill skill) {
    const bool skipped = Skipped();
    const int  pulse = skill == Skill::DESTROY_SOLO_MINIBUTA_MAX ? 1 : 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Made before the pose. Without a figure, or with shows skipped, there is no ball, but the
        // hit further down still takes place.
        fe::Ref<fe::GameObject> ball =
            Figure() && !skipped ? Figure()->minibuta_skill() : fe::Ref<fe::GameObject>();
        co_await Wait(kBallBeforePose, skipped);
        Pose(Figure());
        co_await Wait(kBallAfterPose, skipped);
        PlaySound(&SoundBase::minibuta_skill_start);
        // Tested only now, because both can disappear during the two waits.
        if (ball && targets[i]) {
            fe::Transform& t = ball->transform();
            fe::Vector3    c{};
            // Child 0 is the part that spins and child 1 is switched on for the flight. With fewer
            // than two children the ball flies without either, and c stays 0.
            if (t.childCount() > 1) {
                fe::Transform& spin = *t.GetChild(0);
                fe::Transform& glow = *t.GetChild(1);
                // Switched off first, so that it cannot write over the rotation and scale tweens
                // started below.
                if (auto* animator = spin.gameObject().GetComponent<fe::Animator>())
                    animator->SetEnabled(false);
                c = spin.localPosition;
                glow.localPosition = c;
                glow.gameObject().SetActive(true);
                // FastBeyond360 lets the tween run past a full circle: 3000 degrees are about
                // eight and a third turns within the flight.
                fe::DOLocalRotate(spin, {0, 0, kBallTurn}, kBallFlight, fe::RotateMode::FastBeyond360)
                    .SetEase(fe::Ease::OutCubic);
                fe::Sequence scales = fe::Tweens::Sequence();
                for (const float s : kBallScales[pulse]) scales.Append(fe::DOScale(spin, s, kBallFlight / 4));
            }
            const fe::Vector3 p = targets[i]->transform().position();
            // The ball's root aims beside the cell, against the child's offset: a child at x = 1
            // makes the root end 0.4 to the left of the cell.
            const fe::Vector3 end{p.x - kBallChildShare * c.x, p.y - kBallChildShare * c.y, p.z};
            // The first half rises to 1.5 above the end point while slowing down, the second drops
            // onto it while speeding up, 0.5 s each.
            fe::Tweens::Sequence()
                .Append(fe::DOMove(t, {end.x, end.y + kBallArc, p.z}, kBallFlight / 2)
                            .SetEase(fe::Ease::OutCubic))
                .Append(fe::DOMove(t, end, kBallFlight / 2).SetEase(fe::Ease::InCubic))
                .AppendCallback(*ball, [ball] {
                    // Tested again because the ball's removal is due after the same 1 s as this
                    // callback and can come first.
                    if (ball && ball->transform().childCount() > 0) {
                        const fe::Vector3 at = ball->transform().GetChild(0)->localPosition;
                        fe::Log::Write(
                            fmt::format("end.offset = ({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z));
                    }
                });
            fe::Destroy(*ball, kBallFlight);
        }
        // Timed to the flight, so the cell is hit as the ball arrives. A target that has gone is
        // passed on all the same, since SkillEffectCor checks for it after its delay.
        SetSkillEffect(skipped ? 0 : kBallFlight, targets[i], skill);
        if (i + 1 < targets.size()) {
            if (!skipped) co_await fe::WaitForFixedUpdate();
        }
    }
    for (const float wait : kMinibutaEndWaits) co_await Wait(wait, skipped);
}

fe::Routine FriendSkillCounter::KaisendonShow(Targets targets, const Skill skill) {
    const bool skipped = Skipped();
    // Without targets there is neither pose nor start sound; only the end wait remains.
    if (!targets.empty()) {
        Pose(Figure());
        // Runs beside the show and does not depend on skipping. The lambda captures nothing, so it
        // may outlast this routine.
        DelayMethod(kEggSoundDelay, [] { PlaySound(&SoundBase::kaisendon_skill_start); });
    }
    // The references stay valid across the waits because the routine owns the vector by value.
    for (const fe::Ref<Square>& target : targets) {
        co_await Wait(kEggWait, skipped);
        if (Figure() && target && !skipped) Figure()->kaisendon_skill(target->transform());
        SetSkillEffect(skipped ? 0 : kEggFall, target, skill);
        // Set for 0.6 s, a little ahead of the egg's landing at 0.75 s.
        DelayMethod(kEggHitSound, [] { PlaySound(&SoundBase::kaisendon_skill_hit); });
        co_await Wait(kEggAfter, skipped);
    }
    co_await Wait(kKaisendonEnd, skipped);
}

fe::Routine FriendSkillCounter::SamuraiShow(Targets targets, const Skill skill) {
    const bool skipped = Skipped();
    for (const fe::Ref<Square>& target : targets) {
        Pose(Figure());
        co_await Wait(kSwordWait, skipped);
        // The figure may return no sword, so only one that was really made is scheduled for
        // removal.
        if (Figure() && target && !skipped)
            if (fe::Ref<fe::GameObject> sword = Figure()->samurai_skill(target->transform()))
                fe::Destroy(*sword, kSwordLifetime);
        // Started before the sound's wait, so the sound at 0.05 s leads the hit at 0.15 s.
        SetSkillEffect(skipped ? 0 : kSwordReach, target, skill);
        co_await Wait(kSwordSound, skipped);
        PlaySound(&SoundBase::samurai_skill_start);
    }
    // With the sound's 0.05 s this makes 0.16 s, just past the 0.15 s after which the last
    // target's effect is due.
    co_await Wait(kSamuraiEnd, skipped);
}

fe::Routine FriendSkillCounter::FujisanShow(Targets targets, const Skill skill) {
    const bool skipped = Skipped();
    for (const fe::Ref<Square>& target : targets) {
        Pose(Figure());
        DelayMethod(kFujisanSound, [] { PlaySound(&SoundBase::fujisan_skill_start); });
        // Delay and wait are both 1.15 s, so the next target's pose begins about when this blast
        // goes off.
        SetSkillEffect(skipped ? 0 : kFujisanBlast, target, skill);
        co_await Wait(kFujisanBlast, skipped);
    }
}

fe::Routine FriendSkillCounter::SakuraShow(Targets targets, const Skill skill) {
    if (targets.empty()) co_return;
    const bool skipped = Skipped();
    Pose(Figure());
    if (Figure() && !skipped) Figure()->Sakura_self_effect_delay_spawn();
    co_await Wait(kSakuraWait, skipped);
    // There is no wait inside the loop: all targets change together, 0.35 s after the petals
    // leave.
    for (const fe::Ref<Square>& target : targets) {
        PlaySound(&SoundBase::sakura_skill_start);
        if (Figure() && target && !skipped) Figure()->Sakura_skill(target->transform());
        SetSkillEffect(skipped ? 0 : kPetalsReach, target, skill);
    }
}

void FriendSkillCounter::Fireball(const fe::Ref<Square>& target, const float x_offset, const float y_offset,
                                  const Skill skill) {
    const bool skipped = Skipped();
    PlaySound(&SoundBase::kimuchi_skill_start);
    if (Figure() && target && !skipped)
        if (fe::Ref<fe::GameObject> ball = Figure()->Kimuchi_FireBall(x_offset, y_offset)) {
            // The removal at 0.37 s comes just after the 0.35 s flight, which leaves the move time
            // to finish.
            fe::DOMove(ball->transform(), target->transform().position(), kFireballFlight);
            fe::Destroy(*ball, kFireballLifetime);
        }
    SetSkillEffect(skipped ? 0 : kFireballFlight, target, skill);
}

fe::Routine FriendSkillCounter::KimuchiShow(Targets targets, const Skill skill) {
    const bool  skipped = Skipped();
    const bool  max = skill == Skill::DESTROY_KIMUCHI_MAX;
    // The two series differ in length, and a pointer no longer knows it, so the count is taken
    // from the arrays themselves.
    const auto* steps = max ? kKimuchiMax : kKimuchiLv1;
    const int   count =
        max ? static_cast<int>(std::size(kKimuchiMax)) : static_cast<int>(std::size(kKimuchiLv1));
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Pose(Figure());
        for (int f = 0; f < count; ++f) {
            co_await Wait(steps[f].waitBefore, skipped);
            Fireball(targets[i], steps[f].offset.x, steps[f].offset.y, skill);
        }
        // Only between targets; after the last one comes kKimuchiEnd, as long as a fireball's
        // flight, so the last one can arrive.
        if (i + 1 < targets.size()) co_await Wait(max ? kKimuchiMaxBetween : kKimuchiLv1Between, skipped);
    }
    co_await Wait(kKimuchiEnd, skipped);
}

// Does its own hits instead of going through SetSkillEffect, because all pieces tremble together
// and are then destroyed together. The pieces are prepared, left to shake for 1.9 s, put back in
// place and hit in two passes.
fe::Routine FriendSkillCounter::ChugoriShow(Targets targets) {
    const bool skipped = Skipped();
    Pose(Figure());
    PlaySound(&SoundBase::chugori_skill_start);
    for (const fe::Ref<Square>& target : targets)
        if (Item* piece = target ? target->item.get() : nullptr) {
            // Saved before the shaking starts, since the piece is put back here before it is
            // destroyed.
            piece->originV3 = piece->transform().position();
            if (!skipped) fe::DOScale(piece->transform(), kTrembleScale, kTrembleGrow);
            piece->shake = true;
        }
    co_await Wait(kTrembleWait, skipped);
    PlaySound(&SoundBase::chugori_skill_hit);
    if (LevelManager* level = LevelManager::THIS().get())
        if (level->gameFieldAnim) level->gameFieldAnim->ShakeWithAni(kBoardShake, kBoardShakeDecay);
    for (const fe::Ref<Square>& target : targets) {
        if (!target) continue;
        // Fetched again after the wait, as the cell may have become empty meanwhile.
        if (Item* piece = target->item.get()) {
            // Comes before the scale is set, so that no tween still running can change it
            // afterwards.
            fe::Tweens::Kill(piece->transform());
            piece->transform().SetPosition(piece->originV3);
            piece->transform().localScale = {kTrembledScale, kTrembledScale, 1};
            piece->shake = false;
            // The same two flags that Mark sets for the other skills, set before the hit for the
            // same reason.
            piece->preWinTriggerThisBomb = true;
            piece->delete_from_friend = true;
        }
        target->DestroyBlock(true, false);
    }
    // A second pass, so every target has had its DestroyBlock before the first DestroyMatchBlock.
    // The zero push gives the pieces no direction.
    for (const fe::Ref<Square>& target : targets)
        if (target) target->DestroyMatchBlock(ItemsTypes::DOUBLE_BOMB, {0, 0}, ParticleType::CRASH_EFFECT);
}

// Takes no targets, since this skill acts on the level's limit and not on cells.
fe::Routine FriendSkillCounter::MangoShow(const Skill skill) {
    const bool skipped = Skipped();
    Pose(Figure());
    co_await Wait(kMangoStart, skipped);
    PlaySound(&SoundBase::mango_skill_start);
    co_await Wait(kMangoHit, skipped);
    // The burst appears at the first marker's place for both levels, even when SetTimeStop then
    // shows the second.
    if (iceball_explosion && freeze_objs[0])
        fe::Destroy(fe::Instantiate(iceball_explosion, freeze_objs[0]->transform().position()),
                    kIceballLifetime);
    PlaySound(&SoundBase::mango_skill_hit);
    // Comes last, so the freeze begins with the hit sound: 0.1 + 1.7 + 0.3 = 2.1 s after the
    // firing when nothing is skipped.
    SetTimeStop(skill);
}

}  // namespace game
