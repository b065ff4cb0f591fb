// The app's lifecycle and the install-attribution service: the scene loaded, each return to the
// foreground (which connects the service again), and completed store purchases and custom events.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "foundation/Common.h"

namespace game {

class LifeCycleManager final : public fe::Behaviour {
  public:
    // The last lifecycle manager made in the running game, or none (the game's mInstance).
    static LifeCycleManager* GetInstance();

    // The attribution key: the setting "attribution_key", read when the manager wakes.
    std::string mAttributionApiKey{Common::kDefaultAttributionKey};

    void ConnectAttribution();
    // A completed store purchase, reported without a transaction id. Receipt and signature are passed on,
    // never logged.
    void CompletedAndroidPurchase(std::string_view ProductId, std::string_view CurrencyCode, int Quantity,
                                  double UnitPrice, std::string_view Receipt, std::string_view Signature);
    void CompletedIosPurchase(std::string_view ProductId, std::string_view CurrencyCode, int Quantity,
                              double UnitPrice, std::string_view TransactionId, std::string_view Receipt);
    // A custom event, with its value when the value is not empty.
    void SendAttributionEvent(std::string_view key, std::string_view value);
    void SetEventLog(std::string_view event_key);
    void UpdateAttributionConversionValue();

    void Awake() override;
    void OnDestroy() override;
    // Coming back to the foreground connects the attribution service; going to the background does not.
    void OnApplicationPause(bool paused) override;
    // After every scene load (the one that built this manager included): "current scene => " + its name.
    void OnSceneLoaded(std::string_view sceneName);
};

}  // namespace game
