// The localisation table and keys the game looks texts up by.
#pragma once

#include <array>
#include <string_view>

namespace game::localization {

// Every lookup names this table; names are exact, so "common" finds nothing.
inline constexpr std::string_view kCommonTable = "Common";

// The mail box.
inline constexpr std::string_view kMailAccepted = "17";  // a taken gift's row mark
inline constexpr std::string_view kMailGiftUnit = "18";  // after the amount and an ideographic space
inline constexpr std::string_view kMailNone = "19";      // the notice of an empty mail box

// The messages of a store purchase that failed.
inline constexpr std::string_view kRestoreFailed = "162";
inline constexpr std::string_view kPurchaseFailed = "163";
inline constexpr std::string_view kPurchaseCancelled = "168";
inline constexpr std::string_view kPaymentDeclined = "169";
inline constexpr std::string_view kErrorCode = "170";  // followed by the code, such as "(101)"

// Every key the game asks kCommonTable for.
inline constexpr std::array kCommonKeys = {kMailAccepted,    kMailGiftUnit,   kMailNone,
                                           kRestoreFailed,   kPurchaseFailed, kPurchaseCancelled,
                                           kPaymentDeclined, kErrorCode};

}  // namespace game::localization
