// BoughtMsg: the message of each shop item number and the popup's OK.
#include "online/shop/BoughtMsg.h"

#include <array>

#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "online/shop/PointShop.h"
#include "online/shop/ShopProducts.h"

namespace game {
namespace {

// Turns a shop item number into a picture and the start of a sentence, then shows both in the
// popup. ContentOf searches the fixed table first and, failing that, the store product that the
// number is credited from; SetBoughtMsgContent fills the widgets from the result, with SpriteOf
// choosing the sprite. A number that yields no picture goes straight to Btn_OK.
struct NumberedContent {
    int                number;
    BoughtMsg::Content content;
};

constexpr std::string_view kWeeklyText = "ウィークリーセットを";

constexpr std::array<NumberedContent, 6> kByNumber{{
    {1117, {BoughtMsg::Picture::Point30, "ポイント30を"}},
    {1123, {BoughtMsg::Picture::Point150, "ポイント150を"}},
    {1129, {BoughtMsg::Picture::Point450, "ポイント450を"}},
    {1151, {BoughtMsg::Picture::Point1300, "ポイント1300を"}},
    {1153, {BoughtMsg::Picture::Point1850, "ポイント1850を"}},
    {ShopProducts::kFirstBuyShopNo, {BoughtMsg::Picture::FirstBuy, "初回限定セットを"}},
}};

}  // namespace

BoughtMsg::Content BoughtMsg::ContentOf(int shopItemNo) {
    for (const NumberedContent& entry : kByNumber)
        if (entry.number == shopItemNo) return entry.content;
    // A weekly set shows the picture of its store product: the smaller set, or the larger.
    const ShopProduct* product = ShopProducts::CreditedFrom(shopItemNo);
    if (product && product->id == Common::PURCHASE_SET_170) return {Picture::Weekly01, kWeeklyText};
    if (product && product->id == Common::PURCHASE_SET_510) return {Picture::Weekly02, kWeeklyText};
    // The default Content has the picture None, which SetBoughtMsgContent takes as no message.
    return {};
}

void BoughtMsg::SetBoughtMsgContent(int shopItemNo) {
    const Content content = ContentOf(shopItemNo);
    if (content.picture == Picture::None) {
        Btn_OK();
        return;
    }
    if (popup) popup->SetActive(true);
    if (icon) icon->sprite = SpriteOf(content.picture);
    if (txt_content1) txt_content1->text = std::string(content.text);
}

void BoughtMsg::Btn_OK() {
    // A credit can arrive while the coin shop is closed, for example for a pending purchase
    // brought back at the start, so Close runs only on an open shop.
    if (PointShop* shop = _LinkManager ? _LinkManager->PointShop.get() : nullptr)
        if (shop->IsOpen()) shop->Close();
    if (popup) popup->SetActive(false);
}

const fe::Sprite& BoughtMsg::SpriteOf(Picture picture) const {
    switch (picture) {
        case Picture::FirstBuy:
            return icon_first_buy;
        case Picture::Weekly01:
            return icon_weekly_set_01;
        case Picture::Weekly02:
            return icon_weekly_set_02;
        case Picture::Point30:
            return icon_point30;
        case Picture::Point150:
            return icon_point150;
        case Picture::Point450:
            return icon_point450;
        case Picture::Point1300:
            return icon_point1300;
        case Picture::Point1850:
            return icon_point1850;
        case Picture::None:
            break;
    }
    // Reached for None, which SetBoughtMsgContent has already turned away; the function returns a
    // reference and so must still name a sprite.
    return icon_first_buy;
}

}  // namespace game
