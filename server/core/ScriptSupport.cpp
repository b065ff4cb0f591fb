// Shared pieces of the script handlers.
#include "core/ScriptSupport.h"

#include <array>
#include <charconv>

#include "online/protocol/ServerDate.h"

namespace gameserver {
namespace {

// Decodes one UTF-8 sequence at text[at]; returns its length, 0 when invalid.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& point) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t         length = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        point = (point << 6) | (next & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kShortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

bool IsControl(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029;
}

// The characters a name may not hold, as the game refuses them, and their full-width forms (the game's
// comparison ignores the width), plus the ideographic space.
constexpr std::array<char32_t, 24> kRefusedInNames = {
    U'%',      U';',      U':',      U'\'',     U'\u2019', U'"',      U'\u201D', U'?',
    U'&',      U'!',      U',',      U'\u3001', U' ',      U'\uFF05', U'\uFF1B', U'\uFF1A',
    U'\uFF07', U'\uFF02', U'\uFF1F', U'\uFF06', U'\uFF01', U'\uFF0C', U'\u3000', U'\uFF64',
};

bool IsBlank(char32_t point) {
    return point == U' ' || point == U'\t' || point == U'\u00A0' || point == U'\u3000' ||
           (point >= U'\u2000' && point <= U'\u200B') || point == U'\u202F' || point == U'\u205F' ||
           point == U'\uFEFF';
}

// Walks the text as code points; false for invalid UTF-8 or a point the test refuses. units: UTF-16 length.
template <typename Test>
bool EachPoint(std::string_view text, int& units, Test refuse) {
    units = 0;
    for (std::size_t at = 0; at < text.size();) {
        char32_t          point = 0;
        const std::size_t length = DecodeUtf8(text, at, point);
        if (length == 0 || IsControl(point) || refuse(point)) return false;
        units += point >= 0x10000 ? 2 : 1;
        at += length;
    }
    return true;
}

}  // namespace

std::string Num(std::int64_t value) {
    return std::to_string(value);
}

std::string Join(std::initializer_list<std::string> fields) {
    std::string text;
    for (const std::string& field : fields) {
        if (!text.empty()) text += ',';
        text += field;
    }
    return text;
}

std::string SettingText(Database& db, std::string_view key) {
    Statement row(db, "SELECT value FROM settings WHERE key = ?");
    row.BindAll(key);
    return row.Step() ? row.Text(0) : std::string();
}

std::int64_t Setting(Database& db, std::string_view key) {
    const std::string text = SettingText(db, key);
    std::int64_t      value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string DateText(std::int64_t time) {
    return protocol::FormatServerDate(protocol::ServerTime(std::chrono::seconds(time)));
}

std::string DailyFlag(const Account& account, std::int64_t now) {
    return account.dailyTakenDay == DayOf(now) ? "has" : "hasNOT";
}

bool DigestMatches(const ScriptContext& context, protocol::DigestScript script,
                   std::initializer_list<std::int32_t> inputs, std::string_view valueKey) {
    return protocol::ConstantTimeEquals(context.keys.ValueKey(script, inputs), valueKey);
}

std::optional<LastGrant> LoadLastGrant(Database& db, const Account& account, protocol::Script script) {
    Statement row(db, "SELECT fingerprint, reply, at FROM last_grants WHERE account_id = ? AND script = ?");
    row.BindAll(account.id, protocol::ScriptFile(script));
    if (!row.Step()) return std::nullopt;
    return LastGrant{row.Text(0), row.Text(1), row.Int(2)};
}

void RecordGrant(Database& db, const Account& account, protocol::Script script, std::string_view fingerprint,
                 std::string_view reply, std::int64_t now) {
    Statement(db,
              "INSERT OR REPLACE INTO last_grants (account_id, script, fingerprint, reply, at) VALUES (?, ?, "
              "?, ?, ?)")
        .BindAll(account.id, protocol::ScriptFile(script), fingerprint, reply, now)
        .Run();
}

bool ValidOwnerName(std::string_view name, int maxUnits) {
    int        units = 0;
    bool       allBlank = true;
    const bool readable = EachPoint(name, units, [&allBlank](char32_t point) {
        if (!IsBlank(point)) allBlank = false;
        for (const char32_t refused : kRefusedInNames)
            if (point == refused) return true;
        return false;
    });
    return readable && units >= 1 && units <= maxUnits && !allBlank;
}

bool ValidPassword(std::string_view password) {
    int units = 0;
    return EachPoint(password, units, IsBlank) && units >= 8 && units <= 16;
}

bool ValidIdentifier(std::string_view text, std::size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool ValidFreeText(std::string_view text, std::size_t maxBytes) {
    int units = 0;
    return !text.empty() && text.size() <= maxBytes && EachPoint(text, units, [](char32_t) { return false; });
}

bool ValidRandomLetters(std::string_view text, std::size_t count) {
    if (text.size() != count) return false;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

}  // namespace gameserver
