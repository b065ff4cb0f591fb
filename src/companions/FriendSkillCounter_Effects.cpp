// The skill effects on the board: what each skill does to a target cell once its show reaches it,
// and the time-stop marker.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "companions/FriendSkillCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "foundation/SoundBase.h"

namespace game {
namespace {

// Applies a fired skill to a target cell after a delay, by hitting it, hitting a shape of cells
// around it, or changing its piece into a special one. SetSkillEffect starts SkillEffectCor, which
// waits, checks that the target still exists and branches by skill; a skill without a case goes to
// Convert. Where pieces are marked, this comes before their cell is hit, so they carry the flags
// when they are destroyed. SetTimeStop stands apart: it touches no cell, only the two markers and
// the level's freeze state.
constexpr float       kExplosionLifetime = 4;
constexpr float       kSwordHitLifetime = 2;
constexpr float       kSwordStep = 0.1f;
constexpr float       kPushX = 200;
constexpr float       kPushY = 300;
constexpr float       kPushUpward = 1.7f;
constexpr fe::Vector2 kHitPush{1, 1};

// The effects' pieces neither charge the next skill nor make the figure run.
void Mark(Square& square) {
    // The flags sit on the piece, not the cell, so this has to run while the piece is still in
    // place; an empty cell is skipped.
    if (Item* piece = square.item.get()) {
        piece->delete_from_friend = true;
        piece->preWinTriggerThisBomb = true;
    }
}

// Repeated on both sides of the waits, so a value set in the meantime is back at 0 before the next
// hit.
void HoldForcedHits() {
    if (LevelManager* level = LevelManager::THIS().get()) level->square_destroy_anyway = 0;
}

// Takes a pointer to member, so the sound is read from SoundBase only once an instance is known to
// exist.
void PlaySound(const AudioFile SoundBase::*which) {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->*which);
}

void SpawnAt(const fe::Template& effect, const Square& target, const float lifetime) {
    if (!effect) return;
    const fe::Transform& at = target.transform();
    // The copy is not parented to the cell, and its removal is scheduled at once, so nobody has to
    // keep track of it.
    fe::Destroy(fe::Instantiate(effect, at.position(), at.eulerAngles()), lifetime);
}

void Convert(Square& target, const Skill skill) {
    Item* piece = target.item.get();
    // The cell may have lost its piece during the delay; then there is nothing to convert.
    if (!piece) return;
    ItemsTypes kind = ItemsTypes::NONE;
    switch (skill) {
        case Skill::ADD_STRIPPED_KAISENDO_LV1:
        case Skill::ADD_STRIPPED_KAISENDO_MAX:
        case Skill::ADD_RANDOM_STRIPPED_SAKURA:
            // Drawn anew for each target, so one firing can produce both directions.
            kind = fe::Random::Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED
                                                : ItemsTypes::HORIZONTAL_STRIPPED;
            break;
        case Skill::ADD_RANDOM_BOMB_SAKURA:
            kind = ItemsTypes::BOMB;
            break;
        case Skill::ADD_RANDOM_PACKAGE_SAKURA:
            kind = ItemsTypes::PACKAGE;
            break;
        case Skill::ADD_RANDOM_MARMALADE_SAKURA:
            kind = ItemsTypes::MARMALADE;
            break;
        default:
            return;
    }
    // NextType must come first: it hands over the kind, which ChangeType is not given.
    piece->NextType(kind);
    piece->ChangeType(false, false);
}

std::vector<Square*> Shape(const Square& target, const Skill skill) {
    // The default serves the two lower FUJISAN levels. Both callers drop null entries from the
    // list returned.
    switch (skill) {
        case Skill::DESTROY_X_SAMURAI_LV1:
            return target.GetNeighbor_1_X_Squares();
        case Skill::DESTROY_X_SAMURAI_MAX:
            return target.GetNeighbor_2_X_Squares();
        case Skill::DESTROY_PACKAGE_FUJISAN_MAX:
            return target.GetNeighbor13Squares(true);
        default:
            return target.GetNeighbor9Squares(true);
    }
}

}  // namespace

void FriendSkillCounter::SetSkillEffect(const float time, const fe::Ref<Square>& target_square,
                                        const Skill skillTypes) {
    StartCoroutine(SkillEffectCor(time, target_square, skillTypes));
}

// Target and skill are held by value, since the coroutine outlives the call that started it.
fe::Routine FriendSkillCounter::SkillEffectCor(const float time, const fe::Ref<Square> target,
                                               const Skill skill) {
    HoldForcedHits();
    if (time > 0) co_await fe::WaitForSeconds(time);
    HoldForcedHits();
    if (!target) co_return;
    switch (skill) {
        case Skill::DESTROY_SOLO_MINIBUTA_LV1:
        case Skill::DESTROY_SOLO_MINIBUTA_MAX:
            Mark(*target);
            target->DestroyBlock(true, false);
            target->DestroyMatchBlock(ItemsTypes::DOUBLE_BOMB, kHitPush, ParticleType::CRASH_EFFECT);
            SpawnAt(explosion, *target, kExplosionLifetime);
            PlaySound(&SoundBase::minibuta_skill_hit);
            break;
        case Skill::DESTROY_X_SAMURAI_LV1:
        case Skill::DESTROY_X_SAMURAI_MAX:
            co_await SamuraiEffect(target, skill);
            break;
        case Skill::DESTROY_PACKAGE_FUJISAN_LV1:
        case Skill::DESTROY_PACKAGE_FUJISAN_LV2:
        case Skill::DESTROY_PACKAGE_FUJISAN_MAX:
            FujisanEffect(*target, skill);
            break;
        case Skill::DESTROY_KIMUCHI_LV1:
        case Skill::DESTROY_KIMUCHI_MAX:
            // A protected cell is hit like the others, but its piece is left unmarked.
            if (target->item && !target->protection) Mark(*target);
            target->DestroyBlock(true, false);
            target->DestroyMatchBlock(ItemsTypes::DOUBLE_BOMB, kHitPush, ParticleType::CRASH_EFFECT);
            SpawnAt(fireball_explosion, *target, kExplosionLifetime);
            PlaySound(&SoundBase::kimuchi_skill_hit);
            // The next fireball hits the cell again.
            target->SetDestroyable();
            break;
        default:
            Convert(*target, skill);
            break;
    }
}

// The X: every cell is hit at once, then a sword flash runs over them, then they are thrown away from
// the target, those above it harder.
fe::Routine FriendSkillCounter::SamuraiEffect(const fe::Ref<Square> target, const Skill skill) {
    // Held as Ref and not as raw pointers, because the cells are used again after waits during
    // which they can disappear.
    std::vector<fe::Ref<Square>> cells;
    for (Square* cell : Shape(*target, skill))
        if (cell) cells.emplace_back(*cell);
    // The whole shape is marked before the first hit, so a hit that reaches another cell of the
    // shape finds its piece marked already.
    for (const fe::Ref<Square>& cell : cells) Mark(*cell);
    for (const fe::Ref<Square>& cell : cells) cell->DestroyBlock(true, false);
    // With five cells the throw comes 0.6 s after the hits: 0.1 s after each flash and 0.1 s more.
    // Skipped shows do it all without a wait.
    const float step = Skipped() ? 0 : kSwordStep;
    for (const fe::Ref<Square>& cell : cells) {
        // The flash is made a child of the cell's transform, unlike the explosions from SpawnAt.
        if (cell && sword_hit_effect)
            fe::Destroy(
                fe::Instantiate(sword_hit_effect, cell->transform().position(), {}, &cell->transform()),
                kSwordHitLifetime);
        HoldForcedHits();
        if (step > 0) co_await fe::WaitForSeconds(step);
    }
    HoldForcedHits();
    if (step > 0) co_await fe::WaitForSeconds(step);
    // The push directions are measured from the target's row and column, so without it the throw
    // is dropped.
    if (!target) co_return;
    const int row = target->row, col = target->col;
    for (const fe::Ref<Square>& cell : cells) {
        if (!cell) continue;
        // A smaller row lies above. One row up gives 300 * 1.7 = 510, one row down gives -300, and
        // one column to the right gives 200 sideways.
        float y = static_cast<float>(row - cell->row) * kPushY;
        if (y > 0) y *= kPushUpward;
        cell->DestroyMatchBlock(ItemsTypes::PACKAGE, {static_cast<float>(cell->col - col) * kPushX, y},
                                ParticleType::CRASH_EFFECT);
    }
    SpawnAt(explosion, *target, kExplosionLifetime);
}

// The package explosion over the shape: its frames are the template's; the cells take their second
// hit as the package's do.
void FriendSkillCounter::FujisanEffect(Square& target, const Skill skill) {
    if (fujisan_packageEffectManager)
        fe::Instantiate(fujisan_packageEffectManager, target.transform().position());
    std::vector<fe::Ref<Square>> cells;
    for (Square* cell : Shape(target, skill))
        if (cell) cells.emplace_back(*cell);
    // At MAX each cell is marked and hit in turn, so later cells are still unmarked during the
    // earlier hits; the lower levels mark the whole shape first.
    if (skill == Skill::DESTROY_PACKAGE_FUJISAN_MAX) {
        for (const fe::Ref<Square>& cell : cells) {
            Mark(*cell);
            cell->DestroyBlock(true, false);
        }
    } else {
        for (const fe::Ref<Square>& cell : cells) Mark(*cell);
        for (const fe::Ref<Square>& cell : cells) cell->DestroyBlock(true, false);
    }
    // The second hit is left to the level, so DestroyMatchBlock is not called here.
    if (LevelManager* level = LevelManager::THIS().get()) level->PackageShow(target, -1, cells);
}

void FriendSkillCounter::SetTimeStop(const Skill skill) {
    LevelManager* level = LevelManager::THIS().get();
    if (!level) return;
    // Any skill other than the MAX one counts as the first level. The two markers get opposite
    // states, so a new firing also clears the other marker.
    const bool two = skill == Skill::FUNC_TIME_STOP_MANGO_MAX;
    if (freeze_objs[0]) freeze_objs[0]->SetActive(!two);
    if (freeze_objs[1]) freeze_objs[1]->SetActive(two);
    level->freeze_the_Limit = two ? "frz_02" : "frz_01";
}

}  // namespace game
