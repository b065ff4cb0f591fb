// The data store's gift mail and lives-timer records: the mail list, a mail's fields and flags, the
// lives timer's date and its three clamped counters, across a restart of the game.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/headless/Harness.h"
#include "engine/storage/Prefs.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {
namespace {

using fe::ObscuredPrefs;
using std::chrono::system_clock;
using namespace std::chrono_literals;

// Counts the captured log lines that equal the whole text; a longer line that merely contains it
// adds nothing. A test can thus demand the exact wording as well as the number of times it was
// logged.
std::size_t LinesEqualTo(std::string_view line) {
    std::size_t n = 0;
    for (const std::string& captured : fe::Log::Captured()) n += captured == line ? 1 : 0;
    return n;
}

// An instant given by its UTC calendar fields.
system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    // The date becomes midnight UTC of that day and the time of day is added as plain durations,
    // so the machine's time zone has no part in the result. For Utc(2021, 3, 4, 5, 6, 7) the
    // durations add 18000 + 360 + 7 = 18367 seconds to midnight of 4 March.
    return std::chrono::sys_days{std::chrono::year(y) / mo / d} + std::chrono::hours(h) +
           std::chrono::minutes(mi) + std::chrono::seconds(s);
}

// A data directory kept across two runs of the game, removed afterwards.
class AcrossRestart : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable string,
        // and dir_ is taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "ferrumo-mail-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The error_code overload reports a failed removal without throwing, and the code is not
        // looked at, so leftovers on disk do not fail a test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Both runs of a test pass these same options; the shared directory is what carries the
    // records from one harness to the next.
    fe::Harness::Options Options() const { return {.seed = 1, .dataDir = dir_}; }

    std::filesystem::path dir_;
};

// One run of the game without a data directory of its own choosing. Members are built in order and
// destroyed in reverse, so the store lives entirely within the harness's lifetime; swapping the
// two declarations would break that.
class MailStore : public ::testing::Test {
  protected:
    fe::Harness        h;
    DataStorageManager store;
};

TEST_F(MailStore, ListGrowsInCreationOrderAndARedeliveredMailStaysOneEntry) {
    EXPECT_FALSE(store.GetHaveAnyMail());
    EXPECT_EQ(store.GetMailList(), "");
    store.CreateMail(12, "a", "", 0, 0, 0, {});
    EXPECT_TRUE(store.GetHaveAnyMail());
    EXPECT_EQ(store.GetMailList(), "12");
    store.CreateMail(15, "b", "", 0, 0, 0, {});
    EXPECT_EQ(store.GetMailList(), "12,15");
    // The digit 1 already occurs in "12,15", so a check that searched the list as text would take
    // mail 1 as present. Numbers have to be compared as whole entries, and the new one goes to the
    // end because the list is not sorted.
    store.CreateMail(1, "c", "", 0, 0, 0, {});
    EXPECT_EQ(store.GetMailList(), "12,15,1");
    store.CreateMail(12, "a again", "", 0, 0, 0, {});
    store.CreateMail(1, "c again", "", 0, 0, 0, {});
    EXPECT_EQ(store.GetMailList(), "12,15,1");
}

// A mail the update brings again must not offer its gift again: its flags stay as they were, while its
// texts, gift and date follow the newer delivery.
TEST_F(MailStore, RedeliveryKeepsTheOpenedAndTakenFlags) {
    store.CreateMail(12, "Gift", "Coins for you", 6, 100, 900, Utc(2021, 3, 4, 5, 6, 7));
    store.SetMailChecked(12);
    store.SetMailTaken(12);
    // Comes after both flags are set, so a CreateMail that reset them would show below. The
    // quantity goes from 100 to 150 and the server item number from 900 to 901, while the item
    // number stays 6.
    store.CreateMail(12, "Gift (fixed)", "More coins", 6, 150, 901, Utc(2021, 3, 5, 0, 0, 0));
    const Mail mail = store.GetMail(12);
    EXPECT_TRUE(mail.has_checked);
    EXPECT_TRUE(mail.has_taken);
    EXPECT_EQ(mail.title, "Gift (fixed)");
    EXPECT_EQ(mail.item_quantity, 150);
    EXPECT_EQ(mail.server_item_no, 901);
    EXPECT_EQ(mail.dateTime, Utc(2021, 3, 5, 0, 0, 0));
}

TEST_F(MailStore, AMailNeverCreatedReadsZeroAndEmpty) {
    // An unknown number is not an error: each field comes back at its default, the date as the
    // clock's epoch.
    const Mail mail = store.GetMail(77);
    EXPECT_EQ(mail.title, "");
    EXPECT_EQ(mail.content, "");
    EXPECT_EQ(mail.item_no, 0);
    EXPECT_EQ(mail.item_quantity, 0);
    EXPECT_EQ(mail.server_item_no, 0);
    EXPECT_FALSE(mail.has_checked);
    EXPECT_FALSE(mail.has_taken);
    EXPECT_EQ(mail.dateTime, system_clock::time_point{});
    // Asking for a mail does not enter it in the list.
    EXPECT_FALSE(store.GetHaveAnyMail());
}

TEST_F(AcrossRestart, AMailReadsBackAfterARestartWithItsFieldsFlagsAndDateToTheSecond) {
    // The 890 ms tell cutting from rounding: rounded to the nearest second, the date would read
    // back as 05:06:08.
    const auto sent = Utc(2021, 3, 4, 5, 6, 7) + 890ms;
    {
        // The inner scope is the first run. At its end the store and then the harness are
        // destroyed, and only then does the second run open the same directory.
        fe::Harness        h(Options());
        DataStorageManager store;
        // The content holds a comma, which is also the separator of the mail list, besides quotes
        // and multi-byte characters; storage has to return them unaltered.
        store.CreateMail(12, "お知らせ", "ありがとう, \"ございます\"", 3, 2, 5003, sent);
        store.CreateMail(15, "", "", 0, 0, 0, Utc(2024, 2, 29, 23, 59, 59));
        const Mail fresh = store.GetMail(12);
        EXPECT_FALSE(fresh.has_checked);
        EXPECT_FALSE(fresh.has_taken);
        // Only mail 15 gets its flags, so a flag stored under the wrong number would show on mail
        // 12 after the restart.
        store.SetMailChecked(15);
        store.SetMailTaken(15);
        // Stored under its plain number, its gift fields as ints.
        EXPECT_EQ(ObscuredPrefs::GetInt("Mail.12.item_no"), 3);
        EXPECT_EQ(ObscuredPrefs::GetInt("Mail.12.quantity"), 2);
        EXPECT_EQ(ObscuredPrefs::GetInt("Mail.15.has_taken"), 1);
    }
    fe::Harness        h(Options());
    DataStorageManager store;
    EXPECT_EQ(store.GetMailList(), "12,15");
    const Mail mail = store.GetMail(12);
    EXPECT_EQ(mail.title, "お知らせ");
    EXPECT_EQ(mail.content, "ありがとう, \"ございます\"");
    EXPECT_EQ(mail.item_no, 3);
    EXPECT_EQ(mail.item_quantity, 2);
    EXPECT_EQ(mail.server_item_no, 5003);
    EXPECT_FALSE(mail.has_checked);
    EXPECT_FALSE(mail.has_taken);
    EXPECT_EQ(mail.dateTime, Utc(2021, 3, 4, 5, 6, 7));  // the fraction of a second is dropped
    const Mail opened = store.GetMail(15);
    EXPECT_TRUE(opened.has_checked);
    EXPECT_TRUE(opened.has_taken);
    EXPECT_EQ(opened.dateTime, Utc(2024, 2, 29, 23, 59, 59));
}

// What is written is what is read, whatever the hour: an early hour does not slide into the day before.
TEST_F(AcrossRestart, LivesTimerDateReadsBackAsTheSameInstantAfterARestart) {
    // A shift by a few hours would move 03:00 to the day before, and would change the year at
    // either side of New Year's midnight. The last case needs a calendar that knows leap days.
    const system_clock::time_point cases[] = {Utc(2021, 3, 4, 10, 0, 0), Utc(2021, 3, 4, 3, 0, 0),
                                              Utc(2021, 1, 1, 0, 0, 0), Utc(2020, 12, 31, 23, 59, 59),
                                              Utc(2024, 2, 29, 7, 30, 15)};
    for (const auto& when : cases) {
        SCOPED_TRACE(when.time_since_epoch().count());
        {
            // The passes share one directory, so from the second pass on the setter has to replace
            // the date left by the pass before.
            fe::Harness        h(Options());
            DataStorageManager store;
            store.SetLocalPreviousDate(when + 250ms);
            EXPECT_EQ(store.GetLocalPreviousDate(), when);
        }
        fe::Harness        h(Options());
        DataStorageManager store;
        EXPECT_EQ(store.GetLocalPreviousDate(), when);
    }
}

TEST_F(MailStore, FreshDeviceStoresNowAsTheLivesTimerDate) {
    // Rounded down because the store keeps whole seconds: a read at 12:00:00.7 gives 12:00:00,
    // which would lie before an unrounded start of 12:00:00.6.
    const auto before = std::chrono::floor<std::chrono::seconds>(system_clock::now());
    const auto read = store.GetLocalPreviousDate();
    const auto after = system_clock::now();
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
    // The getter also writes: the first read stores the date it returns, so the timer has a fixed
    // start and a later read does not move on with the clock.
    EXPECT_TRUE(ObscuredPrefs::HasKey("LifeTimer.LocalPreviousDate.Year"));
    EXPECT_EQ(store.GetLocalPreviousDate(), read);
}

// Parts missing or out of range do not make a date: the timer counts from now, never from 1970, which
// would hand out every life at once.
TEST_F(MailStore, AStoredDateThatIsNotOneIsReplacedByNow) {
    ObscuredPrefs::SetInt("LifeTimer.LocalPreviousDate.Year", 2021);  // month and day missing: 0
    const auto before = std::chrono::floor<std::chrono::seconds>(system_clock::now());
    const auto read = store.GetLocalPreviousDate();
    EXPECT_GE(read, before);
    EXPECT_LE(read, system_clock::now());
    EXPECT_EQ(LinesEqualTo("(ERROR) LifeTimer.LocalPreviousDate 資料內容錯誤 => 已被修正為現在時間"), 1u);
    EXPECT_EQ(store.GetLocalPreviousDate(), read);  // repaired: a second read is silent
    EXPECT_EQ(LinesEqualTo("(ERROR) LifeTimer.LocalPreviousDate 資料內容錯誤 => 已被修正為現在時間"), 1u);
}

// One row of the counter table. The pointers to members let the same two loops drive all three
// counters, one through the setter and one through the getter.
struct CounterCase {
    const char* what;
    const char* key;
    void (DataStorageManager::*set)(int);
    int (DataStorageManager::*get)();
    // Passed to the setter in one test, planted directly under the key in the other.
    int         value;
    int         stored;   // what ends up under the key
    const char* logLine;  // empty: nothing is logged
};

// The rows show the ranges: lives 0 to 5, minutes 0 to 29, seconds 0 to 59. Values on a bound are
// kept silently, the first one beyond it is corrected: 30 minutes become 29, and the log line
// names both numbers.
const CounterCase kCounterCases[] = {
    {"lives above", "LifeTimer.Lifes", &DataStorageManager::SetLifeTimerLifes,
     &DataStorageManager::GetLifeTimerLifes, 7, 5, "LifeTimer 資料內容錯誤 => life : 7 已被修正為 life : 5"},
    {"lives below", "LifeTimer.Lifes", &DataStorageManager::SetLifeTimerLifes,
     &DataStorageManager::GetLifeTimerLifes, -1, 0,
     "LifeTimer 資料內容錯誤 => life : -1 已被修正為 life : 0"},
    {"lives at the bound", "LifeTimer.Lifes", &DataStorageManager::SetLifeTimerLifes,
     &DataStorageManager::GetLifeTimerLifes, 5, 5, ""},
    {"minutes above", "LifeTimer.Minutes", &DataStorageManager::SetLifeTimerMinutes,
     &DataStorageManager::GetLifeTimerMinutes, 30, 29,
     "LifeTimer 資料內容錯誤 => minutes : 30 已被修正為 minutes : 29"},
    {"minutes below", "LifeTimer.Minutes", &DataStorageManager::SetLifeTimerMinutes,
     &DataStorageManager::GetLifeTimerMinutes, -4, 0,
     "LifeTimer 資料內容錯誤 => minutes : -4 已被修正為 minutes : 0"},
    {"seconds above", "LifeTimer.Seconds", &DataStorageManager::SetLifeTimerSeconds,
     &DataStorageManager::GetLifeTimerSeconds, 60, 59,
     "LifeTimer 資料內容錯誤 => seconds : 60 已被修正為 seconds : 59"},
    {"seconds at the bound", "LifeTimer.Seconds", &DataStorageManager::SetLifeTimerSeconds,
     &DataStorageManager::GetLifeTimerSeconds, 59, 59, ""},
    {"seconds zero", "LifeTimer.Seconds", &DataStorageManager::SetLifeTimerSeconds,
     &DataStorageManager::GetLifeTimerSeconds, 0, 0, ""},
};

// Each row runs in its own harness, since the expected log count of 0 or 1 is for that row alone.
TEST(LivesTimerCounters, SetterStoresTheValueOrItsBoundWithOneLine) {
    for (const CounterCase& c : kCounterCases) {
        SCOPED_TRACE(c.what);
        fe::Harness        h;
        DataStorageManager store;
        (store.*c.set)(c.value);
        // The fallback of -100 is no row's expected value, so a key that was not written cannot
        // pass for a stored 0.
        EXPECT_EQ(ObscuredPrefs::GetInt(c.key, -100), c.stored);
        // Tests the first character: an empty text starts with the terminator and expects 0 lines.
        // The size covers the entire capture, so an unrelated line fails the row too.
        EXPECT_EQ(fe::Log::Captured().size(), *c.logLine ? 1u : 0u);
        if (*c.logLine) {
            EXPECT_EQ(LinesEqualTo(c.logLine), 1u);
        }
    }
}

// A stored value outside the bounds is read as the bound, logged once and written back.
TEST(LivesTimerCounters, GetterCorrectsAStoredValueOnceAndWritesItBack) {
    for (const CounterCase& c : kCounterCases) {
        SCOPED_TRACE(c.what);
        fe::Harness        h;
        DataStorageManager store;
        // Written past the setter, which would have corrected the value before it was stored.
        ObscuredPrefs::SetInt(c.key, c.value);
        EXPECT_EQ((store.*c.get)(), c.stored);
        EXPECT_EQ(ObscuredPrefs::GetInt(c.key, -100), c.stored);
        // The second read finds the corrected value under the key, which is why the log still
        // holds one line at most.
        EXPECT_EQ((store.*c.get)(), c.stored);
        EXPECT_EQ(fe::Log::Captured().size(), *c.logLine ? 1u : 0u);
        if (*c.logLine) {
            EXPECT_EQ(LinesEqualTo(c.logLine), 1u);
        }
    }
}

TEST_F(AcrossRestart, LivesTimerCountersSurviveARestart) {
    {
        fe::Harness        h(Options());
        DataStorageManager store;
        // Three different values, all within their ranges, so a mixed-up key would show and no
        // correction is due.
        store.SetLifeTimerLifes(3);
        store.SetLifeTimerMinutes(17);
        store.SetLifeTimerSeconds(42);
    }
    fe::Harness        h(Options());
    DataStorageManager store;
    EXPECT_EQ(store.GetLifeTimerLifes(), 3);
    EXPECT_EQ(store.GetLifeTimerMinutes(), 17);
    EXPECT_EQ(store.GetLifeTimerSeconds(), 42);
    EXPECT_TRUE(fe::Log::Captured().empty());
}

}  // namespace
}  // namespace game
