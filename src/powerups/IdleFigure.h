// SpecialItemAnimation: the idle look a square shows in place of its special piece — one group of
// objects per special kind, a child per piece colour (the colour bomb's group has none), and the
// animation the kind plays. The square switches it (Square::EnableSpecialItemAnimation).
#pragma once

#include <string_view>

#include "board/BoardTypes.h"
#include "board/Square.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fe {
class Animator;
}

namespace game {

class SpecialItemAnimation : public fe::Behaviour, public ISpecialItemFigure {
  public:
    fe::Ref<fe::Animator>   animator;
    fe::Ref<fe::GameObject> bomb_objs;
    fe::Ref<fe::GameObject> package_objs;  // children: colours 0 to 5, in order
    fe::Ref<fe::GameObject> stripped_horizontal_objs;
    fe::Ref<fe::GameObject> stripped_verticle_objs;
    fe::Ref<fe::GameObject> marmalade_objs;

    // Shows the kind's group (and in it the colour's child) and plays the kind's animation. Another
    // kind shows nothing; a colour outside 0 to 5 leaves the children as they are. Both are logged.
    void EnableSpecialItemAnimation(int color, ItemsTypes itemsTypes) override;
    // Hides all five groups.
    void DisableSpecialItemAnimation() override;

    // The animator's triggers, one per look (the package and the colour bomb share theirs).
    static constexpr std::string_view kVerticalTrigger = "Stripped_Vertical";
    static constexpr std::string_view kHorizontalTrigger = "Stripped_Horizontal";
    static constexpr std::string_view kPackageTrigger = "Bomb_Package";
    static constexpr std::string_view kMarmaladeTrigger = "Marmalade";
    static constexpr int              kColorChildren = 6;

  private:
    // Hidden since the last look: all five groups are off, and only a look turns one on again.
    bool resting_ = false;
    // Hidden, and the animation put back to its first state with no trigger left to fire.
    bool             stilled_ = false;
    std::string_view lastTrigger_;  // the trigger of the last look shown
};

}  // namespace game
