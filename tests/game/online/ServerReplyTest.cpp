// Cutting replies into fields and reading their numbers: empty pieces, separators of two characters,
// and numbers that only look like numbers.
#include <gtest/gtest.h>

#include "online/ServerReply.h"

namespace game {
namespace {

using Fields = std::vector<std::string>;

TEST(ServerReply, SplitDropsEmptyPiecesUnlessAskedToKeepThem) {
    EXPECT_EQ(SplitReply("a,,b", ","), (Fields{"a", "b"}));
    EXPECT_EQ(SplitReply("x,1,", ","), (Fields{"x", "1"}));
    EXPECT_EQ(SplitReply("", ","), Fields{});
    EXPECT_EQ(SplitReply("1::a;b::::end", "::"), (Fields{"1", "a;b", "end"}));
    // The ranking keeps its empty pieces: an unranked player's empty own rank, the unread last piece.
    EXPECT_EQ(SplitReply("::10,a::", "::", true), (Fields{"", "10,a", ""}));
    EXPECT_EQ(SplitReply("a:b", "::"), (Fields{"a:b"}));
}

TEST(ServerReply, NumbersAreWholeDecimal32BitIntegers) {
    EXPECT_EQ(ParseReplyInt("0"), 0);
    EXPECT_EQ(ParseReplyInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseReplyInt("2147483647"), INT32_MAX);
    for (const char* bad : {"", " 1", "1 ", "+1", "1.0", "0x10", "2147483648", "-", "1,2", "１"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseReplyInt(bad));
    }
}

}  // namespace
}  // namespace game
