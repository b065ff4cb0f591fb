// The desktop attribution: log lines only.
#include "engine/platform/Attribution.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace fe {

// The key is a setting, not a secret, but it has no business in the log either.
void DesktopAttribution::Connect(std::string_view /*appKey*/) {
    Log::Write("attribution: connected");
}

void DesktopAttribution::TrackEvent(std::string_view name) {
    Log::Write(fmt::format("attribution: event {}", name));
}

void DesktopAttribution::TrackEvent(std::string_view name, std::string_view value) {
    Log::Write(fmt::format("attribution: event {} = {}", name, value));
}

void DesktopAttribution::UpdateConversionValue(int value) {
    Log::Write(fmt::format("attribution: conversion value {}", value));
}

void DesktopAttribution::TrackPurchase(const AttributionPurchase& purchase) {
    Log::Write(fmt::format("attribution: purchase {} x{} at {:.2f} {}", purchase.productId, purchase.quantity,
                           purchase.unitPrice, purchase.currencyCode));
}

}  // namespace fe
