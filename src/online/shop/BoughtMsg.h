// BoughtMsg: the popup that tells what a credited coin-shop purchase brought.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class LinkManager;

// The behaviour sits on an object that stays active; the popup it shows and hides is `popup`.
class BoughtMsg : public fe::Behaviour {
  public:
    enum class Picture {
        None = 0,
        FirstBuy,
        Weekly01,
        Weekly02,
        Point30,
        Point150,
        Point450,
        Point1300,
        Point1850
    };
    struct Content {
        Picture          picture = Picture::None;
        std::string_view text;  // the start of the sentence; the rest is the popup's fixed text
    };

    // ---- scene references --------------------------------------------------------------------------
    fe::Ref<LinkManager>    _LinkManager;
    fe::Ref<fe::GameObject> popup;
    fe::Ref<fe::Image>      icon;
    fe::Ref<fe::Text>       txt_content1;
    fe::Sprite icon_first_buy, icon_weekly_set_01, icon_weekly_set_02, icon_point30, icon_point150,
        icon_point450, icon_point1300, icon_point1850;

    // What the popup shows for a shop item number: coin packs and the first-buy set by number, every
    // weekly set by the store product it is sold through; nothing for any other number.
    static Content ContentOf(int shopItemNo);

    // Shows the popup for a credited purchase; a number without a message closes the coin shop at once,
    // as the popup's OK would.
    void SetBoughtMsgContent(int shopItemNo);
    // The coin shop closed (the map's input back on when the shop was opened from the map), the popup
    // hidden.
    void Btn_OK();

    bool IsShowing() const { return popup && popup->activeSelf(); }

  private:
    const fe::Sprite& SpriteOf(Picture picture) const;
};

}  // namespace game
