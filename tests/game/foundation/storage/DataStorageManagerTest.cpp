// The local data store's account, shop, tutorial and settings keys: where each value lands, in which
// store and type, what a fresh device reads, and the rules on top of the plain reads and writes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"
#include "engine/headless/Harness.h"
#include "engine/storage/Prefs.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {
namespace {

using fe::ObscuredPrefs;
using fe::Prefs;

// Picks which of the two preference stores a row is about. The tests use it in both directions:
// the key must be present in this store and absent from the other one, so a setter that writes to
// the wrong store fails even if its getter reads from the same wrong place.
enum class Backing { Obscured, Plain };

// A stored value in the type it is stored as, or what an accessor gives.
using Value = std::variant<bool, int, float, std::string>;

bool HasKeyIn(Backing backing, std::string_view key) {
    return backing == Backing::Obscured ? ObscuredPrefs::HasKey(key) : Prefs::HasKey(key);
}

// Reads the key with the expected value's type, with a default no case stores, so a value of another
// type (which reads as the default) shows up as a mismatch.
Value ReadAs(Backing backing, std::string_view key, const Value& like) {
    // Only the type held by like matters here, not its value. Callers pass the expected value
    // itself or a bare 0 to ask for an int.
    const bool obscured = backing == Backing::Obscured;
    if (std::holds_alternative<int>(like)) {
        return obscured ? ObscuredPrefs::GetInt(key, INT_MIN) : Prefs::GetInt(key, INT_MIN);
    }
    if (std::holds_alternative<float>(like)) {
        return obscured ? ObscuredPrefs::GetFloat(key, -1e30f) : Prefs::GetFloat(key, -1e30f);
    }
    // Whatever is neither int nor float is read as text, and that includes bool. Flags must
    // therefore be listed with the int 1 or 0 they are stored as; a stored value of true would be
    // looked up as a string and never match.
    return obscured ? ObscuredPrefs::GetString(key, "<none>") : Prefs::GetString(key, "<none>");
}

// A test name from a key text: its letters and digits.
template <class Case>
std::string KeyName(const ::testing::TestParamInfo<Case>& info) {
    // gtest accepts only letters, digits and underscores in these names, and they must be unique
    // within a suite. Dots and underscores drop out, so "Data.LookAtStagePos.x" becomes
    // "DataLookAtStagePosx". Two keys that differ only in punctuation would collide.
    std::string name;
    for (const char ch : info.param.key) {
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) name += ch;
    }
    return name;
}

// Counts captured log lines that match in full, not lines that contain the text. A message ending
// in an empty value, such as "... : ", therefore matches only when nothing follows the last space.
std::size_t LinesEqualTo(std::string_view line) {
    std::size_t n = 0;
    for (const std::string& captured : fe::Log::Captured()) n += captured == line ? 1 : 0;
    return n;
}

// ---- where every key lands ---------------------------------------------------------------------------

struct KeyCase {
    std::string_view key;
    Backing          backing;
    // A plain function pointer, so a row can use only a lambda without captures. The call need not
    // be a setter: some rows put an increment or a getter that writes its key here.
    void (*write)(DataStorageManager&);
    Value stored;                        // what the write leaves under the key
    Value (*read)(DataStorageManager&);  // nullptr: the key has no plain getter
    // What the getter gives after the write, which may differ from stored in type and in sense.
    // "Data.FirstBuy" stores 1 and reads true, while "Setting.register" stores 1 and reads false.
    Value readAfterWrite;
    // Must hold the same alternative as the getter's result, because comparing variants compares
    // the held type first: false and 0 are not equal here.
    Value whenMissing;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Without it a failing row would be printed as raw bytes instead of its key.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.key;
}

using S = DataStorageManager;
constexpr auto O = Backing::Obscured;
constexpr auto P = Backing::Plain;

// One row for each key, not for each setter: SetPoint appears twice because one call writes both
// "Data.point" and "Data.Gem". In rows with a nullptr getter the last two values are fillers that
// no test reads. Texts are wrapped in std::string so that the variant surely holds text; under the
// first C++17 rules a bare literal could turn into a bool.
const KeyCase kKeys[] = {
    {"Data.user_uid", O, [](S& s) { s.SetUserID(4711); }, 4711, [](S& s) -> Value { return s.GetUserID(); },
     4711, 0},
    {"Data.user_uuid", O, [](S& s) { s.SetUserUUID("6f1c2a90-uuid"); }, std::string("6f1c2a90-uuid"),
     [](S& s) -> Value { return s.GetUserUUID(); }, std::string("6f1c2a90-uuid"),
     std::string("UserUUID No Key Error")},
    {"Data.app_store_version", O, [](S& s) { s.SetAppStoreVersion("1.4.2"); }, std::string("1.4.2"),
     [](S& s) -> Value { return s.GetAppStoreVersion(); }, std::string("1.4.2"), std::string()},
    {"Data.app_version", O, [](S& s) { s.SetAppVersion(31); }, 31,
     [](S& s) -> Value { return s.GetAppVersion(); }, 31, 0},
    {"Data.point", O, [](S& s) { s.SetPoint(250); }, 250, [](S& s) -> Value { return s.GetPoint(); }, 250, 0},
    {"Data.Gem", P, [](S& s) { s.SetPoint(250); }, 250, nullptr, 0, 0},
    {"Data.owner_name", O, [](S& s) { s.SetOwnerName("ぶた太郎"); }, std::string("ぶた太郎"),
     [](S& s) -> Value { return s.GetOwnerName(); }, std::string("ぶた太郎"), std::string()},
    {"Data.lifeAds_limit", O, [](S& s) { s.SetLifeAdsLimit(3); }, 3, nullptr, 0, 0},
    {"Data.lifeAds_times", O, [](S& s) { s.AddLifeAdsTimesToday(); }, 1,
     [](S& s) -> Value { return s.GetLifeAdsTimesToday(); }, 1, 0},
    {"Data.user_play_times", O, [](S& s) { s.AddUserPlayTimes(); }, 1,
     [](S& s) -> Value { return s.GetUserPlayTimes(); }, 1, 0},
    {"Data.Tutorial_Stage_No_3", O, [](S& s) { s.SetTutorialHasReadByStageNo(3, true); }, 1,
     [](S& s) -> Value { return s.GetTutorialHasReadByStageNo(3); }, true, false},
    {"Data.FirstBuy", O, [](S& s) { s.SetFirstBuyAvailable(true); }, 1,
     [](S& s) -> Value { return s.GetFirstBuyAvailable(); }, true, false},
    {"Data.SupportChanceAvailable", O, [](S& s) { s.SetSupportChanceAvailable(true); }, 1,
     [](S& s) -> Value { return s.GetSupportChanceAvailable(); }, true, false},
    {"Data.SupportChanceUI", O, [](S& s) { s.SetSupportChanceUI(true); }, 1,
     [](S& s) -> Value { return s.GetSupportChanceUI(); }, true, false},
    {"Data.HasBuyAnyProduct", O, [](S& s) { s.SetHasBuyAnyProduct(true); }, 1,
     [](S& s) -> Value { return s.GetHasBuyAnyProduct(); }, true, false},
    {"Data.LosingStreak", O, [](S& s) { s.SetLosingStreakTimes(2); }, 2,
     [](S& s) -> Value { return s.GetLosingStreakTimes(); }, 2, 0},
    {"Data.SupportChanceVIPTime", O, [](S& s) { s.SetSupportChanceVIPTime(-30); }, -30,
     [](S& s) -> Value { return s.GetSupportChanceVIPTime(); }, -30, 0},
    {"Data.WeeklyAvailableTimes", O, [](S& s) { s.SetWeeklyAvailableTimes(3); }, 3,
     [](S& s) -> Value { return s.GetWeeklyAvailableTimes(); }, 3, 0},
    {"Data.WeeklyLastestShopNo", O, [](S& s) { s.SetWeeklyLastestShopNo(12); }, 12,
     [](S& s) -> Value { return s.GetWeeklyLastestShopNo(); }, 12, 0},
    {"Data.MapStateMoveToMainScene", P, [](S& s) { s.SetMapStateMoveToMainScene(true); }, 1,
     [](S& s) -> Value { return s.GetMapStateMoveToMainScene(); }, true, false},
    {"Data.LookAtStageNo", P, [](S& s) { s.SetLookAtStageNo(42); }, 42,
     [](S& s) -> Value { return s.GetLookAtStageNo(); }, 42, 0},
    {"Data.LookAtStagePos.x", P,
     [](S& s) {
         // One call writes both coordinates, and this row checks the x half while the next checks
         // y. Both numbers have an exact binary form, so comparing the floats with EXPECT_EQ holds
         // without a tolerance.
         s.SetLookAtStagePos({1.5f, -2.25f});
     },
     1.5f, [](S& s) -> Value { return s.GetLookAtStagePos().x; }, 1.5f, 0.0f},
    {"Data.LookAtStagePos.y", P,
     [](S& s) {
         s.SetLookAtStagePos({1.5f, -2.25f});
     },
     -2.25f, [](S& s) -> Value { return s.GetLookAtStagePos().y; }, -2.25f, 0.0f},
    {"HaveEverGetDailyBonus", P, [](S& s) { s.GetFirstTimeDailyBonus(); }, 1, nullptr, 0, 0},
    {"Setting.register", O, [](S& s) { s.SetRegisterCondition(); }, 1,
     [](S& s) -> Value { return s.GetRegisterCondition(); }, false, true},
    {"Setting.daily_bonus", O, [](S& s) { s.SetDailyBonusAvailable("hasNOT"); }, std::string("hasNOT"),
     [](S& s) -> Value { return s.GetDailyBonusAvailable(); }, true, false},
    {"Setting.Music", O, [](S& s) { s.SetMusic(false); }, 0, [](S& s) -> Value { return s.GetMusic(); },
     false, true},
    {"Setting.Sound", O, [](S& s) { s.SetSound(false); }, 0, [](S& s) -> Value { return s.GetSound(); },
     false, true},
    {"has_register_name", P, [](S& s) { s.GetRegisterStoryHasRead(); }, 0, nullptr, 0, 0},
    {"Item.05.Quantity", O, [](S& s) { s.SetItemQuantity(5, 7); }, 7,
     [](S& s) -> Value { return s.GetItemQuantity(5); }, 7, 0},
    {"Item.123.Quantity", O, [](S& s) { s.SetItemQuantity(123, -1); }, -1,
     [](S& s) -> Value { return s.GetItemQuantity(123); }, -1, 0},
};

// gtest builds a new fixture for each row, so every key starts on an empty store. With a shared
// one, the "Data.Gem" row could pass on the value left by the "Data.point" row.
class EachKey : public ::testing::TestWithParam<KeyCase> {
  protected:
    fe::Harness h;  // a fresh data directory with the preference file open
};

// Keys without a getter are written only; the two whose reading call writes them have tests of their own.
TEST(EveryKey, FreshDeviceReadsTheDefaultAndLeavesNoKey) {
    for (const KeyCase& c : kKeys) {
        if (c.read == nullptr) continue;
        SCOPED_TRACE(c.key);
        // Created anew in each round, so no row sees what an earlier one left. It is declared
        // before the store so that the store is destroyed first, while the preferences are still
        // open.
        fe::Harness        h;
        DataStorageManager store;
        EXPECT_EQ(c.read(store), c.whenMissing);
        // Checked after the read on purpose: a getter that saves its default would return the
        // right value above and be noticed only here.
        EXPECT_FALSE(HasKeyIn(c.backing, c.key)) << "a read wrote the key";
    }
}

TEST_P(EachKey, WriteLandsUnderItsKeyInItsStoreAndTypeAndReadsBackThroughAnyInstance) {
    const KeyCase&     c = GetParam();
    DataStorageManager writer;
    c.write(writer);
    // The opposite store, for the check that the write did not go there as well. "Data.point" and
    // "Data.Gem" pass because they are two different keys, each in one store.
    const Backing other = c.backing == Backing::Obscured ? Backing::Plain : Backing::Obscured;
    EXPECT_TRUE(HasKeyIn(c.backing, c.key));
    EXPECT_FALSE(HasKeyIn(other, c.key)) << "written to the wrong store";
    // c.stored serves twice, choosing the type to read and giving the expected value. An int saved
    // as text comes back as the INT_MIN default and fails.
    EXPECT_EQ(ReadAs(c.backing, c.key, c.stored), c.stored);
    if (c.read != nullptr) {
        // A second object that took no part in the write. It can give the value only if the data
        // sits in the preference store and not in a member of the writer.
        DataStorageManager reader;
        EXPECT_EQ(c.read(reader), c.readAfterWrite);
    }
}

// KeyName turns each key into the test's name, so a new row needs a key whose letters and digits
// differ from those of the rows already in the table.
INSTANTIATE_TEST_SUITE_P(AccountShopTutorialSettings, EachKey, ::testing::ValuesIn(kKeys), KeyName<KeyCase>);

// ---- bools: 1 and 0 on write, only 1 reads true --------------------------------------------------------

struct BoolCase {
    std::string_view key;
    Backing          backing;
    // Takes the value as an argument, unlike the write of KeyCase, because the test stores both
    // true and false through the same row.
    void (*set)(DataStorageManager&, bool);
    bool (*get)(DataStorageManager&);
    // Applies only while the key is absent. Music and sound are on when missing, yet a stored
    // number other than 1 still reads as off.
    bool whenMissing;
};

void PrintTo(const BoolCase& c, std::ostream* os) {
    *os << c.key;
}

// Only flags that follow the plain rule belong here. The tutorial flag reads true for a stored 2,
// and the registration flag is inverted, so either would fail this suite; both have tests of their
// own.
const BoolCase kBools[] = {
    {"Data.FirstBuy", O, [](S& s, bool v) { s.SetFirstBuyAvailable(v); },
     [](S& s) { return s.GetFirstBuyAvailable(); }, false},
    {"Data.SupportChanceAvailable", O, [](S& s, bool v) { s.SetSupportChanceAvailable(v); },
     [](S& s) { return s.GetSupportChanceAvailable(); }, false},
    {"Data.SupportChanceUI", O, [](S& s, bool v) { s.SetSupportChanceUI(v); },
     [](S& s) { return s.GetSupportChanceUI(); }, false},
    {"Data.HasBuyAnyProduct", O, [](S& s, bool v) { s.SetHasBuyAnyProduct(v); },
     [](S& s) { return s.GetHasBuyAnyProduct(); }, false},
    {"Data.MapStateMoveToMainScene", P, [](S& s, bool v) { s.SetMapStateMoveToMainScene(v); },
     [](S& s) { return s.GetMapStateMoveToMainScene(); }, false},
    {"Setting.Music", O, [](S& s, bool v) { s.SetMusic(v); }, [](S& s) { return s.GetMusic(); }, true},
    {"Setting.Sound", O, [](S& s, bool v) { s.SetSound(v); }, [](S& s) { return s.GetSound(); }, true},
};

class EachBool : public ::testing::TestWithParam<BoolCase> {
  protected:
    fe::Harness h;
};

TEST_P(EachBool, StoredAsOneOrZeroAndOnlyOneReadsTrue) {
    const BoolCase&    c = GetParam();
    DataStorageManager store;
    // Has to run before the first set, as it needs the key to be absent.
    EXPECT_EQ(c.get(store), c.whenMissing);

    c.set(store, true);
    // The 0 only asks for an int. A missing key would read as INT_MIN, so this also shows that
    // something was written.
    EXPECT_EQ(ReadAs(c.backing, c.key, 0), Value(1));
    EXPECT_TRUE(c.get(store));
    c.set(store, false);
    EXPECT_EQ(ReadAs(c.backing, c.key, 0), Value(0));
    EXPECT_FALSE(c.get(store));

    // The setter takes a bool and cannot produce these numbers, so they are put into the store
    // directly. They tell a test for exactly 1 from a test for non-zero, which would accept both.
    for (const int other : {2, -1}) {
        SCOPED_TRACE(other);
        // The number must go to the store the getter reads. Sent to the other one, the getter
        // would still find the 0 written above, give false, and the check would pass without
        // proving anything.
        if (c.backing == Backing::Obscured)
            ObscuredPrefs::SetInt(c.key, other);
        else
            Prefs::SetInt(c.key, other);
        EXPECT_FALSE(c.get(store));
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, EachBool, ::testing::ValuesIn(kBools), KeyName<BoolCase>);

// ---- key texts ---------------------------------------------------------------------------------------

TEST(DataStorageKeys, ItemNumberHasAtLeastTwoDigits) {
    // Two digits are a minimum width, not a limit: 5 becomes "05" while 123 stays whole. The text
    // is the address of saved quantities, so a change in padding would leave amounts stored under
    // the old key unread.
    const struct {
        int         item_no;
        const char* key;
    } cases[] = {{0, "Item.00.Quantity"},  {1, "Item.01.Quantity"},  {5, "Item.05.Quantity"},
                 {10, "Item.10.Quantity"}, {99, "Item.99.Quantity"}, {123, "Item.123.Quantity"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item_no);
        EXPECT_EQ(DataStorageManager::GetItemKey(c.item_no), c.key);
    }
}

TEST(DataStorageKeys, TutorialStageIsAppendedInPlainDecimal) {
    fe::Harness        h;
    DataStorageManager store;
    // The setter accepts stages beyond the five whose flags are looked up, so 7, 12 and 160 get
    // keys too.
    for (const int stage : {1, 5, 7, 12, 160}) store.SetTutorialHasReadByStageNo(stage, true);
    for (const char* key :
         {"Data.Tutorial_Stage_No_1", "Data.Tutorial_Stage_No_5", "Data.Tutorial_Stage_No_7",
          "Data.Tutorial_Stage_No_12", "Data.Tutorial_Stage_No_160"}) {
        SCOPED_TRACE(key);
        // The default of -1 separates a missing key from a stored 0.
        EXPECT_EQ(ObscuredPrefs::GetInt(key, -1), 1);
    }
    // Unlike item numbers, the stage number gets no leading zero.
    EXPECT_FALSE(ObscuredPrefs::HasKey("Data.Tutorial_Stage_No_01"));
}

// ---- rules on top of the plain reads -------------------------------------------------------------------

class DataStorage : public ::testing::Test {
  protected:
    // Must stay above the store: members are built from top to bottom and destroyed in reverse, so
    // the preferences are open for the whole life of the store.
    fe::Harness        h;
    DataStorageManager store;
};

TEST_F(DataStorage, TutorialFlagsOutsideTheFirstFiveStagesReadAsRead) {
    // 0 and 6 are the neighbours of the range 1 to 5. Nothing is stored for them, yet they read
    // true, whereas a missing flag for stage 3 reads false.
    EXPECT_TRUE(store.GetTutorialHasReadByStageNo(0));
    EXPECT_TRUE(store.GetTutorialHasReadByStageNo(6));
    EXPECT_TRUE(store.GetTutorialHasReadByStageNo(-3));

    // Written under any stage, but stage 7 is never looked up.
    store.SetTutorialHasReadByStageNo(7, false);
    // The 0 really is in the store, so the true on the next line comes from the stage number being
    // tested first and not from a failed write.
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.Tutorial_Stage_No_7", -1), 0);
    EXPECT_TRUE(store.GetTutorialHasReadByStageNo(7));
    // A stage out of range is a normal case and leaves no log line, unlike a bad number stored for
    // a stage within it.
    EXPECT_TRUE(fe::Log::Captured().empty());
}

TEST_F(DataStorage, TutorialFlagOfAStageToLookUp) {
    EXPECT_FALSE(store.GetTutorialHasReadByStageNo(3));
    store.SetTutorialHasReadByStageNo(3, true);
    EXPECT_TRUE(store.GetTutorialHasReadByStageNo(3));
    store.SetTutorialHasReadByStageNo(3, false);
    EXPECT_FALSE(store.GetTutorialHasReadByStageNo(3));
    // Has to come before the 2 is stored. It shows that missing, 1 and 0 are all accepted without
    // a message.
    EXPECT_TRUE(fe::Log::Captured().empty());

    // Any other number is a fault in the data: logged, and the tutorial is not shown again.
    ObscuredPrefs::SetInt("Data.Tutorial_Stage_No_3", 2);
    EXPECT_TRUE(store.GetTutorialHasReadByStageNo(3));
    EXPECT_EQ(LinesEqualTo("ERROR! GetTutorialHasReadByStageNo(3) 請檢查這個錯誤訊息"), 1u);
    // Together with the exact match above, this shows that the bad value gives one line and
    // nothing else.
    EXPECT_EQ(fe::Log::Captured().size(), 1u);
}

TEST_F(DataStorage, VideoLivesAreAvailableWhileTodaysCountIsBelowTheLimit) {
    EXPECT_FALSE(store.GetLifeAdsAvailable());  // 0 < 0 fails
    store.SetLifeAdsLimit(3);
    EXPECT_TRUE(store.GetLifeAdsAvailable());
    // The count goes from 0 to 3, and 3 < 3 fails: the limit is the number of lives that may be
    // taken, not the last count still allowed.
    for (int i = 0; i < 3; ++i) store.AddLifeAdsTimesToday();
    EXPECT_EQ(store.GetLifeAdsTimesToday(), 3);
    EXPECT_FALSE(store.GetLifeAdsAvailable());
    store.ResetLifeAdsTimes();
    // The reset writes a 0 and does not remove the key; a removed key would read as -1 here.
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.lifeAds_times", -1), 0);
    EXPECT_TRUE(store.GetLifeAdsAvailable());
}

TEST_F(DataStorage, CountersStopAtTheLargestIntInsteadOfWrappingNegative) {
    store.SetLifeAdsLimit(INT_MAX);
    // Both counters are put at the top directly, since reaching it through the Add calls would
    // take over two billion steps.
    ObscuredPrefs::SetInt("Data.lifeAds_times", INT_MAX);
    ObscuredPrefs::SetInt("Data.user_play_times", INT_MAX);
    store.AddLifeAdsTimesToday();
    store.AddUserPlayTimes();
    EXPECT_EQ(store.GetLifeAdsTimesToday(), INT_MAX);
    EXPECT_EQ(store.GetUserPlayTimes(), INT_MAX);
    // INT_MAX < INT_MAX is false, so no life is left. A count wrapped to a negative number would
    // be below the limit and offer lives again.
    EXPECT_FALSE(store.GetLifeAdsAvailable());
}

TEST_F(DataStorage, FirstTimeDailyBonusIsTrueOncePerDevice) {
    // The call that answers true also writes the key, so it uses up its own answer. Calling it a
    // second time, even just to look, gives false.
    EXPECT_TRUE(store.GetFirstTimeDailyBonus());
    EXPECT_FALSE(store.GetFirstTimeDailyBonus());
    // A new object gives false as well, because the mark belongs to the device's preferences and
    // not to the instance.
    DataStorageManager another;
    EXPECT_FALSE(another.GetFirstTimeDailyBonus());
}

TEST_F(DataStorage, RegisterStoryReadLeavesAZeroBehindOnAFreshDevice) {
    // This getter writes when the key is absent: it gives false and leaves a 0, which the next two
    // checks look for.
    EXPECT_FALSE(store.GetRegisterStoryHasRead());
    EXPECT_TRUE(Prefs::HasKey("has_register_name"));
    EXPECT_EQ(Prefs::GetInt("has_register_name", -1), 0);

    // The name registration writes 1 directly; a present key is read, never overwritten.
    Prefs::SetInt("has_register_name", 1);
    EXPECT_TRUE(store.GetRegisterStoryHasRead());
    EXPECT_EQ(Prefs::GetInt("has_register_name", -1), 1);
}

TEST_F(DataStorage, RegistrationIsDueUntilSetAndWhileTheStoredValueIsZero) {
    // True means that registration is still to be done, so the sense is the reverse of the stored
    // number: missing or 0 gives true, 1 gives false.
    EXPECT_TRUE(store.GetRegisterCondition());
    store.SetRegisterCondition();
    EXPECT_FALSE(store.GetRegisterCondition());
    // Written directly because SetRegisterCondition takes no value and only stores 1.
    ObscuredPrefs::SetInt("Setting.register", 0);
    EXPECT_TRUE(store.GetRegisterCondition());
}

TEST_F(DataStorage, DailyBonusFlagTakesOnlyItsTwoTexts) {
    // A fresh device holds no text, which is neither answer: logged, no bonus due.
    EXPECT_FALSE(store.GetDailyBonusAvailable());
    // The offending text is appended to the message. Here it is empty, so the line ends right
    // after the colon and space.
    EXPECT_EQ(LinesEqualTo("(ERROR) GetDailyBonusAvailable().每日獎勵資料驗證錯誤 : "), 1u);
    // Drops the line just checked, so that the empty log expected further down speaks only of the
    // two valid texts.
    fe::Log::ClearCapture();

    // The words read backwards at first sight: "hasNOT" makes the bonus available and "has" makes
    // it unavailable.
    store.SetDailyBonusAvailable("hasNOT");
    EXPECT_TRUE(store.GetDailyBonusAvailable());
    store.SetDailyBonusAvailable("has");
    EXPECT_EQ(ObscuredPrefs::GetString("Setting.daily_bonus"), "has");
    EXPECT_FALSE(store.GetDailyBonusAvailable());
    EXPECT_TRUE(fe::Log::Captured().empty());

    // An empty text, another letter case and a trailing space. The comparison is exact, with no
    // trimming and no case folding.
    for (const char* bad : {"", "HASNOT", "hasNOT "}) {
        SCOPED_TRACE(bad);
        // Puts the flag back to "hasNOT" in every round. Otherwise the "has" expected below could
        // be left over from the round before, and a setter that ignored bad text would pass.
        store.SetDailyBonusAvailable("hasNOT");
        fe::Log::ClearCapture();
        store.SetDailyBonusAvailable(bad);
        EXPECT_EQ(LinesEqualTo(std::string("(ERROR) SetDailyBonusAvailable()每日獎勵資料驗證錯誤 : ") + bad),
                  1u);
        // A bad text is neither kept nor skipped: it is replaced by "has", so the bonus is
        // withheld in case of doubt.
        EXPECT_EQ(ObscuredPrefs::GetString("Setting.daily_bonus"), "has");
        EXPECT_FALSE(store.GetDailyBonusAvailable());
        EXPECT_EQ(fe::Log::Captured().size(), 1u) << "the stored \"has\" reads without a log";
    }

    // Goes around the setter, which would have turned "maybe" into "has". This is the only way to
    // give the getter a text it does not know.
    ObscuredPrefs::SetString("Setting.daily_bonus", "maybe");
    fe::Log::ClearCapture();
    EXPECT_FALSE(store.GetDailyBonusAvailable());
    EXPECT_EQ(LinesEqualTo("(ERROR) GetDailyBonusAvailable().每日獎勵資料驗證錯誤 : maybe"), 1u);
}

TEST_F(DataStorage, MissingUuidReadsAsTheMarkerButNeverCountsAsAnIdentity) {
    // A missing uuid reads as a non-empty text, so testing the result for emptiness tells a caller
    // nothing; HasUserUUID is the question to ask.
    EXPECT_EQ(store.GetUserUUID(), "UserUUID No Key Error");
    EXPECT_FALSE(store.HasUserUUID());
    EXPECT_TRUE(fe::Log::Captured().empty());  // the missing uuid is not logged

    store.SetUserUUID("a1b2c3");
    EXPECT_TRUE(store.HasUserUUID());
    EXPECT_EQ(store.GetUserUUID(), "a1b2c3");

    // Storing the marker (say, a copy of a missing uuid) or an empty text still leaves no identity.
    for (const char* notAnIdentity : {"UserUUID No Key Error", ""}) {
        SCOPED_TRACE(notAnIdentity);
        store.SetUserUUID(notAnIdentity);
        // The setter refuses nothing and both texts read back as written. Only HasUserUUID turns
        // them down.
        EXPECT_EQ(store.GetUserUUID(), notAnIdentity);
        EXPECT_FALSE(store.HasUserUUID());
    }
}

TEST_F(DataStorage, CoinsGoToTheObscuredKeyAndThePlainCopy) {
    store.SetPoint(250);
    EXPECT_EQ(store.GetPoint(), 250);
    EXPECT_EQ(Prefs::GetInt("Data.Gem", -1), 250);
    // Zero is written like any other amount. If it were treated as nothing to save, the plain copy
    // would stay at 250.
    store.SetPoint(0);
    EXPECT_EQ(store.GetPoint(), 0);
    EXPECT_EQ(Prefs::GetInt("Data.Gem", -1), 0);
}

TEST_F(DataStorage, NothingIsCachedBetweenCalls) {
    // Created before the first write, so an instance that loaded its values on construction would
    // show old ones here.
    DataStorageManager another;
    store.SetPoint(250);
    store.SetItemQuantity(2, 4);
    EXPECT_EQ(another.GetPoint(), 250);

    // A value changed behind the store's back is what the next read gives.
    ObscuredPrefs::SetInt("Data.point", 90);
    // With the key gone the quantity falls back to the default 0, although 4 was set through this
    // same object.
    ObscuredPrefs::DeleteKey("Item.02.Quantity");
    EXPECT_EQ(store.GetPoint(), 90);
    EXPECT_EQ(store.GetItemQuantity(2), 0);
}

// The store never flushes: the engine's end-of-frame and quit commits carry its writes to the file.
TEST(DataStoragePersistence, ValuesSurviveARestartOnTheSameDataDirectory) {
    // mkdtemp replaces the six X characters in place and needs a writable, null-terminated buffer,
    // hence a std::string that is not const.
    std::string pattern = (std::filesystem::temp_directory_path() / "ferrumo-datastore-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Taken only after mkdtemp, when pattern holds the name of the directory that was really
    // created.
    const std::filesystem::path dir = pattern;
    {
        // The inner braces are the first run of the game: h is destroyed at the closing brace,
        // which is the quit. The second block opens the same directory as the next start.
        fe::Harness        h(fe::Harness::Options{.seed = 1, .dataDir = dir});
        DataStorageManager store;
        store.SetUserID(4711);
        store.SetUserUUID("a1b2c3");
        store.SetMusic(false);
        store.SetLookAtStagePos({3.5f, 8.0f});
        store.SetItemQuantity(5, 2);
        // Ends a frame, so the values set above are committed here and those set later depend on
        // the quit.
        h.Step();
        store.SetPoint(120);  // written after the last frame: the quit commit takes it
    }
    {
        fe::Harness        h(fe::Harness::Options{.seed = 1, .dataDir = dir});
        DataStorageManager store;
        EXPECT_EQ(store.GetUserID(), 4711);
        EXPECT_EQ(store.GetUserUUID(), "a1b2c3");
        EXPECT_FALSE(store.GetMusic());
        EXPECT_EQ(store.GetLookAtStagePos(), fe::Vector2(3.5f, 8.0f));
        EXPECT_EQ(store.GetItemQuantity(5), 2);
        EXPECT_EQ(store.GetPoint(), 120);
        EXPECT_EQ(Prefs::GetInt("Data.Gem"), 120);
    }
    // The overload with an error code does not throw, so a directory that cannot be removed does
    // not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace game
