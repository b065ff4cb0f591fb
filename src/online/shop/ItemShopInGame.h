// ItemShopInGame: the in-stage shop of the four board tools — packs of 1, 3, 5 or 10 bought with coins
// from the game server (buy_item.php), opened by a tap on a tool whose stock is empty.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"
#include "powerups/BoostType.h"

namespace game {

class LinkManager;

// One pack of the price table.
struct ItemPack {
    int              shopItemNo;
    int              item;  // 1 shipping truck, 2 cross pipe, 3 large bomb, 4 golden orb
    int              count;
    int              price;  // coins
    std::string_view confirmation;
};

// The behaviour sits on an object that stays active; its panels are shown and hidden beneath it. While
// the shop is open the board takes no touch.
class ItemShopInGame : public fe::Behaviour {
  public:
    static constexpr std::array<ItemPack, 16> kPacks{{
        {1009, 1, 1, 15, "出荷トラックを1個購入します"},
        {1013, 1, 3, 35, "出荷トラックを3個購入します"},
        {1019, 1, 5, 50, "出荷トラックを5個購入します"},
        {1021, 1, 10, 90, "出荷トラックを10個購入します"},
        {1031, 2, 1, 30, "クロス土管を1個購入します"},
        {1033, 2, 3, 70, "クロス土管を3個購入します"},
        {1039, 2, 5, 100, "クロス土管を5個購入します"},
        {1049, 2, 10, 180, "クロス土管を10個購入します"},
        {1051, 3, 1, 30, "ラージボムを1個購入します"},
        {1061, 3, 3, 70, "ラージボムを3個購入します"},
        {1063, 3, 5, 100, "ラージボムを5個購入します"},
        {1069, 3, 10, 180, "ラージボムを10個購入します"},
        {1087, 4, 1, 30, "金のオーブを1個購入します"},
        {1091, 4, 3, 70, "金のオーブを3個購入します"},
        {1093, 4, 5, 100, "金のオーブを5個購入します"},
        {1097, 4, 10, 180, "金のオーブを10個購入します"},
    }};
    static const ItemPack*                    FindPack(int shopItemNo);

    // ---- scene references --------------------------------------------------------------------------
    fe::Ref<LinkManager>      _LinkManager;
    fe::Ref<fe::GameObject>   basicInfo;
    fe::Ref<fe::GameObject>   stripped_shop_items, package_shop_items, king_shop_items, truck_shop_items;
    fe::Ref<fe::GameObject>   comfirmation_page;
    fe::Ref<fe::Image>        img_product_icon;
    fe::Ref<fe::Text>         txt_product_content;
    fe::Ref<fe::Text>         txt_price;
    std::array<fe::Sprite, 4> product_icon_sprites;                 // items 1 to 4
    fe::Ref<fe::Button>       btn_comfirm_buy, btn_comfirm_cancel;  // locked while a purchase is out

    int comfirm_shop_item_no = 0;
    int comfirm_item_no = 0;

    // Opens the shop on the tool's page: the entry a tap on a tool with no stock calls.
    void EnableShop(BoostType type);
    void BuyItem(int shopItemNo);
    void Btn_ComfirmPageBuyItem();
    void Btn_ComfirmPageCancel();
    void Btn_Disable();
    void Disable();

    bool IsOpen() const { return basicInfo && basicInfo->activeSelf(); }
    bool Requesting() const { return requesting_; }

    // What a buy_item.php reply stores: the item and its new stock, and the new coins.
    struct Bought {
        int item = 0;
        int stock = 0;
        int coins = 0;
    };
    // Every field read before any is used: nothing, with its line logged, for another number of fields,
    // a field that is no number, an item outside 1 to 4 or a count below 0.
    static std::optional<Bought> ReadReply(std::string_view reply);

  private:
    fe::Routine PHP_BuyItem(std::string id, std::string uuid, int shop_item_no, int sum, int money);
    fe::Ref<fe::GameObject> PageOf(BoostType type) const;
    void                    HidePanels();
    void                    LockButtons(bool locked);

    DataStorageManager store_;
    bool               requesting_ = false;
};

}  // namespace game
