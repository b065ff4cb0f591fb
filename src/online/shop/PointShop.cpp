// PointShop: opening with the special-set request, the special set shown, buying, closing.
#include "online/shop/PointShop.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/net/WebForm.h"
#include "engine/tween/Tweens.h"
#include "flow/MenuCommon.h"
#include "flow/map/MapCtrl.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "online/ErrorMsg.h"
#include "online/ServerReply.h"
#include "online/ServerRequest.h"
#include "online/protocol/ServerDate.h"
#include "online/shop/InAppPurchaseController.h"
#include "online/shop/ShopProducts.h"

namespace game {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kSecondsPerHour = 3600;
// Taps made with two or more fingers on the screen are ignored by the buy and close buttons.
constexpr int          kManyTouches = 2;

// Where the sliding parts wait before the slide-in, and where they come to rest.
constexpr fe::Vector2 kTitleStart{209, 500};
// Each part differs from its resting place along the one axis it slides on; the bar, for instance,
// moves from x -1200 to 0 and keeps y -476.
constexpr fe::Vector2 kPointBarStart{-1200, -476};
constexpr fe::Vector2 kCloseStart{600, -332};
constexpr fe::Vector2 kMainStart{0, -4000};
constexpr fe::Vector2 kListStart{-554, 0};
constexpr float       kTitleRestY = -131;
constexpr float       kPointBarRestX = 0;
constexpr float       kCloseRestX = -125;
constexpr float       kMainRestY = -1725;

void SetShown(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetShown(const fe::Ref<fe::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}
void SetText(const fe::Ref<fe::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}
// Stops a slide left from an earlier opening first, or it would go on pulling the part away from
// the place just set.
void Place(const fe::Ref<fe::RectTransform>& rect, fe::Vector2 at) {
    if (!rect) return;
    fe::Tweens::Kill(*rect);
    rect->SetAnchoredPosition(at);
}
// An axis passed as nullopt keeps its present value, so the part moves along the other one only.
// Place must have run before, because the end point is worked out from the current position.
void SlideTo(const fe::Ref<fe::RectTransform>& rect, std::optional<float> x, std::optional<float> y) {
    if (!rect) return;
    const fe::Vector2 now = rect->anchoredPosition();
    const fe::Vector2 end{x.value_or(now.x), y.value_or(now.y)};
    // Both functions hold their own reference and test it on each call, since the part may be gone
    // before the slide ends. OutBack runs a little past the end and settles back.
    fe::Tweens::To(
        rect, [rect] { return rect ? rect->anchoredPosition() : fe::Vector2{}; },
        [rect](fe::Vector2 value) {
            if (rect) rect->SetAnchoredPosition(value);
        },
        end, PointShop::kSlideSeconds)
        .SetEase(fe::Ease::OutBack);
}

}  // namespace

// ---- opening -------------------------------------------------------------------------------------------

void PointShop::Open(bool enableMapOnClose) {
    // Set before the object becomes active, because activation runs OnEnable and Close later
    // relies on the flag.
    need_enable_mapctrl = enableMapOnClose;
    gameObject().SetActive(true);
}

// Parks every part at its start and asks for the offer; the parts slide in only once a valid reply
// has been shown. A missing purchase controller is logged and the shop opens all the same.
void PointShop::OnEnable() {
    if (InAppPurchaseController* iap = _LinkManager ? _LinkManager->InAppPurchaseController.get() : nullptr)
        iap->Initialize([] {});
    else
        fe::Log::Write("(ERROR) IAP NULL reference.");
    using_point_shop = true;
    Place(upside_title, kTitleStart);
    Place(point_bar, kPointBarStart);
    Place(close_btn, kCloseStart);
    Place(shop_main, kMainStart);
    Place(scroll_view_content, kListStart);
    // The sold-out marks may remain from an earlier opening, and ShowFirstBuy does not touch them,
    // so they are cleared here.
    SetShown(weekly_btn_mask, false);
    SetShown(weekly_has_bought_icon, false);
    GetShopContent();
}

void PointShop::GetShopContent() {
    // Restarted by name, so a new request takes the place of one still running instead of racing
    // it.
    RestartCoroutine("HTTP_GetShopContent", HTTP_GetShopContent());
}

fe::Routine PointShop::HTTP_GetShopContent() {
    fe::WebForm form;
    form.AddField("id", store_.GetUserID());
    form.AddField("uuid", store_.GetUserUUID());
    // Asks for the first-buy set (2) while that offer is still open to the player, otherwise for
    // the weekly set (1).
    form.AddField("sell_method", store_.GetFirstBuyAvailable() ? 2 : 1);
    const fe::Ref<PointShop> self(*this);
    const fe::Ref<ErrorMsg>  popup = _LinkManager ? _LinkManager->ErrorMsg : fe::Ref<ErrorMsg>();
    // The popup's OK closes the shop; the popup's owner is the hub's, so it runs even though closing
    // has stopped this routine.
    const std::shared_ptr<ServerRequest> request = ServerRequest::Guarded(
        Common::URL_GET_SHOP_CONTENT, form, RequestGuard::Retry(popup, self, [self] { self->Close(); }));
    co_await fe::WaitDone(request);
    // The guard's popup deals with a failed request; the parts stay at their start positions.
    if (!request->Passed()) co_return;
    const std::optional<SpecialSetOffer> offer = ReadSpecialSet(request->text());
    if (!offer) {
        request->Fail();
        co_return;
    }
    // Kept for Btn_BuyContent, where item number 0 stands for this set.
    special_set_shop_index = offer->shopItemNo;
    // A first-buy offer with exactly 0 seconds left still shows; only a negative rest counts as
    // over.
    if (offer->firstBuy && offer->remainingSeconds < 0) {
        // The first-buy offer is over: ask again for the weekly set, which then slides in.
        store_.SetFirstBuyAvailable(false);
        // The flag has to be cleared before this call, because the new request reads it to choose
        // sell_method. Nothing may follow but the return, as the call restarts this very routine.
        GetShopContent();
        co_return;
    }
    if (offer->firstBuy)
        ShowFirstBuy(*offer);
    else
        ShowWeekly(*offer);
    SlideIn();
}

std::optional<SpecialSetOffer> PointShop::ReadSpecialSet(std::string_view reply) {
    // Fields by position: 0 shop item number, 1 coins, 2 to 5 the four items, 6 support time, 7
    // the kind of set, 8 and 9 the reference and end dates, 10 the price.
    SpecialSetOffer offer;
    offer.fields = SplitReply(reply, ",");
    // The count is checked before any field is indexed; the fixed positions below depend on it.
    if (offer.fields.size() != kSpecialSetFields) {
        fe::Log::Write("(ERROR) server result = " + std::string(reply));
        return std::nullopt;
    }
    const std::optional<std::int32_t>         number = ParseReplyInt(offer.fields[0]);
    const std::optional<protocol::ServerTime> from = protocol::ParseServerDate(offer.fields[8]);
    const std::optional<protocol::ServerTime> to = protocol::ParseServerDate(offer.fields[9]);
    if (!number) {
        LogReplyNumberError("shop_item_no", offer.fields[0]);
        return std::nullopt;
    }
    if (!from || !to) {
        fe::Log::Write("(ERROR) System.Exception e = the offer's dates are not dates: \"" + offer.fields[8] +
                       "\", \"" + offer.fields[9] + "\"");
        return std::nullopt;
    }
    offer.shopItemNo = *number;
    // Both dates come from the reply, so the device's clock plays no part. The result is negative
    // when the end date lies before the reference date.
    offer.remainingSeconds = (*to - *from).count();
    // Any other word in this field makes the offer a weekly one.
    offer.firstBuy = offer.fields[7] == "first_buy";
    return offer;
}

// 277200 seconds give 3 days and a rest of 18000, which is 5 hours: "3日5時間". Minutes are dropped,
// so 3599 seconds read "0日0時間".
std::string PointShop::RemainingText(std::int64_t seconds) {
    const std::int64_t days = seconds / kSecondsPerDay;
    const std::int64_t hours = seconds % kSecondsPerDay / kSecondsPerHour;
    const auto         part = [](std::int64_t value) { return std::to_string(value < 0 ? 0 : value); };
    return part(days) + "日" + part(hours) + "時間";
}

// The texts are shown just as the server sent them; only the remaining time is worked out here.
void PointShop::ShowFirstBuy(const SpecialSetOffer& offer) {
    const std::vector<std::string>& f = offer.fields;
    SetText(txt_special_set_product_name, "初回限定セット");
    SetShown(beginner_set_objs, true);
    SetShown(weekly_set_objs, false);
    SetText(txt_special_set_point, f[1]);
    SetText(txt_special_set_item1, f[2]);
    SetText(txt_special_set_item2, f[3]);
    SetText(txt_special_set_item3, f[4]);
    SetText(txt_special_set_item4, f[5]);
    SetText(txt_special_support_time, f[6]);
    SetText(txt_special_set_limit_time, RemainingText(offer.remainingSeconds));
    SetText(txt_special_set_price, f[10]);
}

void PointShop::ShowWeekly(const SpecialSetOffer& offer) {
    const std::vector<std::string>& f = offer.fields;
    // A shop number other than the stored one means a new weekly set, so the purchases left are
    // filled up again. The number is stored with them, or every opening would refill the count.
    if (offer.shopItemNo != store_.GetWeeklyLastestShopNo()) {
        store_.SetWeeklyAvailableTimes(ShopProducts::kWeeklyPurchases);
        store_.SetWeeklyLastestShopNo(offer.shopItemNo);
    }
    // Read after the possible refill above, so a new set starts with its full count.
    const int left = store_.GetWeeklyAvailableTimes();
    SetShown(icon_buy_retrict, left >= 1);
    SetText(txt_weekly_available_times, (left < 1 ? "0" : std::to_string(left)) + "回");
    SetText(txt_special_set_product_name, "ウィークリーセット");
    SetShown(beginner_set_objs, false);
    SetShown(weekly_set_objs, true);
    SetText(txt_weekly_special_set_point, f[1]);
    // 199 coins take the first picture, 200 the second; a field that is no number also takes the
    // second.
    const std::optional<std::int32_t> coins = ParseReplyInt(f[1]);
    if (weekly_set_icon)
        weekly_set_icon->sprite =
            coins && *coins < kWeeklyPictureCoins ? weekly_set_icon_01 : weekly_set_icon_02;
    SetText(txt_weekly_special_support_time, "+" + f[6] + "分");
    const bool soldOut = left < 1;
    SetShown(txt_weekly_special_has_bought_all_label, soldOut);
    SetShown(weekly_btn_mask, soldOut);
    SetShown(weekly_has_bought_icon, soldOut);
    SetShown(txt_weekly_special_limit_time_label, !soldOut);
    SetShown(txt_weekly_special_limit_time_timer, !soldOut);
    // A sold-out set shows neither timer nor a new price, so those two texts keep their old
    // contents.
    if (soldOut) return;
    SetText(txt_weekly_special_limit_time_timer, RemainingText(offer.remainingSeconds));
    SetText(txt_weekly_special_set_price, f[10]);
}

// The list inside the shop is only put in place by OnEnable; it does not slide.
void PointShop::SlideIn() {
    SlideTo(upside_title, std::nullopt, kTitleRestY);
    SlideTo(point_bar, kPointBarRestX, std::nullopt);
    SlideTo(close_btn, kCloseRestX, std::nullopt);
    SlideTo(shop_main, std::nullopt, kMainRestY);
}

// ---- buying --------------------------------------------------------------------------------------------

void PointShop::Btn_BuyContent(int shopItemNo) {
    if (fe::Input::touchCount() >= kManyTouches) return;
    // The special set's button passes 0, which becomes the number from the latest reply.
    const int number = shopItemNo == 0 ? special_set_shop_index : shopItemNo;
    fe::Log::Write("Btn_BuyContent(" + std::to_string(number) + ")");
    InAppPurchaseController* iap = _LinkManager ? _LinkManager->InAppPurchaseController.get() : nullptr;
    if (!iap) {
        fe::Log::Write("(ERROR) IAP NULL reference.");
        return;
    }
    // Items that SoldThrough knows start a store purchase with their product id; any other number
    // goes to CreditPurchase, with the loading display hidden first.
    if (const ShopProduct* product = ShopProducts::SoldThrough(number)) {
        iap->PurchaseStart(product->id);
        return;
    }
    DisableBuyContentLoading();
    PHP_BuyContent(number);
}

void PointShop::PHP_BuyContent(int shopItemNo) {
    if (InAppPurchaseController* iap = _LinkManager ? _LinkManager->InAppPurchaseController.get() : nullptr)
        iap->CreditPurchase(shopItemNo);
}

void PointShop::EnableBuyContentLoading() {
    SetShown(loading_buy_content, true);
}

void PointShop::DisableBuyContentLoading() {
    SetShown(loading_buy_content, false);
}

// ---- closing -------------------------------------------------------------------------------------------

void PointShop::Btn_CloseMenu() {
    if (fe::Input::touchCount() >= kManyTouches) return;
    MenuCommon::PlayClick(&SoundBase::click_effect_02);
    Close();
}

// Also reached from the error popup's OK, so it checks no touches and plays no sound. The object
// is hidden last, since that stops the shop's routines.
void PointShop::Close() {
    // Input goes back to the map only if the opener asked for it; an opener such as the life shop
    // passes false and the map stays as it was.
    if (need_enable_mapctrl && _LinkManager && _LinkManager->MapCtrl) _LinkManager->MapCtrl->SetEnabled(true);
    using_point_shop = false;
    gameObject().SetActive(false);
}

}  // namespace game
