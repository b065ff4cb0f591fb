// PointShop: the coin shop — coin packs and one special set (the first-buy set, later the weekly set)
// bought through the store and credited by the game server; opened from the map, the in-stage item shop,
// the life shop and the loss offer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class LinkManager;

// What the special-set reply of get_shop_content.php says, read whole before anything is shown.
struct SpecialSetOffer {
    std::int32_t             shopItemNo = 0;
    std::vector<std::string> fields;                // the 11 fields as sent
    std::int64_t             remainingSeconds = 0;  // the end date minus the reference date
    bool                     firstBuy = false;
};

// The behaviour sits on the shop's own object (hub PointShop), hidden while the shop is closed; making it
// active opens it. Every opener sets need_enable_mapctrl first (Open does it).
class PointShop : public fe::Behaviour {
  public:
    static constexpr std::size_t kSpecialSetFields = 11;
    static constexpr float       kSlideSeconds = 0.6f;
    static constexpr int         kWeeklyPictureCoins = 200;  // from this many coins, the second picture

    // ---- state -------------------------------------------------------------------------------------
    bool         using_point_shop = false;     // read by the lives timer
    bool         need_enable_mapctrl = false;  // closing gives the map its input back
    std::int32_t special_set_shop_index = 0;

    // ---- scene references --------------------------------------------------------------------------
    fe::Ref<LinkManager>    _LinkManager;
    fe::Ref<fe::Text>       txt_special_set_product_name;
    fe::Ref<fe::GameObject> beginner_set_objs;
    fe::Ref<fe::Text>       txt_special_set_point;
    fe::Ref<fe::Text>       txt_special_set_item1, txt_special_set_item2, txt_special_set_item3,
        txt_special_set_item4;
    fe::Ref<fe::Text>          txt_special_support_time;  // may be absent
    fe::Ref<fe::Text>          txt_special_set_limit_time;
    fe::Ref<fe::Text>          txt_special_set_price;
    fe::Ref<fe::GameObject>    weekly_set_objs;
    fe::Ref<fe::Image>         weekly_set_icon;
    fe::Ref<fe::Text>          txt_weekly_special_set_point;
    fe::Ref<fe::GameObject>    icon_buy_retrict;
    fe::Ref<fe::Text>          txt_weekly_special_support_time;
    fe::Ref<fe::Text>          txt_weekly_special_has_bought_all_label;
    fe::Ref<fe::Text>          txt_weekly_special_limit_time_label, txt_weekly_special_limit_time_timer;
    fe::Ref<fe::Text>          txt_weekly_available_times;
    fe::Ref<fe::Text>          txt_weekly_special_set_price;
    fe::Sprite                 weekly_set_icon_01, weekly_set_icon_02;
    fe::Ref<fe::GameObject>    weekly_btn_mask;
    fe::Ref<fe::GameObject>    weekly_has_bought_icon;
    fe::Ref<fe::RectTransform> upside_title, point_bar, close_btn, shop_main;
    fe::Ref<fe::RectTransform> scroll_view_content;
    fe::Ref<fe::GameObject>    loading_buy_content;

    // Sets need_enable_mapctrl and opens the shop (the map's button passes true and has turned the map's
    // input off itself).
    void Open(bool enableMapOnClose);
    void OnEnable() override;
    void GetShopContent();

    void Btn_BuyContent(int shopItemNo);
    void PHP_BuyContent(int shopItemNo);
    void Btn_CloseMenu();
    // Hides the shop: using_point_shop cleared, and the map's input back on when need_enable_mapctrl.
    void Close();

    void EnableBuyContentLoading();
    void DisableBuyContentLoading();

    bool IsOpen() const { return gameObject().activeSelf(); }

    // The 11 fields of a special-set reply, read whole; nothing, with its line logged, for any other
    // shape, a shop item number that is no number or a date the server format does not read.
    static std::optional<SpecialSetOffer> ReadSpecialSet(std::string_view reply);
    // "3日5時間": the whole days and the hours part; each part below 0 reads "0".
    static std::string RemainingText(std::int64_t seconds);

  private:
    fe::Routine HTTP_GetShopContent();
    void        ShowFirstBuy(const SpecialSetOffer& offer);
    void        ShowWeekly(const SpecialSetOffer& offer);
    void        SlideIn();

    DataStorageManager store_;
};

}  // namespace game
