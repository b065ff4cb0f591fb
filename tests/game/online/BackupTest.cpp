// The title's data backup against the real server: a password set on one device, the account restored on a
// second one (its own data directory), and every refused step told to the player with nothing applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "TitleFixture.h"
#include "core/Database.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/LoginManager.h"
#include "scenes/TitleBackupPages.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;

// Ten characters without a blank, so it passes the length check of 8 to 16.
constexpr std::string_view kPassword = "piggybank8";

// Plays the backup through the title's own buttons and fields, and reaches into the server's
// database only to prepare or count rows. One game runs at a time; the two devices differ by
// dataDir, which is switched between runs.
class BackupTest : public TitleTest {
  protected:
    // The first device registered (account 1), with balances and stages on the server, and started again
    // so that its login takes them.
    void StartFirstDevice() {
        RegisterDevice();
        // Written on the server only, after registration: the device gets to know these values
        // through the login of its next run.
        Sql("UPDATE accounts SET coins = 345, item1 = 1, item2 = 2, item3 = 3, item4 = 4, item5 = 5, "
            "name = 'Hanako' WHERE id = 1");
        // Stage 3 has no row, so a restore also has to cope with a gap between played stages.
        Sql("INSERT INTO stage_scores (account_id, stage, score, stars, achieved_at) VALUES "
            "(1, 1, 1500, 3, 0), (1, 2, 900, 1, 0), (1, 4, 2100, 2, 0)");
        StartRun();
        ASSERT_TRUE(UntilSettledOrPopup());
    }

    // A device of its own, registered as a new player, on its title.
    void StartSecondDevice() {
        // The run has to end first, because the new directory counts for the run started after it.
        if (running()) EndRun();
        dataDir = root / "second-device";
        std::filesystem::create_directories(dataDir);
        StartRun();
        ASSERT_TRUE(UntilSettledOrPopup());
        // The server gives ids in order of registration, and account 1 belongs to the first
        // device. The tests compare against this 2 to see whose account the device holds.
        ASSERT_EQ(DataStorageManager().GetUserID(), 2);
    }

    // Opens a connection of its own for each statement and closes it on return. An ASSERT leaves
    // this helper but not the calling test, which goes on with the failure recorded.
    void Sql(std::string_view sql) const {
        std::string                                 error;
        const std::unique_ptr<gameserver::Database> db = gameserver::Database::Open(serverDb.string(), error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(gameserver::Statement(*db, sql).Run()) << sql;
    }

    std::string Page(std::string_view path) const {
        return std::string(TitleBackupPages::kCanvas) + "/" + std::string(path);
    }
    // A page that does not exist counts as not shown, and so does one whose parent is inactive.
    bool Shown(std::string_view page) const {
        const fe::GameObject* found = fe::GameObject::Find(Page(page));
        return found && found->activeInHierarchy();
    }
    void Tap(std::string_view path) { ASSERT_TRUE(h->TapObject(path)) << path; }
    void Type(const fe::Ref<fe::InputField>& field, std::string_view text) { field->SetText(text); }
    // An answer is handled on the game's own steps, so after the last request has ended two more
    // steps run before a test looks at the pages.
    void SettleRequests() {
        ASSERT_TRUE(Pump([] { return fe::WebRequest::InFlightCount() == 0; }));
        h->Step(2);
    }

    // Walks from the title through settings and backup, so the earlier pages must be closed when
    // it is called again.
    void OpenUploadPage() {
        Tap(TitleBackupPages::kSettingButtonPath);
        Tap(Page("setting_page/Body/Btn_Backup"));
        Tap(Page("backup_page/Body/Btn_Upload"));
        ASSERT_TRUE(Shown("upload_page"));
    }
    // Expects the upload page to be open. A password refused on the device sends no request, and
    // the wait then finds none in flight.
    void Upload(std::string_view password) {
        Type(Login().upload_password_field, password);
        Tap(Page("upload_page/Body/Btn_Send"));
        SettleRequests();
    }
    void OpenDownloadPage() {
        Tap(TitleBackupPages::kSettingButtonPath);
        Tap(Page("setting_page/Body/Btn_Backup"));
        Tap(Page("backup_page/Body/Btn_Download"));
        ASSERT_TRUE(Shown("download_page"));
    }
    // Takes the id as text in the form the player sees, so that malformed ids can be typed too.
    void Download(std::string_view shownId, std::string_view password) {
        Type(Login().download_uid_field, shownId);
        Type(Login().download_password_field, password);
        Tap(Page("download_page/Body/Btn_Send"));
        SettleRequests();
    }
    // The first device's password set, and the second device on its download page.
    void BackUpThenOpenSecondDevice() {
        // The order matters: the password has to be on the server before the second device starts,
        // since the first device's run ends there.
        StartFirstDevice();
        OpenUploadPage();
        Upload(kPassword);
        ASSERT_TRUE(Shown("upload_result_page"));
        EXPECT_TRUE(fe::Log::Contains("Set PW success."));
        EXPECT_FALSE(fe::Log::Contains(kPassword)) << "the password is never logged";
        EXPECT_EQ(Login().upload_password_field->text(), "") << "nor kept once sent";
        StartSecondDevice();
        OpenDownloadPage();
    }

    std::string  UploadMessage() { return Login().upload_message->text; }
    std::string  DownloadMessage() { return Login().download_message->text; }
    // Returns -1 when the database cannot be read, so a failure is not mistaken for a count of 0.
    std::int64_t BackupHashes() const {
        std::string                                 error;
        const std::unique_ptr<gameserver::Database> db = gameserver::Database::Open(serverDb.string(), error);
        if (!db) return -1;
        gameserver::Statement count(*db, "SELECT count(*) FROM accounts WHERE backup_hash IS NOT NULL");
        return count.Step() ? count.Int(0) : -1;
    }
};

// What a device holds of its account: a restore changes all of it or none.
struct Held {
    int         id, coins, items[5], stars[4], scores[4];
    std::string uuid, name;

    static Held Now() {
        DataStorageManager s;
        // The values follow the declaration order, with the arrays filled in by the loops. A new
        // field needs a place here and in the comparison, or a change to it would go unnoticed.
        Held               held{s.GetUserID(), s.GetPoint(), {}, {}, {}, s.GetUserUUID(), s.GetOwnerName()};
        // Items and stages are numbered from 1, the arrays from 0.
        for (int i = 0; i < 5; ++i) held.items[i] = s.GetItemQuantity(i + 1);
        for (int n = 0; n < 4; ++n) {
            held.stars[n] = s.GetStageStarsCount(n + 1);
            held.scores[n] = s.GetStageScore(n + 1);
        }
        return held;
    }
    // The arrays go through std::equal because == on built-in arrays would compare addresses,
    // which differ between two objects.
    bool operator==(const Held& o) const {
        return id == o.id && coins == o.coins && std::equal(items, items + 5, o.items) &&
               std::equal(stars, stars + 4, o.stars) && std::equal(scores, scores + 4, o.scores) &&
               uuid == o.uuid && name == o.name;
    }
};

TEST_F(BackupTest, RestoreOnASecondDeviceTakesTheAccountWithItsBalancesAndStages) {
    BackUpThenOpenSecondDevice();
    // Kept to show that the restore replaces the identifier the device registered with.
    const std::string secondUuid = DataStorageManager().GetUserUUID();

    Download(LoginManager::ShownPlayerId(1), kPassword);
    EXPECT_TRUE(Shown("download_result_page"));
    EXPECT_FALSE(Shown("download_page"));
    EXPECT_TRUE(fe::Log::Contains("おかえりなさい Hanako"));
    EXPECT_FALSE(fe::Log::Contains(kPassword));
    EXPECT_EQ(Login().download_password_field->text(), "") << "the typed password is not kept";

    DataStorageManager store;
    EXPECT_EQ(store.GetUserID(), 1);
    EXPECT_NE(store.GetUserUUID(), secondUuid);
    EXPECT_EQ(store.GetOwnerName(), "Hanako");
    EXPECT_EQ(store.GetPoint(), 345);
    // Item n was given n pieces, so two swapped items would show.
    for (int item = 1; item <= 5; ++item) EXPECT_EQ(store.GetItemQuantity(item), item) << item;
    // The 0 in third place is the stage without a row on the server.
    constexpr int kStars[] = {3, 1, 0, 2}, kScores[] = {1500, 900, 0, 2100};
    for (int stage = 1; stage <= 4; ++stage) {
        EXPECT_EQ(store.GetStageStarsCount(stage), kStars[stage - 1]) << stage;
        EXPECT_EQ(store.GetStageScore(stage), kScores[stage - 1]) << stage;
    }

    // The next start logs in as the restored account, and the server's balances stay its own.
    EndRun();
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    EXPECT_EQ(DataStorageManager().GetUserID(), 1);
    EXPECT_EQ(DataStorageManager().GetPoint(), 345);
    EXPECT_EQ(ServerStock(1, 3), 3);
    // The second device's former account stays on the server; the restore does not delete it.
    EXPECT_EQ(Accounts(), 2);
}

TEST_F(BackupTest, EachRefusedPasswordIsToldAndNothingIsSent) {
    StartFirstDevice();
    OpenUploadPage();
    struct Case {
        std::string_view password, line;
    };
    // Each password breaks one rule: 7 characters, 17 characters, a blank within an accepted
    // length of 10, and nothing at all.
    const Case cases[] = {
        {"piggy77", "password長度不可少於8個字！"},
        {"piggybank12345678", "password長度不可超過16個字！"},
        {"piggy bank", "password不可包含空白！"},
        {"", "password不可為空白"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.password));
        // The log keeps growing over the cases, so the check is for one more line than before.
        const std::size_t before = fe::Log::CountContaining(c.line);
        Upload(c.password);
        EXPECT_EQ(fe::Log::CountContaining(c.line), before + 1);
        EXPECT_FALSE(UploadMessage().empty());
        EXPECT_TRUE(Shown("upload_page"));
    }
    // Looks at the server itself: after four refusals no account has a password hash.
    EXPECT_EQ(BackupHashes(), 0);
    Upload("piggy888");  // eight characters without a blank
    EXPECT_TRUE(Shown("upload_result_page"));
    EXPECT_EQ(BackupHashes(), 1);
}

TEST_F(BackupTest, SecondPasswordOfTheDayIsRefusedWithItsMessage) {
    StartFirstDevice();
    OpenUploadPage();
    Upload(kPassword);
    Tap(Page("upload_result_page/Body/Btn_Close"));
    OpenUploadPage();
    // Eleven characters, valid on the device, so the refusal comes from the limit of one password
    // a day.
    Upload("anotherpass");
    EXPECT_TRUE(fe::Log::Contains("you could NOT set pw in one day."));
    EXPECT_FALSE(Shown("upload_result_page"));
    EXPECT_TRUE(Shown("upload_page"));
    EXPECT_NE(UploadMessage().find("1日1回"), std::string::npos);
}

TEST_F(BackupTest, RefusedUploadIsToldWhenTheServerFails) {
    StartFirstDevice();
    OpenUploadPage();
    // Set before the upload, with a valid password, so that the request really goes out and meets
    // the error.
    Fault(Script::BackupUpload, FaultKind::Status500);
    Upload(kPassword);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) upload backup => "));
    EXPECT_FALSE(Shown("upload_result_page"));
    EXPECT_FALSE(UploadMessage().empty());
}

// Every refused restore leaves the second device exactly as it was, with its own account, and says so.
TEST_F(BackupTest, RefusedRestoreIsToldAndAppliesNothing) {
    BackUpThenOpenSecondDevice();
    // Taken after the second device has registered and before the first attempt; all cases are
    // compared with this one snapshot.
    const Held        before = Held::Now();
    const std::string firstId = LoginManager::ShownPlayerId(1);
    struct Case {
        const char*      what;
        std::string      id;
        std::string_view password;
        // Read only when fault is not None; the other cases need some value here, and it has no
        // effect.
        Script           faulty;  // BackupUpload: none
        FaultKind        fault;
        // Empty where no log line is checked; the message on the page is required in each case.
        std::string_view line;
    };
    // The first five rows fail on what was typed, the last two on the server's answer. 5f5e0fz has
    // the full seven characters but a z, so its leading digits must not be taken alone. 5f5e101 is
    // valid hexadecimal, 100000001, and comes out as id -1.
    const Case cases[] = {
        {"wrong password", firstId, "wrongpass1", Script::BackupUpload, FaultKind::None, "下載備份失敗："},
        {"id too short", "5f5e1", kPassword, Script::BackupUpload, FaultKind::None, ""},
        {"password too short", firstId, "piggy77", Script::BackupUpload, FaultKind::None, ""},
        {"not hexadecimal", "5f5e0fz", kPassword, Script::BackupUpload, FaultKind::None,
         "(ERROR) uid try to convert INT16 : "},
        {"beyond every id", "5f5e101", kPassword, Script::BackupUpload, FaultKind::None,
         "(ERROR) uid數值異常 : -1"},
        {"move refused", firstId, kPassword, Script::BackupDownload2, FaultKind::Status500, "Fail"},
        {"backup unreadable", firstId, kPassword, Script::BackupDownload, FaultKind::Garbage,
         "下載備份失敗："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault != FaultKind::None) Fault(c.faulty, c.fault);
        const std::size_t lines = c.line.empty() ? 0 : fe::Log::CountContaining(c.line);
        Download(c.id, c.password);
        if (!c.line.empty()) {
            EXPECT_EQ(fe::Log::CountContaining(c.line), lines + 1);
        }
        EXPECT_FALSE(DownloadMessage().empty());
        EXPECT_TRUE(Shown("download_page"));
        EXPECT_FALSE(Shown("download_result_page"));
        EXPECT_TRUE(Held::Now() == before);
        // The page stays open between cases, so an old message would satisfy the next case's check
        // even if nothing new was said.
        Login().download_message->text.clear();
    }
    // The device's own account still logs in at the next start.
    EndRun();
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    EXPECT_EQ(DataStorageManager().GetUserID(), 2);
}

// The server moved the account but its answer was lost: the device kept its own account, and trying again
// (a new download, a new identifier) brings the account here.
TEST_F(BackupTest, RestoreWhoseAnswerWasLostSucceedsWhenTriedAgain) {
    BackUpThenOpenSecondDevice();
    const Held before = Held::Now();
    // Spoils the answer to the second request of a restore; the first one, which fetches the
    // backup, still succeeds.
    Fault(Script::BackupDownload2, FaultKind::Garbage);
    Download(LoginManager::ShownPlayerId(1), kPassword);
    EXPECT_TRUE(Held::Now() == before);
    EXPECT_FALSE(DownloadMessage().empty());
    // No fault is set again: the first one was used up by a single request, so this attempt gets a
    // readable answer.
    Download(LoginManager::ShownPlayerId(1), kPassword);
    EXPECT_TRUE(Shown("download_result_page"));
    EndRun();
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    // Checked after a fresh start, so the new identifier has been accepted by a login and not
    // merely stored on the device.
    EXPECT_EQ(DataStorageManager().GetUserID(), 1);
    EXPECT_EQ(DataStorageManager().GetPoint(), 345);
}

}  // namespace
}  // namespace game::test
