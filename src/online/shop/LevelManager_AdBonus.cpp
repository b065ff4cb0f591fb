// LevelManager: the support bonus show that plays after the board's intro when a bonus is pending —
// five more moves or seconds, one plain piece turned into a bomb, or the companion's gauge filled.
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"
#include "flow/FlowServices.h"
#include "foundation/SoundBase.h"
#include "online/shop/SupportAnimation.h"

namespace game {
namespace {

// The made show lives 4 s, yet the longest branch ends 4.9 s after it appears (1.2 + 0.2 + 2 +
// 1.5), so a step added late in a branch may find the show already gone.
constexpr float kShowLifetime = 4;
constexpr float kBurstLifetime = 3;
constexpr int   kPlusLimit = 5;

void PlayHit() {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->mango_skill_hit);
}

void SetShown(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetAnimatorEnabled(const fe::Ref<fe::GameObject>& object, bool enabled) {
    if (fe::Animator* animator = object ? object->GetComponent<fe::Animator>() : nullptr)
        animator->SetEnabled(enabled);
}

}  // namespace

void LevelManager::StartAdBonus() {
    StartCoroutine(AdBonusCor(), "AdBonusCor");
}

// The bonus is read from advertisementTypes after the first short wait, and every branch falls
// through to the same tail, which clears it and hands the board back to play.
fe::Routine LevelManager::AdBonusCor() {
    const fe::Ref<LevelManager> self(*this);
    co_await fe::WaitForSeconds(0.1f);

    fe::Ref<SupportAnimation> show;
    if (support_animation) {
        fe::GameObject& made = fe::Instantiate(support_animation, self->transform().position());
        fe::Destroy(made, kShowLifetime);
        if (SupportAnimation* parts = made.GetComponent<SupportAnimation>()) {
            // show stays empty when the prefab is missing or carries no SupportAnimation; the
            // bonus itself is still given, so each use below tests show first.
            show = *parts;
            // All three groups are hidden here so that the branch taken shows just its own.
            SetShown(parts->objs_plus5, false);
            SetShown(parts->objs_friend, false);
            SetShown(parts->objs_king, false);
        }
    }

    switch (self->advertisementTypes) {
        case AdvertisementTypes::Plus5:
            if (show) SetShown(show->objs_plus5, true);
            co_await fe::WaitForSeconds(1.3f);
            SetAnimatorEnabled(self->baseCountDown, false);
            SetAnimatorEnabled(self->baseCountDown, true);
            co_await fe::WaitForSeconds(0.2f);
            PlayHit();
            // The limit is read at this moment, after 1.5 s of waiting in this branch, and five is
            // added to that: 12 left asks for 17.
            self->Limit(self->Limit() + kPlusLimit);
            co_await fe::WaitForSeconds(0.5f);
            SetAnimatorEnabled(self->baseCountDown, false);
            SetShown(self->baseCountDownEffect, false);
            break;
        case AdvertisementTypes::KingButa: {
            // A board without a plain piece gets no bomb; the show goes on.
            const std::vector<Item*> picked = self->GetRandomItems(1);
            fe::Ref<Item>            piece;
            if (!picked.empty()) {
                piece = *picked.front();
                // The next type is set at once, but the piece turns only at ChangeType, 0.9 s
                // later, when the king's particle is on its way to it.
                piece->NextType(ItemsTypes::BOMB);
            }
            co_await fe::WaitForSeconds(0.5f);
            if (show) {
                SetShown(show->objs_king, true);
                if (show->obj_particle_king && piece)
                    fe::DOMove(show->obj_particle_king->transform(), piece->transform().position(), 0.5f);
            }
            co_await fe::WaitForSeconds(0.4f);
            // piece is tested again after each wait, since it may have left the board meanwhile.
            if (piece) piece->ChangeType(true, false);
            co_await fe::WaitForSeconds(0.3f);
            if (piece && self->progress_circle_effect_particle)
                fe::Destroy(
                    fe::Instantiate(self->progress_circle_effect_particle, piece->transform().position()),
                    kBurstLifetime);
            if (show) SetShown(show->obj_particle_king, false);
            PlayHit();
            break;
        }
        case AdvertisementTypes::FriendSkill:
            if (show) SetShown(show->objs_friend, true);
            co_await fe::WaitForSeconds(1.2f);
            // The gauge is filled through the flow services, 0.2 s before the hit sound.
            FlowServices::Current().friendSkillFillAd();
            co_await fe::WaitForSeconds(0.2f);
            PlayHit();
            co_await fe::WaitForSeconds(2);
            break;
        case AdvertisementTypes::Lenth:
            break;
    }
    co_await fe::WaitForSeconds(1.5f);
    // Cleared before the status changes, so that whatever reacts to Playing finds no bonus
    // pending.
    self->advertisementTypes = AdvertisementTypes::Lenth;
    self->gameStatus(GameState::Playing);
}

}  // namespace game
