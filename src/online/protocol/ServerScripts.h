// The game server's scripts: every address below "release/" that the game posts to.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace protocol {

enum class Script {
    Register = 0,
    UpdateVersion = 1,
    Login = 2,
    SetAllItem = 3,
    GetFriendsVerification = 4,
    GetPlayerSettingVerification = 5,
    BackupUpload = 6,
    BackupDownload = 7,
    BackupDownload2 = 8,
    ScoreUpload = 9,
    ScoreRankingAll = 10,
    UsersDateUpload = 11,
    GetDateVerification = 12,
    BuyLife = 13,
    GetDailyContent = 14,
    GetDailyBonus = 15,
    GetDailyBonusAd = 16,
    MailItemVerification = 17,
    RegisterOwnerName = 18,
    BuyItem = 19,
    GetShopContent = 20,
    BuyContent = 21,
    SetPoint = 22,
};
inline constexpr int kScriptCount = 23;

// The folder every script lies in, below the server's base address.
inline constexpr std::string_view kScriptFolder = "release/";

// Indexed by Script: the path below the base address.
inline constexpr std::array<std::string_view, kScriptCount> kScriptPaths{
    "release/register.php",
    "release/update_version.php",
    "release/login.php",
    "release/set_all_item.php",
    "release/get_friends_verification.php",
    "release/get_player_setting_verification.php",
    "release/backup_upload.php",
    "release/backup_download.php",
    "release/backup_download_2.php",
    "release/score_upload.php",
    "release/score_ranking_all.php",
    "release/users_date_upload.php",
    "release/get_date_verification.php",
    "release/buy_life.php",
    "release/get_daily_content.php",
    "release/get_daily_bonus.php",
    "release/get_daily_bonus_ad.php",
    "release/mail_item_verification.php",
    "release/register_owner_name.php",
    "release/buy_item.php",
    "release/get_shop_content.php",
    "release/buy_content.php",
    "release/set_point.php",
};

constexpr std::string_view ScriptPath(Script script) {
    return kScriptPaths[static_cast<int>(script)];
}

// The script's file name alone ("login.php").
constexpr std::string_view ScriptFile(Script script) {
    return ScriptPath(script).substr(kScriptFolder.size());
}

// Finds a script by its path ("release/login.php") or its file name ("login.php").
constexpr std::optional<Script> FindScript(std::string_view name) {
    for (int i = 0; i < kScriptCount; ++i) {
        const Script script = static_cast<Script>(i);
        if (name == ScriptPath(script) || name == ScriptFile(script)) return script;
    }
    return std::nullopt;
}

}  // namespace protocol
