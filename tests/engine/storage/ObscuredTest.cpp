// Values held masked in memory: they act as plain ints and texts, and their plain bytes are not in memory.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/storage/Obscured.h"

namespace fe {
namespace {

template <class T>
bool HoldsBytes(const T& object, std::string_view bytes) {
    const std::string_view raw(reinterpret_cast<const char*>(&object), sizeof object);
    return raw.find(bytes) != std::string_view::npos;
}

TEST(ObscuredInt, CountsLikeAPlainInt) {
    ObscuredInt limit = 30;
    limit -= 1;
    --limit;
    EXPECT_EQ(limit--, 28);
    EXPECT_EQ(limit, 27);
    limit += 5;
    ++limit;
    EXPECT_EQ(limit++, 33);
    EXPECT_EQ(limit.Value(), 34);

    const ObscuredInt other = 34;
    EXPECT_TRUE(limit == other);
    EXPECT_TRUE(limit <= 34 && limit > 33 && limit != 0);
    EXPECT_TRUE(other < limit + 1);
    const int plain = limit * 2 - other;
    EXPECT_EQ(plain, 34);

    ObscuredInt copy = limit;
    copy = 0;
    EXPECT_EQ(limit, 34);
    EXPECT_EQ(copy, 0);
    EXPECT_EQ(ObscuredInt(), 0);
    EXPECT_EQ(fmt::format("{:04}", limit), "0034");
}

TEST(ObscuredInt, WrapsAroundAtTheEndsInsteadOfOverflowing) {
    ObscuredInt high = INT_MAX;
    ++high;
    EXPECT_EQ(high, INT_MIN);
    high -= 1;
    EXPECT_EQ(high, INT_MAX);
    ObscuredInt low = INT_MIN;
    low += -1;
    EXPECT_EQ(low, INT_MAX);
}

TEST(ObscuredInt, ThePlainValueIsNotInMemoryAndMasksDiffer) {
    const int         value = 0x5a17c0de;
    const ObscuredInt a = value, b = value;
    EXPECT_FALSE(HoldsBytes(a, std::string_view(reinterpret_cast<const char*>(&value), sizeof value)));
    EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(a, b);
}

TEST(ObscuredString, ConvertsAndComparesLikeAPlainString) {
    ObscuredString marker;
    EXPECT_TRUE(marker.empty());
    EXPECT_TRUE(marker == "");
    marker = "frz_02";
    EXPECT_TRUE(marker == "frz_02");
    EXPECT_FALSE(marker == "frz_01");
    EXPECT_TRUE("frz_02" == marker);
    EXPECT_TRUE(marker == std::string("frz_02"));
    EXPECT_TRUE(marker != "");
    const std::string plain = marker;
    EXPECT_EQ(plain, "frz_02");
    EXPECT_EQ(marker.size(), 6u);

    marker = std::string("ぶた太郎 with a text long enough to live outside the object");
    const ObscuredString copy = marker;
    EXPECT_TRUE(copy == marker);
    EXPECT_EQ(fmt::format("[{}]", copy), "[ぶた太郎 with a text long enough to live outside the object]");
    EXPECT_EQ(ObscuredString(std::string("a\0b", 3)).Value(), std::string("a\0b", 3));
}

TEST(ObscuredString, ThePlainTextIsNotInMemory) {
    const ObscuredString marker = "frz_02";  // short enough to sit inside the object
    EXPECT_FALSE(HoldsBytes(marker, "frz_02"));
    EXPECT_FALSE(HoldsBytes(marker, "frz"));
}

}  // namespace
}  // namespace fe
