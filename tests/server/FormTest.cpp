// Reading the game's form bodies and numbers exactly as it writes them, and nothing looser.
#include <gtest/gtest.h>

#include "core/Form.h"

namespace gameserver {
namespace {

// Checks that DecodeForm keeps fields in order, turns + into a space and decodes %26 and %3D after
// splitting, so "a%26b%3Dc" stays one value, and that ParseInt takes just one spelling of each
// number.
TEST(FormTest, DecodesFieldsInOrderAndRefusesBrokenEscapes) {
    const std::optional<FormFields> form = DecodeForm("id=12&ownername=%E3%81%B6%E3%81%9F+x&pw=a%26b%3Dc&e=");
    ASSERT_TRUE(form);
    const FormFields expected = {{"id", "12"}, {"ownername", "ぶた x"}, {"pw", "a&b=c"}, {"e", ""}};
    EXPECT_EQ(*form, expected);
    EXPECT_TRUE(DecodeForm("")->empty());
    // One bad part refuses the whole body: cut-off escapes, a name without =, or an empty pair.
    for (const char* broken : {"id=%zz", "id=%4", "id=%", "id", "id=1&", "&id=1", "a=1&&b=2"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(DecodeForm(broken));
    }
}

TEST(FormTest, ReadsOnlyPlainDecimalInt32) {
    // An empty optional means refused, as for 2147483648, one past the largest value.
    const struct {
        const char*                 text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"", {}},
        {"-", {}},
        {"-0", {}},
        {"007", {}},
        {"+7", {}},
        {" 7", {}},
        {"7 ", {}},
        {"7.0", {}},
        {"1e3", {}},
        {"0x1F", {}},
        {"٣", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt(c.text), c.value);
    }
}

}  // namespace
}  // namespace gameserver
