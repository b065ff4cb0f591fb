// BoostIcon: the icon of a boost or board tool: its kind, its stock count with the buy marker, and its
// lock. The stage controller locks and unlocks the icons as a tool is chosen and refreshes their counts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "specials/BoostType.h"

namespace fe {
class Text;
}

namespace game {

class BoostIcon : public fe::Behaviour {
  public:
    // ---- set in the scene --------------------------------------------------------------------------
    BoostType               type = BoostType::None;
    fe::Ref<fe::Text>       boostCount;  // the stock shown
    fe::Ref<fe::GameObject> indicator;   // the stock badge; its child "Plus" is the buy marker
    fe::Ref<fe::GameObject> locker;      // the lock picture
    fe::Ref<fe::GameObject> img_show;    // the icon picture
    bool                    check = false;

    // The lock shown and the badge hidden, and back.
    void LockBoost();
    void UnLockBoost();
    // The count text becomes the stock of the kind's item; the buy marker shows while it is below 1.
    void Update_UI_Quantity();
    void ShowPlus(bool show);
    // The stock of the kind's item; 31 for the hand and for kinds without a stock of their own (which
    // lets the pre-stage boosts through), the latter logged.
    int  BoostCount() const;
    bool IsLocked() const;
    // The picture back to its rest place.
    void ReSetAnimatorPos();

  protected:
    void Start() override;
};

}  // namespace game
