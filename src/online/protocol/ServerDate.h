// The date and time texts of the server's replies: "YYYY-MM-DD HH:MM:SS" in UTC.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace protocol {

using ServerTime = std::chrono::sys_seconds;

// Whole seconds; years 1970 to 9999.
std::string FormatServerDate(ServerTime time);

// Reads exactly the format above (two-digit fields, one blank between date and time) and refuses
// anything else: other separators, a day that the month lacks, a field out of range, trailing text.
std::optional<ServerTime> ParseServerDate(std::string_view text);

}  // namespace protocol
