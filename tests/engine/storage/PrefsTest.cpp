// Both preference stores: typed reads with defaults, deletes, visibility before commit, reopening.
#include <sqlite3.h>
#include <sys/wait.h>

#include <climits>
#include <cmath>
#include <limits>

#include "StorageFixture.h"

namespace fe {
namespace {

// The two stores share one set of static functions; tests run against each through this table.
struct Store {
    // Doubles as the test name suffix and as the printed parameter, so it has to be unique and
    // hold nothing but letters, digits and underscores, as GoogleTest demands.
    const char* name;
    bool (*HasKey)(std::string_view);
    int (*GetInt)(std::string_view, int);
    void (*SetInt)(std::string_view, int);
    float (*GetFloat)(std::string_view, float);
    void (*SetFloat)(std::string_view, float);
    std::string (*GetString)(std::string_view, std::string_view);
    void (*SetString)(std::string_view, std::string_view);
    void (*DeleteKey)(std::string_view);
    void (*DeleteAll)();
};

// The entries are positional and must follow the field order of Store. No two fields share a
// function type, so swapped entries fail to compile. Function pointers carry no default arguments,
// which is why tests going through the table pass a default to the getters each time.
const Store kPlain{"Prefs",           &Prefs::HasKey,   &Prefs::GetInt,    &Prefs::SetInt,
                   &Prefs::GetFloat,  &Prefs::SetFloat, &Prefs::GetString, &Prefs::SetString,
                   &Prefs::DeleteKey, &Prefs::DeleteAll};
const Store kObscured{"ObscuredPrefs",           &ObscuredPrefs::HasKey,    &ObscuredPrefs::GetInt,
                      &ObscuredPrefs::SetInt,    &ObscuredPrefs::GetFloat,  &ObscuredPrefs::SetFloat,
                      &ObscuredPrefs::GetString, &ObscuredPrefs::SetString, &ObscuredPrefs::DeleteKey,
                      &ObscuredPrefs::DeleteAll};

// Rows in the file as another connection sees them: what a crash at this moment would leave.
int RowsOnDisk(const std::filesystem::path& file) {
    // -1 is the answer when the file cannot be opened or the query gives no row, so a missing file
    // or table cannot be mistaken for an empty store, which gives 0.
    sqlite3* db = nullptr;
    int      n = -1;
    // Read-only keeps this check from creating the file it looks for. A separate connection sees
    // committed transactions alone, so pending changes of the store do not count.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        // One sum over both tables: inserts and deletes move it, overwrites do not. If a table is
        // absent, prepare fails and leaves s null; the step then gives no row and n stays -1.
        sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM prefs) + (SELECT count(*) FROM obscured_prefs)",
                           -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    // Runs after a failed open as well, because SQLite normally hands out a handle even then;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return n;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Store.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Store& s, std::ostream* os) {
    *os << s.name;
}

class EachStore : public StorageTest, public ::testing::WithParamInterface<Store> {};

TEST_P(EachStore, ReadsGiveTheStoredValueOfItsTypeElseTheDefault) {
    const Store& s = GetParam();
    ASSERT_TRUE(Storage::Open(dir_));

    EXPECT_FALSE(s.HasKey("Data.point"));
    // Two different defaults for the same absent key, 0 and 7, show that the caller's value comes
    // back and not a fixed zero.
    EXPECT_EQ(s.GetInt("Data.point", 0), 0);
    EXPECT_EQ(s.GetInt("Data.point", 7), 7);
    EXPECT_EQ(s.GetFloat("Data.point", 0.0f), 0.0f);
    EXPECT_EQ(s.GetString("Data.point", ""), "");
    EXPECT_EQ(s.GetString("Data.point", "UserUUID No Key Error"), "UserUUID No Key Error");

    // The explicit length matters: built from the literal alone, the string would stop at the NUL
    // and hold just "a". All three bytes must come back, before and after reopening.
    const std::string withNul("a\0b", 3);
    s.SetInt("Data.point", 250);
    s.SetInt("Item.05.Quantity", -1);
    s.SetInt("Data.min", INT_MIN);
    // 12.375 is 99/8, exact in binary, so the comparisons below can demand equality without a
    // tolerance.
    s.SetFloat("Data.LookAtStagePos.x", -12.375f);
    s.SetString("Data.owner_name", "ぶた太郎");
    s.SetString("Data.bytes", withNul);
    // An empty string is a stored value, not an absent key: HasKey must be true for it now and
    // after the reopen.
    s.SetString("Data.empty", "");
    EXPECT_TRUE(s.HasKey("Data.point"));
    EXPECT_TRUE(s.HasKey("Data.empty"));
    EXPECT_EQ(s.GetInt("Data.point", 0), 250);
    EXPECT_EQ(s.GetInt("Item.05.Quantity", 0), -1);
    EXPECT_EQ(s.GetInt("Data.min", 0), INT_MIN);
    EXPECT_EQ(s.GetFloat("Data.LookAtStagePos.x", 0.0f), -12.375f);
    EXPECT_EQ(s.GetString("Data.owner_name", ""), "ぶた太郎");
    EXPECT_EQ(s.GetString("Data.bytes", ""), withNul);

    // A key read as another type than it holds gives the default.
    EXPECT_EQ(s.GetString("Data.point", "none"), "none");
    // No conversion between numbers either: the stored 250 does not come back as 250.0f, and two
    // lines down -12.375f does not come back as -12.
    EXPECT_EQ(s.GetFloat("Data.point", 1.5f), 1.5f);
    EXPECT_EQ(s.GetInt("Data.owner_name", 3), 3);
    EXPECT_EQ(s.GetInt("Data.LookAtStagePos.x", 4), 4);

    // A write replaces the value and its type.
    s.SetString("Data.point", "250");
    // The text "250" is not parsed into a number, so the int read falls back to 0.
    EXPECT_EQ(s.GetInt("Data.point", 0), 0);
    EXPECT_EQ(s.GetString("Data.point", ""), "250");

    s.DeleteKey("Data.point");
    // Deleting a key that does not exist is allowed and quiet; the empty log at the end of the
    // test covers it.
    s.DeleteKey("never.written");
    EXPECT_FALSE(s.HasKey("Data.point"));
    EXPECT_EQ(s.GetString("Data.point", "gone"), "gone");
    EXPECT_TRUE(s.HasKey("Data.owner_name"));

    // The same after the values went through the file.
    Reopen();
    EXPECT_FALSE(s.HasKey("Data.point"));
    EXPECT_EQ(s.GetInt("Item.05.Quantity", 0), -1);
    EXPECT_EQ(s.GetInt("Data.min", 0), INT_MIN);
    EXPECT_EQ(s.GetFloat("Data.LookAtStagePos.x", 0.0f), -12.375f);
    EXPECT_EQ(s.GetString("Data.owner_name", ""), "ぶた太郎");
    EXPECT_EQ(s.GetString("Data.bytes", ""), withNul);
    EXPECT_TRUE(s.HasKey("Data.empty"));
    // The type has to survive the file too: a string read back as an int still gives the default.
    EXPECT_EQ(s.GetInt("Data.owner_name", 3), 3);

    // Checked once in memory and once after reopening, so a DeleteAll that cleared the memory but
    // left the rows behind would show.
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("Data.owner_name"));
    Reopen();
    EXPECT_FALSE(s.HasKey("Data.owner_name"));
    EXPECT_FALSE(s.HasKey("Item.05.Quantity"));
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_P(EachStore, FloatsKeepEveryValueThroughTheFile) {
    const Store& s = GetParam();
    ASSERT_TRUE(Storage::Open(dir_));
    // Extremes that a detour through short decimal text would lose. EXPECT_EQ asks for the exact
    // value, not a near one.
    s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.SetFloat("big", std::numeric_limits<float>::max());
    s.SetFloat("inf", -std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a double into NULL, so this value needs a storage form that
    // avoids that. NaN is unequal to itself, hence isnan in the check.
    s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reopen();
    EXPECT_EQ(s.GetFloat("tiny", 0.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s.GetFloat("big", 0.0f), std::numeric_limits<float>::max());
    EXPECT_EQ(s.GetFloat("inf", 0.0f), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(s.GetFloat("nan", 0.0f)));
}

// The generator replaces the numeric suffixes 0 and 1 with the store names, so a failing test
// tells which store it ran against.
INSTANTIATE_TEST_SUITE_P(Prefs, EachStore, ::testing::Values(kPlain, kObscured),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageTest, TheTwoStoresKeepTheirOwnKeys) {
    ASSERT_TRUE(Storage::Open(dir_));
    Prefs::SetInt("Data.Gem", 1);
    ObscuredPrefs::SetInt("Data.Gem", 2);
    EXPECT_EQ(Prefs::GetInt("Data.Gem"), 1);
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.Gem"), 2);
    ObscuredPrefs::DeleteAll();
    EXPECT_EQ(Prefs::GetInt("Data.Gem"), 1);
    EXPECT_FALSE(ObscuredPrefs::HasKey("Data.Gem"));
    Prefs::SetInt("OpenLevel", 3);
    Prefs::DeleteAll();
    // Written after both DeleteAll calls. If a pending delete reached into the other store, or was
    // applied after this later write, the 5 would be gone on reopening.
    ObscuredPrefs::SetInt("Data.Gem", 5);
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("Data.Gem"));
    EXPECT_FALSE(Prefs::HasKey("OpenLevel"));
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.Gem"), 5);
}

TEST_F(StorageTest, WritesAreSeenAtOnceAndReachTheFileOnlyAtCommit) {
    ASSERT_TRUE(Storage::Open(dir_));
    Prefs::SetInt("OpenLevel", 12);
    ObscuredPrefs::SetString("Setting.daily_bonus", "hasNOT");
    EXPECT_EQ(Prefs::GetInt("OpenLevel"), 12);
    EXPECT_EQ(ObscuredPrefs::GetString("Setting.daily_bonus"), "hasNOT");
    // 0 and not -1: opening has already created both tables, while the two values set above are
    // still pending.
    EXPECT_EQ(RowsOnDisk(File()), 0);

    ASSERT_TRUE(Storage::Commit());
    EXPECT_EQ(RowsOnDisk(File()), 2);

    Prefs::DeleteKey("OpenLevel");
    EXPECT_FALSE(Prefs::HasKey("OpenLevel"));
    // The delete is visible to HasKey at once, but the file keeps both rows until Save commits.
    // Then the one row of the obscured store remains.
    EXPECT_EQ(RowsOnDisk(File()), 2);
    Prefs::Save();
    EXPECT_EQ(RowsOnDisk(File()), 1);
}

// A timer that stores the same number every second must not write the disk every second; a new value,
// or the same bits under another type, still reaches it.
TEST_F(StorageTest, WritingBackTheValueAKeyHoldsLeavesTheFileAlone) {
    ASSERT_TRUE(Storage::Open(dir_));
    Prefs::SetInt("OpenLevel", 12);
    Prefs::SetFloat("Volume", 0.5f);
    ObscuredPrefs::SetInt("Data.SupportTime", 0);
    ASSERT_TRUE(Storage::Commit());
    // The bytes include the write-ahead log, so a commit that merely appended the same values
    // there would be noticed as well.
    const std::string before = FileBytes();

    Prefs::SetInt("OpenLevel", 12);
    Prefs::SetFloat("Volume", 0.5f);
    ObscuredPrefs::SetInt("Data.SupportTime", 0);
    ASSERT_TRUE(Storage::Commit());
    EXPECT_EQ(FileBytes(), before);

    ObscuredPrefs::SetInt("Data.SupportTime", 1);
    // Negative zero compares equal to 0.0f, so an ordinary comparison after the reopen would miss
    // a lost sign; signbit catches it.
    Prefs::SetFloat("Volume", -0.0f);
    ASSERT_TRUE(Storage::Commit());
    EXPECT_NE(FileBytes(), before);
    Reopen();
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.SupportTime"), 1);
    EXPECT_TRUE(std::signbit(Prefs::GetFloat("Volume")));
    EXPECT_EQ(Prefs::GetInt("OpenLevel"), 12);
}

// The frame loop commits at the end of each frame; a process killed mid-frame must leave exactly what
// the last commit wrote. The child process plays such a run and ends without any cleanup.
TEST_F(StorageTest, AProcessEndingBeforeTheFramesCommitLosesOnlyThatFrame) {
    // Fork comes before the parent opens the store, and must stay so: an open SQLite connection
    // may not be carried into a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A failed assertion in the child would not reach the parent's results, so the exit code
        // reports the step: 2 for open, 3 for commit. _exit skips static destructors and exit
        // handlers, so nothing gets a late chance to write the pending frame.
        if (!Storage::Open(dir_)) _exit(2);
        Prefs::SetInt("OpenLevel", 4);
        ObscuredPrefs::SetInt("Data.point", 100);
        ObscuredPrefs::SetString("Data.owner_name", "first");
        if (!Storage::Commit()) _exit(3);
        // The next frame: overwrites, a new key and a delete, never committed.
        Prefs::SetInt("OpenLevel", 5);
        ObscuredPrefs::SetInt("Data.point", 90);
        ObscuredPrefs::SetInt("Data.user_play_times", 1);
        ObscuredPrefs::DeleteKey("Data.owner_name");
        _exit(0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Settles that the child exited by itself and was not ended by a signal; without that,
    // WEXITSTATUS has no meaning.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(Storage::Open(dir_));
    EXPECT_EQ(Prefs::GetInt("OpenLevel"), 4);
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.point"), 100);
    EXPECT_EQ(ObscuredPrefs::GetString("Data.owner_name"), "first");
    EXPECT_FALSE(ObscuredPrefs::HasKey("Data.user_play_times"));
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(StorageTest, UseBeforeOpenWorksInMemoryAndLandsInTheFileOnOpen) {
    ASSERT_TRUE(Storage::Open(dir_));
    Prefs::SetInt("Data.LookAtStageNo", 8);
    ObscuredPrefs::SetInt("Data.point", 10);
    Prefs::SetInt("has_level_up", 1);
    Storage::Close();
    // Empties the capture so that the counts below start from zero.
    Log::ClearCapture();

    // Three kinds of change while closed: overwriting a key the file holds, deleting one it holds,
    // and adding a new one. The file's old 10 and 1 must not win over them on opening.
    ObscuredPrefs::SetInt("Data.point", 20);
    Prefs::DeleteKey("has_level_up");
    Prefs::SetString("story_has_read_3", "x");
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.point"), 20);
    // Without a file the commit fails and logs one line, yet the pending changes stay in memory
    // for the next Open.
    EXPECT_FALSE(Storage::Commit());
    EXPECT_EQ(Log::CountContaining("no prefs file is open"), 1u);
    EXPECT_EQ(Log::Captured().size(), 1u);

    // Opening applies the writes made meanwhile over the file's values; the next commit writes them.
    ASSERT_TRUE(Storage::Open(dir_));
    EXPECT_EQ(Prefs::GetInt("Data.LookAtStageNo"), 8);
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.point"), 20);
    EXPECT_FALSE(Prefs::HasKey("has_level_up"));
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Data.LookAtStageNo"), 8);
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.point"), 20);
    EXPECT_FALSE(Prefs::HasKey("has_level_up"));
    EXPECT_EQ(Prefs::GetString("story_has_read_3"), "x");
    EXPECT_EQ(Log::Captured().size(), 1u);
}

}  // namespace
}  // namespace fe
