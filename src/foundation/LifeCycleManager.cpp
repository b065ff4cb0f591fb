// The app's lifecycle and the install-attribution service.
#include "foundation/LifeCycleManager.h"

#include <fmt/format.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {

constexpr int kConversionValue = 1;

// The running game's manager, a slot of the App; it hears the App's scene loads for the manager.
struct LifeCycleSlot final : fe::FrameSystem {
    fe::Ref<LifeCycleManager> instance;

    // Loads are passed on only while the manager is active and enabled; before its Awake there is
    // no instance to tell.
    void OnSceneLoaded(fe::Scene& scene) override {
        if (instance && instance->isActiveAndEnabled()) instance->OnSceneLoaded(scene.name());
    }
};
LifeCycleSlot& Slot() {
    return fe::App::Current().Service<LifeCycleSlot>();
}

}  // namespace

// Gives null both outside an App and while no manager is registered, so callers have to check the
// result.
LifeCycleManager* LifeCycleManager::GetInstance() {
    return fe::App::HasCurrent() ? Slot().instance.get() : nullptr;
}

void LifeCycleManager::Awake() {
    // The manager that woke last takes the slot, replacing an earlier one.
    Slot().instance = *this;
    // The key is copied here, so the settings must be filled in before this runs; a later change
    // to them does not reach this manager.
    mAttributionApiKey = CommonSettings::Current().attributionKey;
}

void LifeCycleManager::OnDestroy() {
    // The App may already be gone at shutdown, so it is tested before the slot is reached. The
    // identity test matters when a second manager has taken the slot: destroying the first then
    // leaves the second registered.
    if (fe::App::HasCurrent() && Slot().instance.get() == this) Slot().instance.reset();
}

void LifeCycleManager::OnSceneLoaded(std::string_view sceneName) {
    fe::Log::Write(fmt::format("current scene => {}", sceneName));
}

void LifeCycleManager::OnApplicationPause(bool paused) {
    // Only the return from a pause connects, and every such return connects again with the same
    // key.
    if (!paused) ConnectAttribution();
}

void LifeCycleManager::ConnectAttribution() {
    fe::Platform::Attribution().Connect(mAttributionApiKey);
}

void LifeCycleManager::CompletedAndroidPurchase(std::string_view ProductId, std::string_view CurrencyCode,
                                                int Quantity, double UnitPrice, std::string_view Receipt,
                                                std::string_view Signature) {
    // The log line carries the product, currency, quantity and price; the receipt and signature
    // are left out of it.
    fe::Log::Write(
        fmt::format("CompletedAndroidPurchase({},{},{},{})", ProductId, CurrencyCode, Quantity, UnitPrice));
    // The views are copied into strings, so the purchase record does not depend on the caller's
    // buffers. The signature is filled in and the transaction identifier stays empty, the reverse
    // of the iOS form.
    fe::Platform::Attribution().TrackPurchase({.productId = std::string(ProductId),
                                               .currencyCode = std::string(CurrencyCode),
                                               .quantity = Quantity,
                                               .unitPrice = UnitPrice,
                                               .purchaseData = std::string(Receipt),
                                               .signature = std::string(Signature),
                                               .transactionId = {}});
}

void LifeCycleManager::CompletedIosPurchase(std::string_view ProductId, std::string_view CurrencyCode,
                                            int Quantity, double UnitPrice, std::string_view TransactionId,
                                            std::string_view Receipt) {
    fe::Log::Write(
        fmt::format("CompletedIosPurchase({},{},{},{})", ProductId, CurrencyCode, Quantity, UnitPrice));
    // The receipt travels in purchaseData, as on Android, but here the purchase is identified by
    // its transaction and no signature is given.
    fe::Platform::Attribution().TrackPurchase({.productId = std::string(ProductId),
                                               .currencyCode = std::string(CurrencyCode),
                                               .quantity = Quantity,
                                               .unitPrice = UnitPrice,
                                               .purchaseData = std::string(Receipt),
                                               .signature = {},
                                               .transactionId = std::string(TransactionId)});
}

void LifeCycleManager::SendAttributionEvent(std::string_view key, std::string_view value) {
    // An empty value selects the form without a value, so an event cannot be sent with a
    // deliberately empty one.
    if (value.empty())
        fe::Platform::Attribution().TrackEvent(key);
    else
        fe::Platform::Attribution().TrackEvent(key, value);
}

void LifeCycleManager::SetEventLog(std::string_view event_key) {
    // Relies on the empty value to send the bare event name.
    SendAttributionEvent(event_key, {});
}

void LifeCycleManager::UpdateAttributionConversionValue() {
    // The same constant is sent on every call; no progress or purchase amount enters into it.
    fe::Platform::Attribution().UpdateConversionValue(kConversionValue);
    fe::Log::Write("Send ConversionValue");
}

}  // namespace game
