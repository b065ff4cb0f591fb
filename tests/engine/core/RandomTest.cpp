// Random streams: bounds, repeatability, independence of the two streams, secure letters.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace fe {
namespace {

// Checks the random streams by drawing from them: results stay in range, the same seed gives the
// same values, and secure strings use only the given letters.
TEST(RandomStreams, RangesStayInBoundsAndEmptyRangesGiveTheirStart) {
    RandomStream  r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(0, 6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        seen.insert(v);
        const float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        // The float range may reach its upper end, while the int range stops before it.
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(r.Range(5, 5), 5);
    // A reversed range counts as empty and gives its start.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomStreams, PresentationDrawsNeverShiftTheLogicStream) {
    Random::Seed(99);
    std::vector<int> plain;
    for (int i = 0; i < 20; ++i) plain.push_back(Random::Range(0, 1000));
    Random::Seed(99);
    std::vector<int> interleaved;
    for (int i = 0; i < 20; ++i) {
        // If both shared one state, this extra draw would shift each value that follows and the
        // lists would differ.
        Random::Presentation().Value();
        interleaved.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(plain, interleaved);
}

TEST(SecureLetters, DrawOnlyFromTheAlphabetAndDiffer) {
    const std::string alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    const std::string a = Random::SecureLetters(alphabet, 64);
    const std::string b = Random::SecureLetters(alphabet, 64);
    ASSERT_EQ(a.size(), 64u);
    EXPECT_EQ(a.find_first_not_of(alphabet), std::string::npos);
    // With 32 letters and 64 places, two equal draws by chance are out of the question.
    EXPECT_NE(a, b);
    EXPECT_EQ(Random::SecureLetters("", 5), "");
    EXPECT_EQ(Random::SecureLetters(alphabet, 0), "");
}

}  // namespace
}  // namespace fe
