// The install-attribution stand-in: a connection on each start and resume, events, completed purchases.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fe {

struct AttributionPurchase {
    std::string productId;
    std::string currencyCode;
    int         quantity = 1;
    double      unitPrice = 0.0;
    std::string purchaseData;   // from the store receipt; never logged
    std::string signature;      // never logged
    std::string transactionId;  // empty: none (the Android report has none)
};

class IAttribution {
  public:
    virtual ~IAttribution() = default;
    virtual void Connect(std::string_view appKey) = 0;
    virtual void TrackEvent(std::string_view name) = 0;
    virtual void TrackEvent(std::string_view name, std::string_view value) = 0;
    virtual void UpdateConversionValue(int value) = 0;
    virtual void TrackPurchase(const AttributionPurchase& purchase) = 0;
};

// Logs what it is told: the product, quantity, price and currency of a purchase, never its receipt.
class DesktopAttribution final : public IAttribution {
  public:
    void Connect(std::string_view appKey) override;
    void TrackEvent(std::string_view name) override;
    void TrackEvent(std::string_view name, std::string_view value) override;
    void UpdateConversionValue(int value) override;
    void TrackPurchase(const AttributionPurchase& purchase) override;
};

class FakeAttribution final : public IAttribution {
  public:
    void Connect(std::string_view appKey) override { connections.emplace_back(appKey); }
    void TrackEvent(std::string_view name) override {
        events.emplace_back(name);
        eventValues.emplace_back();
    }
    void TrackEvent(std::string_view name, std::string_view value) override {
        events.emplace_back(name);
        eventValues.emplace_back(value);
    }
    void UpdateConversionValue(int value) override { conversionValues.push_back(value); }
    void TrackPurchase(const AttributionPurchase& purchase) override { purchases.push_back(purchase); }

    std::vector<std::string>         connections;
    std::vector<std::string>         events;
    std::vector<std::string>         eventValues;  // beside events; empty for an event sent by name only
    std::vector<int>                 conversionValues;
    std::vector<AttributionPurchase> purchases;
};

}  // namespace fe
