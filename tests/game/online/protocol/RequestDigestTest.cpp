// The request digest the game and its server share: 32-bit wrap-around, SHA-256 text, its settings.
#include <gtest/gtest.h>

#include "online/protocol/RequestDigest.h"

namespace protocol {
namespace {

// The digest multiplies each input by its script's constant, adds an addend, keeps the low 32 bits
// as a signed number and hashes that number's decimal text. These tests pin the arithmetic with
// worked values, then check that each script's constants can be written out as a setting and read
// back. The last one checks that a rejected setting leaves the keys as they were.
TEST(RequestDigestTest, IntegerWrapsAroundIn32BitsAndHashesItsDecimalText) {
    DigestKeys  keys = DigestKeys::Defaults();
    std::string error;
    ASSERT_TRUE(keys.Set("digest_score_upload", "1000000, 3, 7", error)) << error;
    // The setting lists the multipliers in input order and then the addend: 1 * 1000000 + 2 * 3 +
    // 7 = 1000013.
    EXPECT_EQ(keys.Value(DigestScript::ScoreUpload, {1, 2}), 1000013);
    // 3000 * 1000000 = 3e9 wraps to 3e9 - 2^32; the addend and stage term follow.
    EXPECT_EQ(keys.Value(DigestScript::ScoreUpload, {3000, 0}), static_cast<std::int32_t>(3000000000u) + 7);
    // 3000000007 - 4294967296 = -1294967289, written out so that the check does not rest on the
    // cast above.
    EXPECT_EQ(keys.Value(DigestScript::ScoreUpload, {3000, 0}), -1294967289);
    // The minus sign is part of the hashed text.
    EXPECT_EQ(keys.ValueKey(DigestScript::ScoreUpload, {3000, 0}), CreateSha256("-1294967289"));

    EXPECT_EQ(CreateSha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(CreateSha256("-1"), "1bad6b8cf97131fceab8543e81f7757195fbb1d36b376ee994ad1cf17699c464");
    const std::string key = DigestKeys::Defaults().ValueKey(DigestScript::BuyLife, {50});
    EXPECT_EQ(key.size(), 64u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(RequestDigestTest, EachScriptHasItsOwnDefaultConstantsAndSetting) {
    const DigestKeys keys = DigestKeys::Defaults();
    const struct {
        DigestScript script;
        const char*  setting;
        std::size_t  inputs;
    } scripts[] = {
        {DigestScript::ScoreUpload, "digest_score_upload", 2},
        {DigestScript::SetAllItem, "digest_set_all_item", 4},
        {DigestScript::BuyItem, "digest_buy_item", 2},
        {DigestScript::BuyLife, "digest_buy_life", 1},
        {DigestScript::MailItem, "digest_mail_item", 2},
    };
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.setting);
        EXPECT_EQ(DigestKeys::SettingName(s.script), s.setting);
        EXPECT_EQ(keys.Formula(s.script).multipliers.size(), s.inputs);
        DigestKeys  copy = DigestKeys::Defaults();
        std::string error;
        EXPECT_TRUE(copy.Set(s.setting, keys.SettingValue(s.script), error)) << error;
        // Every script gets four values, even those with fewer multipliers; both sides get the
        // same ones, so only a difference in constants could show.
        EXPECT_EQ(copy.ValueKey(s.script, {5, 6, 7, 8}), keys.ValueKey(s.script, {5, 6, 7, 8}));
    }
    // Both scripts take two inputs and get the same ones here, so only their constants can set the
    // keys apart.
    EXPECT_NE(keys.ValueKey(DigestScript::BuyItem, {1009, 0}),
              keys.ValueKey(DigestScript::MailItem, {1009, 0}));
}

TEST(RequestDigestTest, SettingOutsideTheFormChangesNothing) {
    DigestKeys        keys = DigestKeys::Defaults();
    const std::string before = keys.SettingValue(DigestScript::BuyLife);
    const struct {
        const char* name;
        const char* value;
    } bad[] = {
        {"digest_buy_life", "1"},   {"digest_buy_life", "1,2,3"},
        {"digest_buy_life", "1,x"}, {"digest_buy_life", "1,2147483648"},
        {"digest_buy_life", ""},    {"digest_buy_lives", "1,2"},
    };
    // This script's setting is one multiplier and one addend, so one number is too few and three
    // are too many. 2147483648 is one above the largest signed 32-bit value, and the last row
    // pairs a well-formed value with an unknown name.
    for (const auto& b : bad) {
        SCOPED_TRACE(std::string(b.name) + " = " + b.value);
        std::string error;
        EXPECT_FALSE(keys.Set(b.name, b.value, error));
        EXPECT_FALSE(error.empty());
        // In "1,x" the first number reads well, yet it must not be stored once the second fails.
        EXPECT_EQ(keys.SettingValue(DigestScript::BuyLife), before);
    }
}

}  // namespace
}  // namespace protocol
