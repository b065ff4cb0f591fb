// The request digest: 32-bit wrapping arithmetic over a request's values, then SHA-256 of its decimal text.
#include "online/protocol/RequestDigest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>

namespace protocol {
namespace {

// settingName is the name Set() matches in a config line. inputCount is how many multipliers the
// script takes, so Set() expects one number more than that, for the addend.
struct ScriptKeys {
    std::string_view settingName;
    std::size_t      inputCount;
};

// Indexed by DigestScript.
constexpr std::array<ScriptKeys, kDigestScriptCount> kScripts{{
    {"digest_score_upload", 2},
    {"digest_set_all_item", 4},
    {"digest_buy_item", 2},
    {"digest_buy_life", 1},
    {"digest_mail_item", 2},
}};

// The same index reaches into both kScripts and formulas, so the enumerator values and the order
// of the rows in kScripts have to stay in step.
std::size_t Index(DigestScript script) {
    return static_cast<std::size_t>(script);
}

// Reads the unsigned sum back as a signed number with the same bits: 4294967295 becomes -1.
std::int32_t Wrap(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}

// Succeeds only when the whole text is one number. std::from_chars takes neither leading blanks
// nor a plus sign, the end check refuses "12x", and 2147483648 fails as out of range.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    std::int32_t value = 0;
    const char*  end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// Each list needs as many multipliers as the script's inputCount. Nothing checks that here: a
// shorter list would make Value() drop inputs silently.
DigestKeys DigestKeys::Defaults() {
    DigestKeys keys;
    keys.formulas[Index(DigestScript::ScoreUpload)] = {{7919, 104729}, 20160329};
    keys.formulas[Index(DigestScript::SetAllItem)] = {{131, 1031, 7717, 30011}, 19890311};
    keys.formulas[Index(DigestScript::BuyItem)] = {{65537, 9973}, 31415926};
    keys.formulas[Index(DigestScript::BuyLife)] = {{48271}, 27182818};
    keys.formulas[Index(DigestScript::MailItem)] = {{16807, 2147}, 14142135};
    return keys;
}

const DigestFormula& DigestKeys::Formula(DigestScript script) const {
    return formulas[Index(script)];
}

std::int32_t DigestKeys::Value(DigestScript script, std::initializer_list<std::int32_t> inputs) const {
    const DigestFormula& formula = Formula(script);
    // The sum runs in unsigned arithmetic because signed overflow is undefined in C++, while
    // unsigned wraps. With the BuyLife defaults and 100000 coins, 27182818 + 100000 * 48271 is
    // 4854282818, which wraps to 559315522.
    std::uint32_t        sum = static_cast<std::uint32_t>(formula.addend);
    std::size_t          i = 0;
    for (const std::int32_t input : inputs) {
        // Keeps the index inside the multipliers. With an empty list, as in a DigestKeys not made
        // by Defaults(), the result is the addend alone.
        if (i >= formula.multipliers.size()) break;
        sum += static_cast<std::uint32_t>(input) * static_cast<std::uint32_t>(formula.multipliers[i]);
        ++i;
    }
    return Wrap(sum);
}

std::string DigestKeys::ValueKey(DigestScript script, std::initializer_list<std::int32_t> inputs) const {
    // The hash covers the signed decimal text, so a wrapped negative sum includes its minus sign.
    // Both sides must write the number the same way.
    return CreateSha256(std::to_string(Value(script, inputs)));
}

std::string_view DigestKeys::SettingName(DigestScript script) {
    return kScripts[Index(script)].settingName;
}

// Everything is parsed into a local list, and formulas is written only after the last check, so a
// refused line leaves the earlier constants in force. error is set only on refusal.
bool DigestKeys::Set(std::string_view settingName, std::string_view value, std::string& error) {
    for (std::size_t s = 0; s < kScripts.size(); ++s) {
        if (kScripts[s].settingName != settingName) continue;
        std::vector<std::int32_t> numbers;
        std::size_t               start = 0;
        // The comparison includes the end position so that an empty value or a trailing comma
        // yields one last empty piece, which ParseInt32 refuses. "1,2," therefore fails instead of
        // passing as two numbers.
        while (start <= value.size()) {
            const std::size_t comma = std::min(value.find(',', start), value.size());
            std::string_view  piece = value.substr(start, comma - start);
            while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
            while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
            const std::optional<std::int32_t> number = ParseInt32(piece);
            if (!number) {
                error = std::string(settingName) + ": \"" + std::string(piece) + "\" is not a 32-bit integer";
                return false;
            }
            numbers.push_back(*number);
            start = comma + 1;
        }
        // For digest_buy_life, "5,7" passes as multiplier 5 and addend 7, while "5" or "5,7,9" is
        // refused.
        if (numbers.size() != kScripts[s].inputCount + 1) {
            error = std::string(settingName) + ": expected " + std::to_string(kScripts[s].inputCount + 1) +
                    " numbers (the multipliers, then the addend)";
            return false;
        }
        const std::int32_t addend = numbers.back();
        numbers.pop_back();
        formulas[s] = {std::move(numbers), addend};
        return true;
    }
    error = "unknown digest setting \"" + std::string(settingName) + "\"";
    return false;
}

// Writes the form that Set() reads, so the text can be fed back unchanged: multipliers 5 and 6
// with addend 7 give "5,6,7".
std::string DigestKeys::SettingValue(DigestScript script) const {
    const DigestFormula& formula = Formula(script);
    std::string          text;
    for (const std::int32_t m : formula.multipliers) text += std::to_string(m) + ",";
    return text + std::to_string(formula.addend);
}

std::string CreateSha256(std::string_view key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int  length = 0;
    EVP_Digest(key.data(), key.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string           text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte comes first and leading zeros stay, so byte 10 gives "0a" and
        // the 32 bytes give 64 digits.
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0F];
    }
    return text;
}

// Differing bits are gathered in diff and judged after the loop. Returning at the first mismatch
// would let the running time show how many leading characters agree.
bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
    return diff == 0;
}

}  // namespace protocol
