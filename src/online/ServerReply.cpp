// Splitting replies and reading their numbers strictly.
#include "online/ServerReply.h"

#include <charconv>

#include "engine/core/Log.h"

namespace game {

// Cuts reply text into owned strings and reads a single field as a number, refusing a field that
// is not a number from end to end. The functions share no state.
std::vector<std::string> SplitReply(std::string_view text, std::string_view separator, bool keepEmpty) {
    std::vector<std::string> pieces;
    // An empty separator would be found at start again and again without moving on, and the loop
    // below would not end.
    if (separator.empty()) {
        if (keepEmpty || !text.empty()) pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t      at = text.find(separator, start);
        const std::string_view piece =
            text.substr(start, at == std::string_view::npos ? text.npos : at - start);
        if (keepEmpty || !piece.empty()) pieces.emplace_back(piece);
        if (at == std::string_view::npos) return pieces;
        start = at + separator.size();
    }
}

std::optional<std::int32_t> ParseReplyInt(std::string_view field) {
    if (field.empty() || field.front() == '+') return std::nullopt;
    std::int32_t value = 0;
    const char*  end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // Both tests are needed: "12a" parses as 12 but stops before the end, while "3000000000" is
    // read to the end and is out of range for 32 bits.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

void LogReplyNumberError(std::string_view what, std::string_view field) {
    fe::Log::Write("(ERROR) System.Exception e = " + std::string(what) + " is not a number: \"" +
                   std::string(field) + "\"");
}

}  // namespace game
