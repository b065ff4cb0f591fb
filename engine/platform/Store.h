// The store-purchase stand-in: consumable products bought by identifier, reports through a listener.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fe {

// The --store setting: how the desktop store answers a purchase while no test panel answers it.
enum class StoreOutcome { Ok = 0, Fail = 1, Cancel = 2 };
std::optional<StoreOutcome> ParseStoreOutcome(std::string_view text);  // "ok", "fail", "cancel"

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
std::string_view ToString(PurchaseFailureReason reason);

enum class InitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};
std::string_view ToString(InitializationFailureReason reason);

// What the listener answers for a delivered purchase: Complete consumes it; Pending keeps it in the store
// until ConfirmPendingPurchase, and it is delivered again after every later Initialize.
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

// An answer to a waiting purchase; a failure without a reason is PaymentDeclined (Fail) or UserCancelled
// (Cancel).
struct StoreAnswer {
    StoreOutcome                         outcome = StoreOutcome::Ok;
    std::optional<PurchaseFailureReason> reason;
};

// The synchronous answer of InitiatePurchase; anything but Started means no purchase and no report.
enum class PurchaseStart { Started = 0, NotInitialized = 1, UnknownProduct = 2, PurchaseInProgress = 3 };
std::string_view ToString(PurchaseStart start);

struct StoreProduct {
    std::string id;
    double      price = 0.0;  // localised price as a number
    std::string currencyCode = "JPY";
};

struct StorePurchase {
    StoreProduct product;
    std::string  transactionId;
    // JSON text {"Store", "TransactionID", "Payload"}; Payload is itself JSON text {"json", "signature"}.
    std::string receipt;
};

// Every report arrives on the main thread inside IStore::Update (the frame's start), never inside the call
// that caused it.
struct StoreListener {
    std::function<void()>                                           onInitialized;
    std::function<void(InitializationFailureReason)>                onInitializeFailed;
    std::function<PurchaseProcessingResult(const StorePurchase&)>   processPurchase;
    std::function<void(const StoreProduct&, PurchaseFailureReason)> onPurchaseFailed;
};

class IStore {
  public:
    virtual ~IStore() = default;

    // Registers the products (replacing earlier ones) and initialises again; a later Update reports
    // onInitialized, then delivers every purchase still pending, or reports onInitializeFailed.
    virtual void Initialize(std::vector<std::string> productIds, StoreListener listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::optional<StoreProduct>      FindProduct(std::string_view productId) const = 0;
    virtual const std::vector<StoreProduct>& Products() const = 0;
    // One purchase at a time; its outcome comes through processPurchase or onPurchaseFailed.
    virtual PurchaseStart InitiatePurchase(std::string_view productId) = 0;
    virtual void          ConfirmPendingPurchase(std::string_view transactionId) = 0;
    virtual std::size_t   PendingPurchaseCount() const = 0;
    virtual void          Update() = 0;
};

// The shared working of the desktop store and the fake: products, one purchase waiting for its answer,
// reports queued for the next Update, pending transactions kept until confirmed.
class BasicStore : public IStore {
  public:
    void Initialize(std::vector<std::string> productIds, StoreListener listener) override;
    bool IsInitialized() const override { return initialized; }
    std::optional<StoreProduct>      FindProduct(std::string_view productId) const override;
    const std::vector<StoreProduct>& Products() const override { return products; }
    PurchaseStart                    InitiatePurchase(std::string_view productId) override;
    void                             ConfirmPendingPurchase(std::string_view transactionId) override;
    std::size_t                      PendingPurchaseCount() const override { return pending.size(); }
    void                             Update() override;

    // The price a product reports once registered (default 0 JPY).
    void SetPrice(std::string_view productId, double price, std::string_view currencyCode);

    // The purchases delivered and not yet confirmed, oldest transaction id first.
    std::vector<StorePurchase> PendingPurchases() const;

    // The purchase that waits for an answer (a panel shows it), if any.
    const std::optional<StoreProduct>& PendingRequest() const { return waiting; }
    // Answers the waiting purchase; its report follows on the next Update. False when none waits.
    bool Choose(StoreOutcome outcome, std::optional<PurchaseFailureReason> reason = std::nullopt);

  protected:
    void AddPending(StorePurchase purchase);
    // The answer to give a waiting purchase at the next Update; nullopt holds it for Choose.
    virtual std::optional<StoreAnswer>                 AutoAnswer() = 0;
    virtual std::optional<InitializationFailureReason> InitializeAnswer() { return std::nullopt; }
    virtual std::string      MakeReceipt(const StoreProduct& product, const std::string& transactionId);
    virtual std::string_view StoreName() const = 0;
    virtual void             Note(std::string_view /*line*/) {}

  private:
    void Answer(StoreProduct product, StoreAnswer answer);  // copies: the waiting slot is cleared first
    void Deliver(StorePurchase purchase);

    std::vector<StoreProduct>                             products;
    std::map<std::string, std::pair<double, std::string>> prices;
    StoreListener                                         listener;
    bool                                                  initialized = false;
    bool                                                  initRequested = false;
    bool                                                  inProgress = false;
    std::optional<StoreProduct>                           waiting;
    std::vector<std::function<void()>>                    reports;
    std::map<std::string, StorePurchase>                  pending;  // by transaction id
};

// The desktop store: answers every purchase with the --store default, or, once a test panel is attached,
// holds it until the panel calls Choose. Logs each purchase's start and outcome, never its receipt.
class DesktopStore final : public BasicStore {
  public:
    explicit DesktopStore(StoreOutcome defaultOutcome = StoreOutcome::Ok) : defaultOutcome(defaultOutcome) {}

    void         SetPanelAttached(bool attached) { panelAttached = attached; }
    bool         PanelAttached() const { return panelAttached; }
    StoreOutcome DefaultOutcome() const { return defaultOutcome; }

  protected:
    std::optional<StoreAnswer> AutoAnswer() override;
    std::string_view           StoreName() const override { return "DesktopTestStore"; }
    void                       Note(std::string_view line) override;

  private:
    StoreOutcome defaultOutcome;
    bool         panelAttached = false;
};

// The scriptable store for tests: answers from a queue, then with a default (or holds for Choose), can
// fail initialisation, can hand out a given receipt text, and records what was asked of it.
class FakeStore final : public BasicStore {
  public:
    PurchaseStart InitiatePurchase(std::string_view productId) override;
    void          ConfirmPendingPurchase(std::string_view transactionId) override;

    void QueueAnswer(StoreOutcome outcome, std::optional<PurchaseFailureReason> reason = std::nullopt);
    // nullopt: purchases wait for Choose.
    void SetDefaultAnswer(std::optional<StoreOutcome> outcome) { defaultAnswer = outcome; }
    void FailInitialization(std::optional<InitializationFailureReason> reason) { initFailure = reason; }
    // The receipt text of the next completed purchase, as given (it need not be JSON).
    void SetNextReceipt(std::string receipt) { nextReceipt = std::move(receipt); }
    // A purchase a store kept from an earlier run of the game: delivered at the next initialisation.
    void KeepPending(StorePurchase purchase) { AddPending(std::move(purchase)); }

    std::vector<std::string> started;  // product ids, in order
    std::vector<std::string> confirmed;
    int                      initializeCount = 0;

  protected:
    std::optional<StoreAnswer>                 AutoAnswer() override;
    std::optional<InitializationFailureReason> InitializeAnswer() override;
    std::string      MakeReceipt(const StoreProduct& product, const std::string& transactionId) override;
    std::string_view StoreName() const override { return "FakeStore"; }

  private:
    std::vector<StoreAnswer>                   answers;  // front first
    std::optional<StoreOutcome>                defaultAnswer = StoreOutcome::Ok;
    std::optional<InitializationFailureReason> initFailure;
    std::optional<std::string>                 nextReceipt;
};

}  // namespace fe
