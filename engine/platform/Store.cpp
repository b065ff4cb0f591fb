// The store stand-ins: the shared purchase flow, the desktop store's default answers, the test fake.
#include "engine/platform/Store.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SecureRandom.h"

namespace fe {

// Simulates a store's purchase flow as a small state machine that Update advances. Initialize and
// InitiatePurchase only record a request; Update then settles initialisation, asks AutoAnswer
// about the waiting product and runs the queued reports, so listener callbacks run there. A
// purchase goes from waiting to a queued report and, if bought, into pending, where it stays until
// the listener returns Complete or it is confirmed. Derived stores supply the answers, receipt
// text and log lines through virtual hooks.
std::optional<StoreOutcome> ParseStoreOutcome(std::string_view text) {
    if (text == "ok") return StoreOutcome::Ok;
    if (text == "fail") return StoreOutcome::Fail;
    if (text == "cancel") return StoreOutcome::Cancel;
    return std::nullopt;
}

std::string_view ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "PurchasingUnavailable";
}

std::string_view ToString(PurchaseStart start) {
    switch (start) {
        case PurchaseStart::Started:
            return "started";
        case PurchaseStart::NotInitialized:
            return "the store is not initialised";
        case PurchaseStart::UnknownProduct:
            return "unknown product";
        case PurchaseStart::PurchaseInProgress:
            return "another purchase is in progress";
    }
    return "unknown product";
}

// ---- BasicStore ----

void BasicStore::Initialize(std::vector<std::string> productIds, StoreListener newListener) {
    // Only the product list is replaced: prices, pending purchases and a purchase in progress
    // carry over, and initialized keeps its old value until the next Update.
    products.clear();
    for (std::string& id : productIds) {
        // FindProduct searches what this loop has added so far, so {"a", "", "a"} registers one
        // product.
        if (id.empty() || FindProduct(id)) continue;
        StoreProduct product;
        product.id = std::move(id);
        // A price set before registration is applied here; without one the product keeps its
        // default price and currency.
        if (const auto it = prices.find(product.id); it != prices.end()) {
            product.price = it->second.first;
            product.currencyCode = it->second.second;
        }
        products.push_back(std::move(product));
    }
    listener = std::move(newListener);
    initRequested = true;
    Platform::JoinFrame();
}

std::optional<StoreProduct> BasicStore::FindProduct(std::string_view productId) const {
    for (const StoreProduct& product : products)
        if (product.id == productId) return product;
    return std::nullopt;
}

void BasicStore::SetPrice(std::string_view productId, double price, std::string_view currencyCode) {
    // Remembered even for an unregistered id, so a later Initialize can use it; the loop then
    // updates a product already listed. A waiting purchase is a separate copy and keeps its old
    // price.
    prices[std::string(productId)] = {price, std::string(currencyCode)};
    for (StoreProduct& product : products) {
        if (product.id != productId) continue;
        product.price = price;
        product.currencyCode = currencyCode;
    }
}

PurchaseStart BasicStore::InitiatePurchase(std::string_view productId) {
    // The order of the checks decides the answer: before initialisation even an unknown id gives
    // NotInitialized, and an unknown id during another purchase gives UnknownProduct.
    if (!initialized) return PurchaseStart::NotInitialized;
    const std::optional<StoreProduct> product = FindProduct(productId);
    if (!product) return PurchaseStart::UnknownProduct;
    // Tests inProgress, not waiting: an answered purchase still blocks the next one until its
    // report has run.
    if (inProgress) return PurchaseStart::PurchaseInProgress;
    inProgress = true;
    waiting = product;
    Note("purchase " + product->id);
    Platform::JoinFrame();
    return PurchaseStart::Started;
}

bool BasicStore::Choose(StoreOutcome outcome, std::optional<PurchaseFailureReason> reason) {
    if (!waiting) return false;
    const StoreProduct product = *waiting;
    // Empties the waiting slot, so a second Choose before another purchase starts returns false.
    Answer(product, StoreAnswer{outcome, reason});
    Platform::JoinFrame();
    return true;
}

void BasicStore::Answer(StoreProduct product, StoreAnswer answer) {
    waiting.reset();
    if (answer.outcome == StoreOutcome::Ok) {
        static int                 fallback = 0;
        std::optional<std::string> random = SecureRandomHex(16);
        // Without random text the ids run "local-1", "local-2" and so on; the static counter is
        // shared by all stores in the process, so two of them do not repeat an id.
        const std::string transaction = random ? std::move(*random) : "local-" + std::to_string(++fallback);
        StorePurchase     purchase{product, transaction, MakeReceipt(product, transaction)};
        Note(product.id + " bought");
        reports.push_back([this, purchase = std::move(purchase)] {
            // Cleared before the callback, so the listener can start the next purchase from inside
            // processPurchase.
            inProgress = false;
            Deliver(purchase);
        });
        return;
    }
    const PurchaseFailureReason reason =
        answer.reason.value_or(answer.outcome == StoreOutcome::Fail ? PurchaseFailureReason::PaymentDeclined
                                                                    : PurchaseFailureReason::UserCancelled);
    Note(product.id + " failed: " + std::string(ToString(reason)));
    reports.push_back([this, product, reason] {
        inProgress = false;
        // Called through a copy, because the callback may call Initialize, which replaces listener
        // while the function is still running.
        const auto cb = listener.onPurchaseFailed;
        if (cb) cb(product, reason);
    });
}

void BasicStore::Deliver(StorePurchase purchase) {
    // Pending until the listener says otherwise: a listener that is missing or throws nothing away.
    pending[purchase.transactionId] = purchase;
    const auto                     cb = listener.processPurchase;
    // Without a callback the purchase counts as Pending and is kept for a later delivery.
    const PurchaseProcessingResult result = cb ? cb(purchase) : PurchaseProcessingResult::Pending;
    // Erasing by key does nothing if the listener already confirmed this purchase during the
    // callback.
    if (result == PurchaseProcessingResult::Complete) pending.erase(purchase.transactionId);
}

std::vector<StorePurchase> BasicStore::PendingPurchases() const {
    std::vector<StorePurchase> all;
    // The map yields ids in text order, so "local-10" comes before "local-2".
    for (const auto& entry : pending) all.push_back(entry.second);
    return all;
}

void BasicStore::AddPending(StorePurchase purchase) {
    std::string transaction = purchase.transactionId;
    // An entry with the same transaction id is overwritten.
    pending[std::move(transaction)] = std::move(purchase);
}

void BasicStore::ConfirmPendingPurchase(std::string_view transactionId) {
    if (const auto it = pending.find(std::string(transactionId)); it != pending.end()) pending.erase(it);
}

void BasicStore::Update() {
    if (initRequested) {
        // Several Initialize calls before one Update end in a single initialisation, with the last
        // products and listener.
        initRequested = false;
        std::optional<InitializationFailureReason> failure = InitializeAnswer();
        // A failure given by InitializeAnswer wins over the empty-list check.
        if (!failure && products.empty()) failure = InitializationFailureReason::NoProductsAvailable;
        if (failure) {
            initialized = false;
            Note("initialisation failed: " + std::string(ToString(*failure)));
            reports.push_back([this, reason = *failure] {
                const auto cb = listener.onInitializeFailed;
                if (cb) cb(reason);
            });
        } else {
            initialized = true;
            // Queued ahead of the pending deliveries, so the listener hears onInitialized before
            // it gets old purchases.
            reports.push_back([this] {
                const auto cb = listener.onInitialized;
                if (cb) cb();
            });
            for (const auto& entry : pending) {
                // Captures only the id and looks it up again when run, since an earlier report,
                // such as onInitialized, may have confirmed the purchase. Deliver takes a copy, so
                // it can erase the entry it was given.
                reports.push_back([this, transaction = entry.first] {
                    const auto it = pending.find(transaction);
                    if (it != pending.end()) Deliver(it->second);
                });
            }
        }
    }
    if (waiting) {
        // Answered before the batch is taken, so the outcome is reported in this same Update. A
        // nullopt leaves the purchase waiting for Choose.
        if (const std::optional<StoreAnswer> answer = AutoAnswer()) Answer(*waiting, *answer);
    }
    // Moved out before running: a callback may queue new reports, which then wait for the next
    // Update instead of changing the vector being looped over.
    const std::vector<std::function<void()>> batch = std::move(reports);
    reports.clear();
    for (const auto& report : batch) report();
}

std::string BasicStore::MakeReceipt(const StoreProduct& product, const std::string& transactionId) {
    using nlohmann::json;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const json data = {{"orderId", transactionId}, {"packageName", "ferrumo"},
                       {"productId", product.id},  {"purchaseTime", now.count()},
                       {"purchaseState", 0},       {"purchaseToken", transactionId}};
    // Writes compact text. The replace handler substitutes invalid UTF-8, for instance in a
    // product id, where the default handler would throw.
    const auto dump = [](const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); };
    // Nothing signs a desktop purchase; the signature is present and empty.
    const json payload = {{"json", dump(data)}, {"signature", ""}};
    // Each layer is text inside the next: data is dumped into "json" and payload into "Payload",
    // so a reader must parse three times to reach the order.
    const json receipt = {
        {"Store", StoreName()}, {"TransactionID", transactionId}, {"Payload", dump(payload)}};
    return dump(receipt);
}

// ---- DesktopStore ----

std::optional<StoreAnswer> DesktopStore::AutoAnswer() {
    if (panelAttached) return std::nullopt;
    // With no reason given, Answer picks the one that fits the outcome.
    return StoreAnswer{defaultOutcome, std::nullopt};
}

void DesktopStore::Note(std::string_view line) {
    Log::Write("test store: " + std::string(line));
}

// ---- FakeStore ----

PurchaseStart FakeStore::InitiatePurchase(std::string_view productId) {
    const PurchaseStart start = BasicStore::InitiatePurchase(productId);
    // Refused attempts are not recorded.
    if (start == PurchaseStart::Started) started.emplace_back(productId);
    return start;
}

void FakeStore::ConfirmPendingPurchase(std::string_view transactionId) {
    // Recorded even when the id is unknown. A purchase consumed by returning Complete does not
    // appear here, as Deliver erases it directly.
    confirmed.emplace_back(transactionId);
    BasicStore::ConfirmPendingPurchase(transactionId);
}

void FakeStore::QueueAnswer(StoreOutcome outcome, std::optional<PurchaseFailureReason> reason) {
    answers.push_back(StoreAnswer{outcome, reason});
}

std::optional<StoreAnswer> FakeStore::AutoAnswer() {
    if (!answers.empty()) {
        // Update asks only while a purchase waits, so idle frames use up no answers. With Fail
        // queued and a default of Ok, the first purchase fails and the second succeeds.
        const StoreAnswer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    if (defaultAnswer) return StoreAnswer{*defaultAnswer, std::nullopt};
    return std::nullopt;
}

std::optional<InitializationFailureReason> FakeStore::InitializeAnswer() {
    // Counts initialisations handled by Update, not calls to Initialize.
    ++initializeCount;
    return initFailure;
}

std::string FakeStore::MakeReceipt(const StoreProduct& product, const std::string& transactionId) {
    if (!nextReceipt) return BasicStore::MakeReceipt(product, transactionId);
    std::string receipt = std::move(*nextReceipt);
    // A moved-from optional still holds a value, so without the reset the next purchase would get
    // a leftover string instead of the generated receipt.
    nextReceipt.reset();
    return receipt;
}

}  // namespace fe
