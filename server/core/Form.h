// A request's form as the game sends it: url-encoded fields whose names and order each script fixes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gameserver {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Splits an application/x-www-form-urlencoded body into decoded fields, in order ("+" is a blank). An
// empty body is an empty form; a broken "%" escape or a field without "=" makes the whole body unreadable.
std::optional<FormFields> DecodeForm(std::string_view body);

// A decimal 32-bit integer exactly as the game writes one: digits with an optional leading "-", nothing
// else (no blank, no "+", no leading zero but "0" itself).
std::optional<std::int32_t> ParseInt(std::string_view text);

// Read access to a form whose field names matched a script's list.
class Form {
  public:
    explicit Form(FormFields fields) : fields(std::move(fields)) {}

    // The named field's text; empty when absent (never for a checked form).
    std::string_view            Text(std::string_view name) const;
    std::optional<std::int32_t> Int(std::string_view name) const { return ParseInt(Text(name)); }

  private:
    FormFields fields;
};

}  // namespace gameserver
