// ItemShopInGame: the tool pages, the confirmation of a pack, buy_item.php and closing.
#include "online/shop/ItemShopInGame.h"

#include <vector>

#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "engine/core/Log.h"
#include "engine/net/WebForm.h"
#include "engine/storage/Obscured.h"
#include "flow/FlowServices.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "online/ErrorMsg.h"
#include "online/PHPServerController.h"
#include "online/ServerReply.h"
#include "online/ServerRequest.h"
#include "online/shop/PointShop.h"

namespace game {
namespace {

// Runs the in-game tool shop: a page of packs for each tool, a confirmation page and the purchase
// through buy_item.php. EnableShop takes the board's touch away and shows one page. BuyItem
// remembers the chosen pack in comfirm_shop_item_no and comfirm_item_no, which
// Btn_ComfirmPageBuyItem later sends, so it has to run first. PHP_BuyItem posts the request,
// stores the stock and coins of the reply and closes through Disable, which gives the touch back.
constexpr std::size_t                     kReplyFields = 4;
// Indexed by item number minus one, so the order must follow items 1 to 4, as it must in
// product_icon_sprites.
constexpr std::array<std::string_view, 4> kLogWords{"卡車消除道具", "十字消除道具", "大黑消除道具",
                                                    "金豬消除道具"};

void SetShown(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Without a running level there is no board to switch, and the call does nothing.
void SetBoardTouch(bool on) {
    LevelManager* level = LevelManager::THIS().get();
    if (!level) return;
    if (on)
        level->EnableAllSquaresCollider();
    else
        level->DisableAllSquaresCollider();
}

}  // namespace

// The first pack with the number wins; null tells BuyItem that the number belongs to no pack.
const ItemPack* ItemShopInGame::FindPack(int shopItemNo) {
    for (const ItemPack& pack : kPacks)
        if (pack.shopItemNo == shopItemNo) return &pack;
    return nullptr;
}

// ---- opening -------------------------------------------------------------------------------------------

void ItemShopInGame::EnableShop(BoostType type) {
    SetBoardTouch(false);
    if (FriendBehaviour* figure = FlowServices::Current().chosenFigure()) figure->SetLayerItemMask();
    SetShown(basicInfo, true);
    // Hidden before the new page is shown, so a page opened earlier for another tool does not stay
    // up beside it.
    HidePanels();
    const fe::Ref<fe::GameObject> page = PageOf(type);
    if (!page) {
        fe::Log::Write("ERROR 錯誤的輸入參數 => EnableShop(BoostType type)");
        return;
    }
    page->SetActive(true);
}

fe::Ref<fe::GameObject> ItemShopInGame::PageOf(BoostType type) const {
    switch (type) {
        case BoostType::StripesInGame:
            return stripped_shop_items;
        case BoostType::PackageInGame:
            return package_shop_items;
        case BoostType::KingButaInGame:
            return king_shop_items;
        case BoostType::BombOrigin:
            return truck_shop_items;
        // The empty reference makes EnableShop log the wrong type and show no page.
        default:
            return {};
    }
}

// ---- choosing and confirming ---------------------------------------------------------------------------

void ItemShopInGame::BuyItem(int shopItemNo) {
    const int       coins = store_.GetPoint();
    const ItemPack* pack = FindPack(shopItemNo);
    if (!pack) {
        fe::Log::Write("錯誤的商品代碼:" + std::to_string(shopItemNo));
        return;
    }
    const fe::ObscuredInt item = pack->item;
    const fe::ObscuredInt price = pack->price;
    fe::Log::Write("購買" + std::string(kLogWords[static_cast<std::size_t>(item - 1)]) +
                   std::to_string(pack->count) + "個," + std::to_string(price) + " point");
    if (txt_product_content) txt_product_content->text = std::string(pack->confirmation);
    if (txt_price) txt_price->text = std::to_string(price);
    // These two outlive the call: the confirm button carries no pack of its own and buys whatever
    // was remembered here last.
    comfirm_shop_item_no = pack->shopItemNo;
    comfirm_item_no = item;
    if (img_product_icon) img_product_icon->sprite = product_icon_sprites[static_cast<std::size_t>(item - 1)];
    // Coins equal to the price are enough. With 40 coins and a price of 50 the coin shop opens
    // instead, and the tool page stays up behind it because nothing has been hidden yet.
    if (coins < price) {
        fe::Log::Write("Point不足,目前金額：" + std::to_string(coins));
        if (PointShop* shop = _LinkManager ? _LinkManager->PointShop.get() : nullptr) shop->Open(false);
        return;
    }
    SetShown(basicInfo, false);
    // Must come before the confirmation page is shown, since HidePanels hides that page too.
    HidePanels();
    SetShown(comfirmation_page, true);
}

void ItemShopInGame::Btn_ComfirmPageBuyItem() {
    // One purchase at a time: a second tap while the first is out buys nothing more.
    if (requesting_) return;
    // Stock and coins are read at the tap, so the server gets the values from before the purchase.
    StartCoroutine(PHP_BuyItem(std::to_string(store_.GetUserID()), store_.GetUserUUID(), comfirm_shop_item_no,
                               store_.GetItemQuantity(comfirm_item_no), store_.GetPoint()),
                   "PHP_BuyItem");
}

// The strings are taken by value because the coroutine goes on after its caller has returned, and
// references to the caller's temporaries would dangle.
fe::Routine ItemShopInGame::PHP_BuyItem(std::string id, std::string uuid, int shop_item_no, int sum,
                                        int money) {
    requesting_ = true;
    LockButtons(true);
    fe::WebForm form;
    form.AddField("id", id);
    form.AddField("uuid", uuid);
    form.AddField("shop_item_no", shop_item_no);
    form.AddField("sum", sum);
    form.AddField("money", money);
    // The digest is made from the same shop_item_no and sum that the form carries, so a change to
    // either value has to reach both places.
    form.AddField("value_key",
                  PHPServerController::ValueKey(protocol::DigestScript::BuyItem, {shop_item_no, sum}));
    const fe::Ref<ErrorMsg> popup = _LinkManager ? _LinkManager->ErrorMsg : fe::Ref<ErrorMsg>();
    // OK only gives the board its touch back; the page stays for the player to confirm again or cancel.
    const std::shared_ptr<ServerRequest> request = ServerRequest::Guarded(
        Common::URL_BUY_ITEM, form, RequestGuard::Retry(popup, *this, [] { SetBoardTouch(true); }));
    co_await fe::WaitDone(request);
    // Released before the result is judged, so that each early return below leaves the page usable
    // for another try.
    requesting_ = false;
    LockButtons(false);
    if (!request->Passed()) co_return;
    const std::optional<Bought> bought = ReadReply(request->text());
    if (!bought) {
        // The request itself passed but its reply cannot be used, so it is marked as failed here;
        // stock and coins have not been touched.
        request->Fail();
        co_return;
    }
    // The reply carries new totals, not amounts to add, so they replace the local values. The item
    // number is also the one from the reply, not comfirm_item_no.
    store_.SetItemQuantity(bought->item, bought->stock);
    store_.SetPoint(bought->coins);
    if (LevelManager* level = LevelManager::THIS().get()) level->Boosts_UI_Update();
    Disable();
}

std::optional<ItemShopInGame::Bought> ItemShopInGame::ReadReply(std::string_view reply) {
    const std::vector<std::string> data = SplitReply(reply, ",");
    if (data.size() != kReplyFields) {
        fe::Log::Write("(ERROR) server result = " + std::string(reply));
        return std::nullopt;
    }
    fe::Log::Write("data = " + data[0] + "," + data[1] + "," + data[2] + "," + data[3]);
    static constexpr std::array<std::string_view, 3> kNames{"item_no", "quantity", "point"};
    std::array<int, 3>                               values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The numbers start at the second field, hence i + 1: if the last three fields are 2, 5
        // and 70, the result is item 2 with a stock of 5 and 70 coins left.
        const std::optional<std::int32_t> value = ParseReplyInt(data[i + 1]);
        if (!value) {
            LogReplyNumberError(kNames[i], data[i + 1]);
            return std::nullopt;
        }
        values[i] = *value;
    }
    // Only items 1 to 4 exist, while a stock or coin total of 0 is valid. The test comes before
    // anything is stored, so one bad number drops the whole reply.
    if (values[0] < 1 || values[0] > 4 || values[1] < 0 || values[2] < 0) {
        fe::Log::Write("(ERROR) System.Exception e = the reply's item or count is out of range: " +
                       std::string(reply));
        return std::nullopt;
    }
    return Bought{values[0], values[1], values[2]};
}

// Cancelling closes the whole shop and does not lead back to the tool page.
void ItemShopInGame::Btn_ComfirmPageCancel() {
    Disable();
}

void ItemShopInGame::Btn_Disable() {
    Disable();
}

// ---- closing -------------------------------------------------------------------------------------------

void ItemShopInGame::Disable() {
    if (FriendBehaviour* figure = FlowServices::Current().chosenFigure()) figure->SetLayerUIParticle();
    SetShown(basicInfo, false);
    HidePanels();
    // Gives back the touch that EnableShop took away; a completed purchase, a cancel and
    // Btn_Disable all pass through here.
    SetBoardTouch(true);
}

// Leaves basicInfo alone, so callers switch it themselves: EnableShop turns it on, BuyItem and
// Disable turn it off.
void ItemShopInGame::HidePanels() {
    for (const fe::Ref<fe::GameObject>* page :
         {&stripped_shop_items, &package_shop_items, &king_shop_items, &truck_shop_items, &comfirmation_page})
        SetShown(*page, false);
}

// Cancel is locked along with buy, because a cancel during the request would close the page and
// free the board while the purchase is still out.
void ItemShopInGame::LockButtons(bool locked) {
    for (const fe::Ref<fe::Button>* button : {&btn_comfirm_buy, &btn_comfirm_cancel})
        if (*button) (*button)->SetInteractable(!locked);
}

}  // namespace game
