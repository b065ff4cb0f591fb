// The request digest `value_key`: one agreed formula per script, shared by the game and its server.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

// The requests that carry a digest, and the values each builds it from, in this order:
//   ScoreUpload  score, stage number
//   SetAllItem   stocks of items 1 to 4
//   BuyItem      shop item number, the item's stock
//   BuyLife      coins held
//   MailItem     the gift mail's server item number, its item number
enum class DigestScript { ScoreUpload = 0, SetAllItem = 1, BuyItem = 2, BuyLife = 3, MailItem = 4 };
inline constexpr int kDigestScriptCount = 5;

// One script's constants: a multiplier per input and one addend. The integer is
// addend + input[0] * multipliers[0] + input[1] * multipliers[1] + ... in 32-bit signed arithmetic that
// wraps around.
struct DigestFormula {
    std::vector<std::int32_t> multipliers;
    std::int32_t              addend = 0;
};

// The constants of every script. They are built-in keys and so settings: Defaults() holds the values the
// game and the server agree on out of the box; a config line may replace one script's constants.
class DigestKeys {
  public:
    static DigestKeys Defaults();

    const DigestFormula& Formula(DigestScript script) const;

    // The integer of a request, before hashing. Inputs beyond the script's multipliers are ignored and
    // missing ones count as 0, but callers pass exactly the listed values.
    std::int32_t Value(DigestScript script, std::initializer_list<std::int32_t> inputs) const;
    // The `value_key` text: lower-case hexadecimal SHA-256 of the integer's decimal text.
    std::string ValueKey(DigestScript script, std::initializer_list<std::int32_t> inputs) const;

    // The setting names, one per script ("digest_score_upload", ...), and their value text: the
    // multipliers then the addend, as decimal integers separated by ",". Set() refuses a name it does not
    // know, a wrong count of numbers or a number outside 32 bits, and then changes nothing.
    static std::string_view SettingName(DigestScript script);
    bool                    Set(std::string_view settingName, std::string_view value, std::string& error);
    std::string             SettingValue(DigestScript script) const;

  private:
    std::array<DigestFormula, kDigestScriptCount> formulas;
};

// The 64 lower-case hexadecimal digits of the SHA-256 digest of the UTF-8 bytes of key.
std::string CreateSha256(std::string_view key);

// Compares two texts in time that depends only on their lengths, for digests and secrets.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace protocol
