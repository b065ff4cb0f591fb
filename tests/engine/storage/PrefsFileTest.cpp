// The preference file on the disk: bad files moved aside, tampered values, nothing readable at rest.
#include <sqlite3.h>

#include <random>
#include <vector>

#include "StorageFixture.h"
#include "engine/storage/PrefsCipher.h"

namespace fe {
namespace {

std::string Junk(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string  bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// Runs sql on the file with its own connection, binding the given blobs as ?1, ?2, ...
void RunSql(const std::filesystem::path& file, const char* sql, const std::vector<std::string>& blobs = {}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    for (std::size_t i = 0; i < blobs.size(); ++i)
        sqlite3_bind_blob(s, static_cast<int>(i + 1), blobs[i].data(), static_cast<int>(blobs[i].size()),
                          SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// ---- files that cannot be used ---------------------------------------------------------------------

struct BadFile {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

const BadFile kBadFiles[] = {
    {"GarbageBytes",
     [](const std::filesystem::path& file) {
         WriteBytes(file, Junk(8192, 1));
         WriteBytes(file.string() + "-wal", Junk(512, 2));
     }},
    {"DatabaseOfAnotherLayout",
     [](const std::filesystem::path& file) { RunSql(file, "CREATE TABLE prefs (name TEXT, data BLOB)"); }},
    {"UnknownLayoutVersion",
     [](const std::filesystem::path& file) { RunSql(file, "PRAGMA user_version=7"); }},
    {"DamagedPages",
     [](const std::filesystem::path& file) {
         RunSql(file, "PRAGMA page_size=1024");
         RunSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
         RunSql(file,
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                "INSERT INTO prefs SELECT 'Stage.' || i, 3, printf('%.100c', 'x') FROM n");
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 8192u);
         bytes.replace(3 * 1024, 3 * 1024, Junk(3 * 1024, 3));
         WriteBytes(file, bytes);
     }},
};

void PrintTo(const BadFile& b, std::ostream* os) {
    *os << b.name;
}

class BadFileTest : public StorageTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, IsMovedAsideWithOneLineAndAFreshStoreKeepsTheWritesMadeMeanwhile) {
    const std::filesystem::path aside = File().string() + ".corrupt-1";
    GetParam().make(File());
    const std::string before = ReadBytes(File());

    ObscuredPrefs::SetInt("Data.point", 250);  // written before the file opens; must not be lost
    Log::ClearCapture();
    ASSERT_TRUE(Storage::Open(dir_));
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::Contains("Storage: prefs file \"" + File().string() + "\" is unusable ("));
    EXPECT_TRUE(Log::Contains("moved it to \"" + aside.string() + "\" and started a fresh one"));

    EXPECT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(ReadBytes(aside), before);
    EXPECT_EQ(Storage::OpenError(), "");

    EXPECT_EQ(ObscuredPrefs::GetInt("Data.point"), 250);
    Prefs::SetInt("OpenLevel", 2);
    Reopen();
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.point"), 250);
    EXPECT_EQ(Prefs::GetInt("OpenLevel"), 2);
    EXPECT_EQ(Log::Captured().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Storage, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageTest, EachBadFileIsKeptUnderItsOwnName) {
    const std::string first = Junk(4096, 4), second = Junk(4096, 5);
    WriteBytes(File(), first);
    ASSERT_TRUE(Storage::Open(dir_));
    Storage::Close();
    WriteBytes(File(), second);
    ASSERT_TRUE(Storage::Open(dir_));
    EXPECT_EQ(ReadBytes(File().string() + ".corrupt-1"), first);
    EXPECT_EQ(ReadBytes(File().string() + ".corrupt-2"), second);
    EXPECT_EQ(Log::CountContaining("is unusable"), 2u);
}

// A file that cannot be reached may hold the player's progress: it is never moved aside.
TEST_F(StorageTest, AFileThatCannotBeOpenedIsLeftAloneAndPrefsStayInMemory) {
    struct Case {
        const char* name;
        void (*block)(const std::filesystem::path& file);
        void (*unblock)(const std::filesystem::path& file);
    };
    std::vector<Case> cases = {
        {"a directory in its place",
         [](const std::filesystem::path& file) {
             std::filesystem::create_directory(file);
             WriteBytes(file / "inside.txt", "kept");
         },
         [](const std::filesystem::path& file) { std::filesystem::remove_all(file); }},
    };
    if (geteuid() != 0)  // the superuser reads any file whatever its mode
        cases.push_back({"a file of mode 000",
                         [](const std::filesystem::path& file) {
                             Storage::Open(file.parent_path());
                             Prefs::SetInt("Stage.1", 3);
                             Storage::Close();
                             std::filesystem::permissions(file, std::filesystem::perms::none);
                         },
                         [](const std::filesystem::path& file) {
                             std::filesystem::permissions(file, std::filesystem::perms::owner_all);
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.block(File());
        Log::ClearCapture();
        EXPECT_FALSE(Storage::Open(dir_));
        EXPECT_FALSE(Storage::IsOpen());
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_TRUE(Log::Contains("Storage: cannot open prefs file \"" + File().string() + "\" ("));
        EXPECT_TRUE(Log::Contains("it is left as it is and prefs are kept in memory only"));
        EXPECT_EQ(Storage::OpenError(), Log::Captured().front());
        EXPECT_TRUE(std::filesystem::exists(File()));
        EXPECT_FALSE(std::filesystem::exists(File().string() + ".corrupt-1"));
        if (std::filesystem::is_directory(File())) {
            EXPECT_EQ(ReadBytes(File() / "inside.txt"), "kept");
        }
        Prefs::SetInt("OpenLevel", 4);  // the run goes on in memory
        EXPECT_EQ(Prefs::GetInt("OpenLevel"), 4);
        c.unblock(File());
        ASSERT_TRUE(Storage::Open(dir_));
        EXPECT_EQ(Storage::OpenError(), "");
        EXPECT_EQ(Prefs::GetInt("OpenLevel"), 4);
        Storage::Close();
    }
}

TEST_F(StorageTest, ADataDirectoryThatCannotBeMadeKeepsPrefsInMemoryWithOneLine) {
    const std::filesystem::path notADirectory = dir_ / "file";
    WriteBytes(notADirectory, "a plain file");
    EXPECT_FALSE(Storage::Open(notADirectory));
    EXPECT_FALSE(Storage::IsOpen());
    Prefs::SetInt("OpenLevel", 3);
    EXPECT_EQ(Prefs::GetInt("OpenLevel"), 3);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::Contains("Storage: cannot use the data directory \"" + notADirectory.string() + "\""));
    EXPECT_EQ(ReadBytes(notADirectory), "a plain file");
}

// ---- tampered obscured values ----------------------------------------------------------------------

// The stored bytes of one obscured row, read and written with a connection of the test's own.
std::string StoredValue(const std::filesystem::path& file, const std::string& hashedKey) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM obscured_prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_blob(s, 1, hashedKey.data(), static_cast<int>(hashedKey.size()), SQLITE_TRANSIENT);
    std::string value;
    if (sqlite3_step(s) == SQLITE_ROW)
        value.assign(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

struct Tamper {
    const char* name;
    std::string (*alter)(std::string victim, const std::string& other);
    bool asText;  // stored back as TEXT instead of BLOB
};

const Tamper kTampers[] = {
    {"FlippedBit", [](std::string v, const std::string&) { return v[14] ^= 0x01, v; }, false},
    {"CutShort", [](std::string v, const std::string&) { return v.substr(0, 20); }, false},
    {"Emptied", [](std::string, const std::string&) { return std::string(); }, false},
    {"ValueOfAnotherKey", [](std::string, const std::string& other) { return other; }, false},
    {"TextInItsPlace", [](std::string, const std::string&) { return std::string("9999"); }, true},
};

void PrintTo(const Tamper& t, std::ostream* os) {
    *os << t.name;
}

class TamperTest : public StorageTest, public ::testing::WithParamInterface<Tamper> {};

TEST_P(TamperTest, AnAlteredValueReadsAsMissingWithOneLine) {
    ASSERT_TRUE(Storage::Open(dir_));
    ObscuredPrefs::SetInt("Data.point", 250);
    ObscuredPrefs::SetInt("Item.01.Quantity", 99999);
    ObscuredPrefs::SetString("Data.owner_name", "ぶた");
    Storage::Close();

    const PrefsCipher cipher(Storage::kDefaultObscuringKey);
    const std::string victim = cipher.HashKey("Data.point");
    const std::string other = StoredValue(File(), cipher.HashKey("Item.01.Quantity"));
    ASSERT_FALSE(other.empty());
    const std::string altered = GetParam().alter(StoredValue(File(), victim), other);
    RunSql(File(),
           GetParam().asText ? "UPDATE obscured_prefs SET value = CAST(?2 AS TEXT) WHERE key = ?1"
                             : "UPDATE obscured_prefs SET value = ?2 WHERE key = ?1",
           {victim, altered});

    ASSERT_TRUE(Storage::Open(dir_));
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.point", -5), -5);
    EXPECT_FALSE(ObscuredPrefs::HasKey("Data.point"));
    EXPECT_EQ(ObscuredPrefs::GetString("Data.point", "none"), "none");
    EXPECT_EQ(Log::Captured(), std::vector<std::string>{"ObscuredPrefs: the stored value of \"Data.point\" "
                                                        "failed its integrity check and reads as missing"});
    EXPECT_EQ(ObscuredPrefs::GetInt("Item.01.Quantity"), 99999);
    EXPECT_EQ(ObscuredPrefs::GetString("Data.owner_name"), "ぶた");

    // A fresh write heals the key.
    ObscuredPrefs::SetInt("Data.point", 7);
    Reopen();
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.point"), 7);
    EXPECT_EQ(Log::Captured().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ObscuredPrefs, TamperTest, ::testing::ValuesIn(kTampers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- nothing readable at rest ----------------------------------------------------------------------

TEST_F(StorageTest, ObscuredKeysAndValuesNeverAppearInTheFile) {
    const std::string stage =
        "LIMIT MOVES/30\nCOLLECT COUNT 12/8\nSTARS 1000/2000/3000\n" + std::string(3000, '1');
    const int                      uid = 987654321;
    const std::string              uidBytes(reinterpret_cast<const char*>(&uid), sizeof uid);
    const std::vector<std::string> hidden = {
        "Data.owner_name",    "ZebraOwnerName", "Data.user_uid",     uidBytes,
        "Stage.0001.Content", "COLLECT COUNT",  std::string(64, '1')};

    ASSERT_TRUE(Storage::Open(dir_));
    ObscuredPrefs::SetString("Data.owner_name", "ZebraOwnerName");
    ObscuredPrefs::SetInt("Data.user_uid", uid);
    ObscuredPrefs::SetString("Stage.0001.Content", stage);
    Prefs::SetString("PlainControlKey", "PlainControlValue");  // shows the search would find text
    ASSERT_TRUE(Storage::Commit());

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in the write-ahead log" : "after closing");
        const std::string bytes = FileBytes();
        EXPECT_NE(bytes.find("PlainControlKey"), std::string::npos);
        EXPECT_NE(bytes.find("PlainControlValue"), std::string::npos);
        for (const std::string& text : hidden) EXPECT_EQ(bytes.find(text), std::string::npos) << text;
        Storage::Close();
    }
    ASSERT_TRUE(Storage::Open(dir_));
    EXPECT_EQ(ObscuredPrefs::GetString("Stage.0001.Content"), stage);
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.user_uid"), uid);
}

TEST_F(StorageTest, TheObscuringKeyIsASettingThatSelectsWhichValuesRead) {
    ASSERT_TRUE(Storage::Open(dir_));
    ObscuredPrefs::SetInt("Data.point", 9);
    EXPECT_FALSE(Storage::SetObscuringKey("while open"));
    Storage::Close();
    EXPECT_FALSE(Storage::SetObscuringKey(""));
    EXPECT_EQ(Log::CountContaining("obscuring key"), 2u);

    ASSERT_TRUE(Storage::SetObscuringKey("from the settings file"));
    ASSERT_TRUE(Storage::Open(dir_));
    EXPECT_FALSE(ObscuredPrefs::HasKey("Data.point"));
    ObscuredPrefs::SetInt("Data.point", 4);
    Storage::Close();

    ASSERT_TRUE(Storage::SetObscuringKey(std::string(Storage::kDefaultObscuringKey)));
    ASSERT_TRUE(Storage::Open(dir_));
    EXPECT_EQ(ObscuredPrefs::GetInt("Data.point"), 9);
    EXPECT_EQ(Log::Captured().size(), 2u);
}

}  // namespace
}  // namespace fe
