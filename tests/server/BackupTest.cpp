// The data backup: a password set once a day, the backup read with it, and the account moved to the new
// device only right after the password was shown.
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace gameserver::test {
namespace {

using protocol::DigestScript;
using protocol::Script;

// Drives the backup scripts the way two devices would: the old one sets a password with its keys,
// the new one downloads by id and password and then claims the account under a uuid of its own.
// The helpers each send one form and, apart from Win, hand back the raw reply, so the tests
// compare whole strings. The order of calls and the fixture's clock matter: a move is accepted
// only after a recent download, and a new password only on a later day.
class BackupTest : public ServerTest {
  protected:
    void SetUp() override {
        ServerTest::SetUp();
        player = Register();
    }

    std::string SetPassword(const std::string& pw) {
        fe::WebForm form = Keys(player);
        form.AddField("pw", pw);
        return Reply(Script::BackupUpload, form);
    }
    // Sends no uuid, since a new device knows only the id and the password.
    std::string Download(int id, const std::string& pw) {
        fe::WebForm form;
        form.AddField("id", id);
        form.AddField("pw", pw);
        return Reply(Script::BackupDownload, form);
    }
    // Carries no password; the server accepts it on the strength of the download before it.
    std::string Move(int id, const std::string& uuid) {
        fe::WebForm form;
        form.AddField("id", id);
        form.AddField("uuid", uuid);
        return Reply(Script::BackupDownload2, form);
    }
    void Win(int stage, int score, int stars) {
        fe::WebForm form = Keys(player);
        // The first entry names the pair type, const char* and int, and the other braces convert
        // to it, so each value here has to be an int.
        for (const auto& [field, value] : {std::pair{"uno", player.id},
                                           {"stage_no", stage},
                                           {"score", score},
                                           {"starcount", stars},
                                           {"appver", 29},
                                           {"success", 1},
                                           {"dougu_times", 0},
                                           {"choosing_friend_id", 1}})
            form.AddField(field, value);
        // The key is computed over score, then stage, not in the order of the form's fields.
        form.AddField("value_key", ValueKey(DigestScript::ScoreUpload, {score, stage}));
        ASSERT_EQ(Split(Reply(Script::ScoreUpload, form), ",").size(), 3u);
    }
    std::string NewUuid() const {
        return "fedcba9876543210fedcba9876543210_QwEr_" + std::to_string(player.id) + "_zxcvBNM1";
    }

    // Not changed after SetUp, so once the account has moved it still holds the old device's keys.
    Player player;
};

TEST_F(BackupTest, PasswordIsSetOnceADay) {
    EXPECT_EQ(SetPassword("piggybank"), "success,1");
    AdvanceSeconds(3600);
    // Refused at 13:00; the reply gives the time of the accepted password and the midnight from
    // which a new one may be set.
    EXPECT_EQ(SetPassword("piggybank2"), "once,0,0,2024-06-10 12:00:00,2024-06-11 00:00:00");
    // The refused password was not stored.
    EXPECT_EQ(Download(player.id, "piggybank2"), "error_auth");
    // 1 + 11 hours after noon is exactly midnight, so the limit goes by calendar day, not by 24
    // hours.
    AdvanceSeconds(11 * 3600);
    EXPECT_EQ(SetPassword("piggybank2"), "success,1");
    EXPECT_EQ(Download(player.id, "piggybank"), "error_auth");
    EXPECT_EQ(Split(Download(player.id, "piggybank2"), ",")[0], "2024-06-11 00:00:00");
}

TEST_F(BackupTest, DownloadCarriesBalancesAndEveryStageUpToTheLastPlayed) {
    EXPECT_EQ(Download(player.id, "piggybank"), "error_auth") << "no password set yet";
    ASSERT_EQ(SetPassword("piggybank"), "success,1");
    Win(1, 1500, 3);
    Win(3, 900, 1);
    // The last six numbers are score and stars for stages 1 to 3. Stage 2 was not played and is
    // sent as 0,0, so a pair's position tells its stage.
    EXPECT_EQ(Download(player.id, "piggybank"),
              "2024-06-10 12:00:00,Registering,100,0,0,0,0,0,1500,3,0,0,900,1");
    // An id that doesn't match gets the same answer as a wrong password.
    EXPECT_EQ(Download(player.id + 1, "piggybank"), "error_auth");
    EXPECT_EQ(Download(player.id, "piggybanK"), "error_auth");
}

TEST_F(BackupTest, AccountMovesToTheNewDeviceOnlyRightAfterTheDownload) {
    ASSERT_EQ(SetPassword("piggybank"), "success,1");
    EXPECT_EQ(Move(player.id, NewUuid()), "error_auth") << "without a download";

    ASSERT_NE(Download(player.id, "piggybank"), "error_auth");
    EXPECT_EQ(Move(player.id, "fedcba_QwEr_999_zxcvBNM1"), "error_form") << "another id inside the uuid";
    EXPECT_EQ(Move(player.id, "_" + std::to_string(player.id) + "_zxcvBNM1"), "error_form");
    // 660 seconds after the download the move is refused, though the form is now well formed.
    AdvanceSeconds(11 * 60);
    EXPECT_EQ(Move(player.id, NewUuid()), "error_auth") << "too late";

    ASSERT_NE(Download(player.id, "piggybank"), "error_auth");
    EXPECT_EQ(Move(player.id, NewUuid()), "success");
    // The successful move used up the download.
    EXPECT_EQ(Move(player.id, NewUuid()), "error_auth") << "once per download";

    fe::WebForm oldDevice = Keys(player);
    oldDevice.AddField("appver", 29);
    EXPECT_EQ(Reply(Script::Login, oldDevice), "error_auth");
    fe::WebForm newDevice;
    newDevice.AddField("id", player.id);
    newDevice.AddField("uuid", NewUuid());
    newDevice.AddField("appver", 29);
    EXPECT_EQ(Reply(Script::Login, newDevice), "100,0,0,0,0,0,0,30,hasNOT");
}

TEST_F(BackupTest, PasswordIsKeptOnlyAsASaltedHash) {
    ASSERT_EQ(SetPassword("piggybank"), "success,1");
    // The files are read only after the server has stopped.
    StopServer();
    std::string contents;
    // Recent rows may still be in the write-ahead log instead of the main file; the log may also
    // be gone, so a file that doesn't open is skipped.
    for (const char* suffix : {"", "-wal"}) {
        std::FILE* file = std::fopen((dbPath.string() + suffix).c_str(), "rb");
        if (!file) continue;
        char        buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, n);
        std::fclose(file);
    }
    // With nothing read, the searches for absent text would pass without proof.
    ASSERT_FALSE(contents.empty());
    EXPECT_EQ(contents.find("piggybank"), std::string::npos);
    EXPECT_EQ(contents.find(player.uuid), std::string::npos);
    // Finding the hash's prefix shows that the password record is among the bytes searched.
    EXPECT_NE(contents.find("pbkdf2-sha256$"), std::string::npos);
}

}  // namespace
}  // namespace gameserver::test
