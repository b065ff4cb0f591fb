// The compiled-in constants: their values, the name check's refused characters, server addresses,
// and the advertising keys that are settings with built-in defaults.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/headless/Harness.h"
#include "foundation/Common.h"

namespace game {
namespace {

TEST(Common, NumbersOfTheGame) {
    EXPECT_EQ(Common::HTTP_TIMEOUT_SEC, 15);
    EXPECT_EQ(Common::APP_VERSION_AT_INSTALL, 29);
    EXPECT_EQ(Common::APP_VERSION_MAX_STAGE_NO, 160);
    EXPECT_EQ(Common::INIT_POINT, 100);
    EXPECT_EQ(Common::EXTRA_FAILED_MOVES, 5);
    EXPECT_EQ(Common::EXTRA_FAILED_SECS, 30);
    EXPECT_EQ(Common::EXTRA_FAILED_ADS_MOVES, 4);
    EXPECT_EQ(Common::EXTRA_FAILED_ADS_SECS, 20);
}

TEST(Common, RandomWordsAreSixtyTwoDistinctLettersAndDigits) {
    // A set drops repeats, so 62 entries both in the string and in the set mean that no character
    // occurs twice. A repeated one would come up more often in a random pick.
    const std::set<char> letters(Common::RANDOM_WORDS.begin(), Common::RANDOM_WORDS.end());
    EXPECT_EQ(Common::RANDOM_WORDS.size(), 62u);
    EXPECT_EQ(letters.size(), 62u);
}

TEST(Common, ServerScriptsAreJoinedUnderTheServersAddress) {
    // An address without a closing slash gets one before the script's path.
    EXPECT_EQ(Common::ServerAddress("https://game.example", Common::URL_LOGIN),
              "https://game.example/release/login.php");
    // An address that already ends in a slash must not end up with two.
    EXPECT_EQ(Common::ServerAddress("http://127.0.0.1:8080/", Common::URL_GET_PLAYERSETTING_VERIFICATION),
              "http://127.0.0.1:8080/release/get_player_setting_verification.php");
    // With a slash on both sides of the joint, just one is left.
    EXPECT_EQ(Common::ServerAddress("https://maker.example/", "/" + std::string(Common::URL_PRIVACY_POLICY)),
              "https://maker.example/policy/policy.php");
}

TEST(Common, NameCheckRefusesItsCharactersInAnyWidth) {
    // The table holds full-width forms beside the plain ones, since a name can be typed in either.
    // The last two entries are not valid UTF-8: the check has to get through broken bytes and
    // reports no refused character in them.
    const struct {
        const char* name;
        bool        refused;
    } cases[] = {
        {"ぶた太郎", false},  {"abc123", false},    {"#tag-1", false},   {"", false},
        {"ぶた 太郎", true},  {"ぶた、太郎", true}, {"a,b", true},       {"100％", true},
        {"100%", true},       {"it’s", true},       {"say”", true},      {"\"q\"", true},
        {"a\u3000b", true},   {"a\uFF1Ab", true},   {"a\uFF64b", true},  {"what?", true},
        {"ｗｈａｔ？", true}, {"a&b", true},        {"hi!", true},       {"x;y", true},
        {"x:y", true},        {"o'k", true},        {"\xFF\xFE", false}, {"\xE3\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Common::HoldsRefusedCharacter(c.name), c.refused);
    }
}

TEST(Common, AdvertisingKeysAreTheAppsSettingsWithBuiltInDefaults) {
    EXPECT_EQ(Common::AD_KEY(), "c3a97b04");  // outside an App
    EXPECT_TRUE(Common::IsAdKey(Common::kDefaultAdKey));
    // One rule is broken at a time: seven characters, nine, a letter beyond f, and a leading space
    // that still makes eight in all.
    for (const char* bad : {"", "c3a97b0", "c3a97b045", "c3a97b0g", " c3a97b0"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Common::IsAdKey(bad));
    }
    {
        // The inner block ends this harness before the next one is made, so the changed key has to
        // go with its App.
        fe::Harness h;
        EXPECT_EQ(Common::AD_KEY(), Common::kDefaultAdKey);
        EXPECT_EQ(Common::AD_APP_ID(), Common::kDefaultAdAppId);
        // The override goes into the current App's settings; the built-in default stays as it is
        // and AD_KEY reads the new value at the next call.
        CommonSettings::Current().adKey = "0badf00d";
        EXPECT_EQ(Common::AD_KEY(), "0badf00d");
    }
    fe::Harness next;  // a new App starts from the defaults again
    EXPECT_EQ(Common::AD_KEY(), Common::kDefaultAdKey);
}

}  // namespace
}  // namespace game
