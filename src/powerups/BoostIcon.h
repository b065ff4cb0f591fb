// BoostIcon: the icon of a boost or board tool: its kind, its stock count with the buy marker, its
// lock, and the tap that ticks a pre-stage boost or chooses a tool. The stage controller locks and
// unlocks the icons as a tool is chosen and refreshes their counts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "powerups/BoostType.h"

namespace fe {
class Text;
}

namespace game {

class LinkManager;

class BoostIcon : public fe::Behaviour {
  public:
    // ---- set in the scene --------------------------------------------------------------------------
    BoostType               type = BoostType::None;
    fe::Ref<fe::Text>       boostCount;  // the stock shown
    fe::Ref<fe::GameObject> indicator;   // the stock badge; its child "Plus" is the buy marker
    fe::Ref<fe::GameObject> locker;      // the lock picture
    fe::Ref<fe::GameObject> img_show;    // the icon picture; its animation plays while the tool is chosen
    fe::Ref<fe::GameObject> item_skill_description_paper;    // the description panel
    fe::Ref<fe::GameObject> item_skill_description_content;  // this tool's page of it
    fe::Ref<LinkManager>    _LinkManager;
    bool                    check = false;  // a pre-stage boost is ticked

    // The icon's button: ticks or unticks a pre-stage boost, chooses or drops a tool, or opens the
    // tool's shop page when its stock is empty.
    void ActivateBoost();
    // Drops the chosen tool: icons unlocked, the board's masks off, the shop closed, the tool
    // controller reset.
    void UnCheckBoost();
    // The lock shown and the badge hidden, and back.
    void LockBoost();
    void UnLockBoost();
    // The count text becomes the stock of the kind's item; the buy marker shows while it is below 1.
    void Update_UI_Quantity();
    void ShowPlus(bool show);
    // The stock of the kind's item; 31 for the hand and for the pre-stage boosts, which spend none.
    // A kind with no stock and no boost of its own is logged and counts 0: it grants nothing.
    int  BoostCount() const;
    bool IsLocked() const;
    void Check();
    void UnCheck();
    // The click, then the in-stage shop's page of the kind.
    void OpenItemInfo(BoostType kind);
    // The picture back to its rest place, its animation stopped.
    void ReSetAnimatorPos();
    // The pre-stage counts back to 0 and the tick cleared (hidden on a "tempVer" 1 build).
    void InitBoost();

  protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace game
