// Reading the server's plain-text replies: cutting them into fields and reading their numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Cuts text at every occurrence of separator (",", "::", ";"). Empty pieces are dropped unless keepEmpty,
// so "a,,b" gives two fields and a trailing separator adds nothing; an empty text gives no field.
std::vector<std::string> SplitReply(std::string_view text, std::string_view separator,
                                    bool keepEmpty = false);

// A field read as a decimal 32-bit integer: an optional "-" then digits, nothing else (no blank, no "+").
std::optional<std::int32_t> ParseReplyInt(std::string_view field);

// The line a sender writes when a field it reads as a number is none: "(ERROR) System.Exception e = "
// followed by what was wrong. Such a reply counts as a failed request.
void LogReplyNumberError(std::string_view what, std::string_view field);

}  // namespace game
