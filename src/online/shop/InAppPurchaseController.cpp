// InAppPurchaseController: product registration, the purchase start, and the credit of every purchase the
// store reports before it is confirmed to the store.
#include "online/shop/InAppPurchaseController.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "board/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "foundation/LifeCycleManager.h"
#include "foundation/LinkManager.h"
#include "online/ErrorMsg.h"
#include "online/shop/BoughtMsg.h"
#include "online/shop/BuyContent.h"
#include "online/shop/PointShop.h"
#include "online/shop/ShopProducts.h"

namespace game {
namespace {

// A text member of a JSON object, or nothing.
std::optional<std::string> TextOf(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

nlohmann::json Parse(std::string_view text) {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace

void InAppPurchaseController::Start() {
    // A purchase an earlier run could not have credited is still pending in the store: initialising
    // brings it back now, without waiting for the coin shop to open.
    Initialize([] {});
}

void InAppPurchaseController::Initialize(std::function<void()> onError) {
    onError_ = std::move(onError);
    for (const ShopProduct& product : ShopProducts::kProducts)
        fe::Log::Write("purchase log " + std::string(product.constant) + ": " + std::string(product.id));
    const fe::Ref<InAppPurchaseController> self(*this);
    fe::StoreListener                      listener;
    listener.onInitialized = [self] {
        if (self) self->OnInitialized();
    };
    listener.onInitializeFailed = [self](fe::InitializationFailureReason reason) {
        if (self) self->OnInitializeFailed(reason);
    };
    listener.processPurchase = [self](const fe::StorePurchase& purchase) {
        // Without the controller nothing can credit it: the store keeps it for the next start.
        return self ? self->ProcessPurchase(purchase) : fe::PurchaseProcessingResult::Pending;
    };
    listener.onPurchaseFailed = [self](const fe::StoreProduct& product, fe::PurchaseFailureReason reason) {
        if (self) self->OnPurchaseFailed(product, reason);
    };
    fe::Platform::Store().Initialize(ShopProducts::ProductIds(), std::move(listener));
}

void InAppPurchaseController::PurchaseStart(std::string_view productId) {
    fe::Log::Write("IAP.PurchaseStart..001");
    if (mNowPurchase) return;
    mNowPurchase = true;
    fe::Log::Write("IAP.PurchaseStart..002");
    fe::IStore& store = fe::Platform::Store();
    if (!store.IsInitialized() || !store.FindProduct(productId)) {
        const fe::PurchaseStart why =
            store.IsInitialized() ? fe::PurchaseStart::UnknownProduct : fe::PurchaseStart::NotInitialized;
        fe::Log::Write("purchase log : " + std::string(fe::ToString(why)));
        mNowPurchase = false;
        return;
    }
    fe::Log::Write("IAP.PurchaseStart..003");
    if (_LinkManager && _LinkManager->PointShop) _LinkManager->PointShop->EnableBuyContentLoading();
    fe::Log::Write("IAP.PurchaseStart..004");
    const fe::PurchaseStart started = store.InitiatePurchase(productId);
    if (started != fe::PurchaseStart::Started) {
        fe::Log::Write("purchase log : " + std::string(fe::ToString(started)));
        mNowPurchase = false;
        HideLoading();
        return;
    }
    fe::Log::Write("IAP.PurchaseStart..005");
}

// ---- the store's reports ---------------------------------------------------------------------------------

void InAppPurchaseController::OnInitialized() {
    fe::Log::Write("purchase log OnInitialized ");
}

void InAppPurchaseController::OnInitializeFailed(fe::InitializationFailureReason reason) {
    fe::Log::Write("purchase log OnInitializedFailed : " + std::string(fe::ToString(reason)));
}

fe::PurchaseProcessingResult InAppPurchaseController::ProcessPurchase(const fe::StorePurchase& purchase) {
    fe::Log::Write("IAP.ProcessPurchase..001");
    mNowPurchase = false;
    // A purchase whose credit is already on its way (the store delivers pending ones again at every
    // initialisation) is left to that request.
    if (Crediting(purchase.transactionId)) return fe::PurchaseProcessingResult::Pending;
    fe::Log::Write("IAP.ProcessPurchase..002");
    const nlohmann::json receipt = Parse(purchase.receipt);
    if (!receipt.is_object()) {
        // Nothing can credit it; it stays with the store rather than being consumed unpaid-for.
        fe::Log::Write("(ERROR) purchase log : the receipt of " + purchase.product.id + " is not JSON");
        HideLoading();
        return fe::PurchaseProcessingResult::Pending;
    }
    fe::Log::Write("IAP.ProcessPurchase..003");
    Credit credit;
    credit.shopItemNo = ShopProducts::CreditOf(purchase.product.id);
    credit.transactionId = purchase.transactionId;
    credit.receipt = purchase.receipt;
    credit.product = purchase.product;
    const nlohmann::json payload = Parse(TextOf(receipt, "Payload").value_or(""));
    fe::Log::Write("IAP.ProcessPurchase..004");
    credit.purchaseData = TextOf(payload, "json").value_or("");
    credit.signature = TextOf(payload, "signature").value_or("");
    fe::Log::Write("IAP.ProcessPurchase..005");
    crediting_.insert(credit.transactionId);
    StartCoroutine(HTTP_BuyContent(std::move(credit)), "HTTP_BuyContent");
    fe::Log::Write("IAP.ProcessPurchase..006");
    return fe::PurchaseProcessingResult::Pending;
}

void InAppPurchaseController::OnPurchaseFailed(const fe::StoreProduct&   product,
                                               fe::PurchaseFailureReason reason) {
    fe::Log::Write("purchase log OnPurchaseFailed : " + product.id + " " + std::string(fe::ToString(reason)));
    mNowPurchase = false;
    HideLoading();
}

void InAppPurchaseController::RestorePurchase() {
    // A desktop store keeps its pending purchases itself; there is nothing to restore.
    fe::Log::Write("RestorePurchases FAIL. Not supported on this platform. Current = Linux");
}

// ---- the credit ------------------------------------------------------------------------------------------

void InAppPurchaseController::CreditPurchase(int shopItemNo) {
    Credit credit;
    credit.shopItemNo = shopItemNo;
    StartCoroutine(HTTP_BuyContent(std::move(credit)), "HTTP_BuyContent");
}

fe::Routine InAppPurchaseController::HTTP_BuyContent(Credit credit) {
    const fe::Ref<InAppPurchaseController> self(*this);
    const fe::Ref<ErrorMsg> popup = _LinkManager ? _LinkManager->ErrorMsg : fe::Ref<ErrorMsg>();
    // Every resend reads the stocks and support time afresh and carries the same receipt.
    RequestGuard                         guard = RequestGuard::Retry(popup, self, [self, credit] {
        self->StartCoroutine(self->HTTP_BuyContent(credit), "HTTP_BuyContent");
    });
    const std::shared_ptr<ServerRequest> request =
        BuyContent::Post(store_, credit.shopItemNo, credit.receipt, std::move(guard));
    co_await fe::WaitDone(request);
    if (!request->Passed()) co_return;
    const std::optional<ContentBalances> balances = BuyContent::ReadReply(request->text());
    if (!balances) {
        request->Fail();
        co_return;
    }
    BuyContent::Apply(store_, *balances);
    Credited(credit);
}

void InAppPurchaseController::Credited(const Credit& credit) {
    if (store_.GetSupportChanceVIPTime() >= 1 && _LinkManager && _LinkManager->SupportTimerCounter)
        _LinkManager->SupportTimerCounter->SetActive(true);
    if (LevelManager* level = LevelManager::THIS().get()) level->Boosts_UI_Update();
    switch (ShopProducts::Classify(credit.shopItemNo)) {
        case ShopProducts::Kind::WeeklySet:
            store_.SetWeeklyAvailableTimes(store_.GetWeeklyAvailableTimes() - 1);
            break;
        case ShopProducts::Kind::FirstBuy:
            store_.SetFirstBuyAvailable(false);
            break;
        case ShopProducts::Kind::CoinPack:
            break;
    }
    if (!credit.transactionId.empty()) {
        // Only now is the purchase done with: the store forgets it, and attribution hears of it once.
        fe::Platform::Store().ConfirmPendingPurchase(credit.transactionId);
        crediting_.erase(credit.transactionId);
        if (LifeCycleManager* life = LifeCycleManager::GetInstance())
            life->CompletedAndroidPurchase(credit.product.id, credit.product.currencyCode, 1,
                                           credit.product.price, credit.purchaseData, credit.signature);
    }
    HideLoading();
    if (_LinkManager && _LinkManager->BoughtMsg)
        _LinkManager->BoughtMsg->SetBoughtMsgContent(credit.shopItemNo);
}

void InAppPurchaseController::HideLoading() {
    if (_LinkManager && _LinkManager->PointShop) _LinkManager->PointShop->DisableBuyContentLoading();
}

}  // namespace game
