// InAppPurchaseController: the store listener of the game scene — registers the coin shop's products,
// starts one store purchase at a time, and has every bought product credited by the game server before
// the store is told the purchase is done.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Store.h"
#include "engine/routine/Routine.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class LinkManager;

// The behaviour sits on its own object ("InAppPurchaseController"), which stays active, so a credit
// request runs to its end whatever page is open. A purchase the store reports stays pending in the store
// until buy_content.php has credited it; one the game quit before crediting comes back from the store at
// the next start (this controller initialises the store when it starts) and is credited then. The server
// credits each receipt once, so sending one again never credits it twice.
class InAppPurchaseController : public fe::Behaviour {
  public:
    // ---- scene references --------------------------------------------------------------------------
    fe::Ref<LinkManager> _LinkManager;

    bool mNowPurchase = false;  // a store purchase is in progress

    void Start() override;

    // Registers the products and initialises the store again; the handler is kept and never called.
    void Initialize(std::function<void()> onError);
    void PurchaseStart(std::string_view productId);
    // Sends buy_content.php for a set the server sells at once, without the store.
    void CreditPurchase(int shopItemNo);
    void RestorePurchase();

    // ---- the store's reports -----------------------------------------------------------------------
    void                         OnInitialized();
    void                         OnInitializeFailed(fe::InitializationFailureReason reason);
    fe::PurchaseProcessingResult ProcessPurchase(const fe::StorePurchase& purchase);
    void OnPurchaseFailed(const fe::StoreProduct& product, fe::PurchaseFailureReason reason);

    bool Crediting(std::string_view transactionId) const {
        return crediting_.contains(std::string(transactionId));
    }

  private:
    struct Credit {
        int              shopItemNo = 0;
        std::string      transactionId;  // empty: no store purchase
        std::string      receipt;
        fe::StoreProduct product;
        std::string      purchaseData;  // the receipt payload's "json" and "signature", for attribution
        std::string      signature;
    };

    fe::Routine HTTP_BuyContent(Credit credit);
    void        Credited(const Credit& credit);
    void        HideLoading();

    DataStorageManager    store_;
    std::function<void()> onError_;
    std::set<std::string> crediting_;  // transactions whose credit is out or waits for the popup's resend
};

}  // namespace game
