// The special pieces' idle looks: which group, colour child and animation each kind shows.
#include "powerups/IdleFigure.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

constexpr std::string_view kBadArgument = "SpecialItemAnimation.EnableSpecialItemAnimation() 不合法的參數";

struct Look {
    ItemsTypes              kind;
    fe::Ref<fe::GameObject> SpecialItemAnimation::*group;
    bool                                           byColor;
    std::string_view                               trigger;
};

constexpr Look kLooks[] = {
    {ItemsTypes::VERTICAL_STRIPPED, &SpecialItemAnimation::stripped_verticle_objs, true,
     SpecialItemAnimation::kVerticalTrigger},
    {ItemsTypes::HORIZONTAL_STRIPPED, &SpecialItemAnimation::stripped_horizontal_objs, true,
     SpecialItemAnimation::kHorizontalTrigger},
    {ItemsTypes::PACKAGE, &SpecialItemAnimation::package_objs, true, SpecialItemAnimation::kPackageTrigger},
    {ItemsTypes::BOMB, &SpecialItemAnimation::bomb_objs, false, SpecialItemAnimation::kPackageTrigger},
    {ItemsTypes::MARMALADE, &SpecialItemAnimation::marmalade_objs, true,
     SpecialItemAnimation::kMarmaladeTrigger},
};

void ShowColorChild(fe::GameObject& group, const int color) {
    fe::Transform& holder = group.transform();
    for (int c = 0; c < SpecialItemAnimation::kColorChildren && c < holder.childCount(); ++c)
        holder.GetChild(c)->gameObject().SetActive(false);
    if (color < holder.childCount()) holder.GetChild(color)->gameObject().SetActive(true);
}

}  // namespace

void SpecialItemAnimation::EnableSpecialItemAnimation(const int color, const ItemsTypes itemsTypes) {
    DisableSpecialItemAnimation();
    const Look* look = nullptr;
    for (const Look& l : kLooks)
        if (l.kind == itemsTypes) look = &l;
    if (!look) {
        fe::Log::Write(std::string(kBadArgument));
        return;
    }
    resting_ = false;
    fe::GameObject* group = (this->*look->group).get();
    if (group) group->SetActive(true);

    // The colour's child; a colour outside the six leaves the children as they are.
    if (look->byColor) {
        if (color >= 0 && color < kColorChildren) {
            if (group) ShowColorChild(*group, color);
        } else {
            fe::Log::Write(std::string(kBadArgument));
        }
    }
    if (animator) {
        animator->SetTrigger(look->trigger);
        lastTrigger_ = look->trigger;
    }
}

void SpecialItemAnimation::DisableSpecialItemAnimation() {
    // The board hides every figure each frame a finger is down; one already hidden has nothing to
    // undo once its animation rests for good.
    if (resting_ && stilled_) return;
    if (!resting_)
        for (const Look& look : kLooks)
            if (fe::GameObject* group = (this->*look.group).get()) group->SetActive(false);
    resting_ = true;
    // Nothing is shown: the animation may rest until the next look. It rests for good once no look's
    // trigger is left to fire (only a look sets one, and only a trigger leaves the first state).
    fe::Animator* const animation = animator.get();
    if (animation) animation->StopPlayback();
    stilled_ = !animation || lastTrigger_.empty() || !animation->IsTriggerSet(lastTrigger_);
}

}  // namespace game
