// The table of the server's scripts: every path below "release/", found by path or file name.
#include <gtest/gtest.h>

#include "online/protocol/ServerScripts.h"

namespace protocol {
namespace {

TEST(ServerScriptsTest, PathsLieBelowReleaseAndAreFoundByPathOrFile) {
    EXPECT_EQ(kScriptPaths.size(), static_cast<std::size_t>(kScriptCount));
    for (int i = 0; i < kScriptCount; ++i) {
        const Script script = static_cast<Script>(i);
        SCOPED_TRACE(ScriptPath(script));
        EXPECT_EQ(ScriptPath(script).substr(0, 8), "release/");
        EXPECT_EQ(FindScript(ScriptPath(script)), script);
        EXPECT_EQ(FindScript(ScriptFile(script)), script);
    }
    EXPECT_EQ(ScriptPath(Script::GetPlayerSettingVerification),
              "release/get_player_setting_verification.php");
    EXPECT_EQ(ScriptFile(Script::BackupDownload2), "backup_download_2.php");
    EXPECT_FALSE(FindScript("release/"));
    EXPECT_FALSE(FindScript("Login.php"));
}

}  // namespace
}  // namespace protocol
