// The game's compiled-in constants: server script paths, limits, starting values, display names,
// store product identifiers, and the advertising keys, which are settings with built-in defaults.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "online/protocol/RequestDigest.h"

namespace game {

struct Common {
    // ---- numbers --------------------------------------------------------------------------------------
    static constexpr int HTTP_TIMEOUT_SEC = 15;           // the server requests that set a time-out
    static constexpr int APP_VERSION_AT_INSTALL = 29;     // data version of the built-in stage texts
    static constexpr int APP_VERSION_MAX_STAGE_NO = 160;  // last stage
    static constexpr int INIT_POINT = 100;                // coins given at the first run
    static constexpr int EXTRA_FAILED_MOVES = 5;          // moves added to continue a lost moves stage
    static constexpr int EXTRA_FAILED_SECS = 30;          // seconds added to continue a lost time stage
    static constexpr int EXTRA_FAILED_ADS_MOVES = 4;      // moves named by the video form of that offer
    static constexpr int EXTRA_FAILED_ADS_SECS = 20;      // seconds named by the video form of that offer

    // ---- texts ----------------------------------------------------------------------------------------
    // The 62 letters and digits the random parts of a new player's identifier text are drawn from.
    static constexpr std::string_view RANDOM_WORDS =
        "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view APP_NAME = "ぺけらんDX";
    static constexpr std::string_view TRUCK = "出荷トラック";
    static constexpr std::string_view LARGE_BLACK = "ラージボム";
    static constexpr std::string_view WILD_BOAR = "クロス土管";
    static constexpr std::string_view KING_BUTA = "金のオーブ";
    static constexpr std::string_view CLOVER = "クローバー";
    static constexpr std::string_view POINT = "コイン";
    static constexpr std::string_view STAGE = "ステージ";
    static constexpr std::string_view COUNTRY_NAME_JAPAN = "日本";
    static constexpr std::string_view COUNTRY_NAME_KOREAN = "韓国";
    static constexpr std::string_view COUNTRY_NAME_TAIWAN = "台湾";
    static constexpr std::string_view PLIST_LANGTYPE = "jp";
    static constexpr std::string_view PACKAGE_NAME = "jp.halvek.Tobelin2";

    // ---- store product identifiers ----------------------------------------------------------------------
    static constexpr std::string_view PURCHASE_ITEM_100 = "vorlane_point_100";
    static constexpr std::string_view PURCHASE_SET_BEGINNER_01 = "vorlane_set_beginner_01";
    static constexpr std::string_view PURCHASE_SET_170 = "vorlane_set_170";
    static constexpr std::string_view PURCHASE_SET_510 = "vorlane_set_510";
    static constexpr std::string_view PURCHASE_POINT_30 = "vorlane_point_30";
    static constexpr std::string_view PURCHASE_POINT_150 = "vorlane_point_150";
    static constexpr std::string_view PURCHASE_POINT_450 = "vorlane_point_450";
    static constexpr std::string_view PURCHASE_POINT_1300 = "vorlane_point_1300";
    static constexpr std::string_view PURCHASE_POINT_1850 = "vorlane_point_1850";

    // ---- server scripts -----------------------------------------------------------------------------------
    // Paths under the game server's address (the --server setting); ServerAddress joins the two.
    static constexpr std::string_view URL_LOGIN = "release/login.php";
    static constexpr std::string_view URL_REGISTER = "release/register.php";
    static constexpr std::string_view URL_UPDATE_VERSION = "release/update_version.php";
    static constexpr std::string_view URL_SCORE_UPLOAD = "release/score_upload.php";
    static constexpr std::string_view URL_USERS_DATE_UPLOAD = "release/users_date_upload.php";
    static constexpr std::string_view URL_GET_DAILY_BONUS = "release/get_daily_bonus.php";
    static constexpr std::string_view URL_GET_DAILY_BONUS_AD = "release/get_daily_bonus_ad.php";
    static constexpr std::string_view URL_GET_DAILY_CONTENT = "release/get_daily_content.php";
    static constexpr std::string_view URL_BUY_ITEM = "release/buy_item.php";
    static constexpr std::string_view URL_SET_ALL_ITEM = "release/set_all_item.php";
    static constexpr std::string_view URL_SET_POINT = "release/set_point.php";
    static constexpr std::string_view URL_BUY_LIFE = "release/buy_life.php";
    static constexpr std::string_view URL_MAIL_ITEM_VERIFICATION = "release/mail_item_verification.php";
    static constexpr std::string_view URL_SCORE_RANKING_ALL = "release/score_ranking_all.php";
    static constexpr std::string_view URL_BACKUP_UPLOAD = "release/backup_upload.php";
    static constexpr std::string_view URL_BACKUP_DOWNLOAD = "release/backup_download.php";
    static constexpr std::string_view URL_BACKUP_DOWNLOAD_2 = "release/backup_download_2.php";
    static constexpr std::string_view URL_GET_DATE_VERIFICATION = "release/get_date_verification.php";
    static constexpr std::string_view URL_GET_FRIENDS_VERIFICATION = "release/get_friends_verification.php";
    static constexpr std::string_view URL_GET_PLAYERSETTING_VERIFICATION =
        "release/get_player_setting_verification.php";
    static constexpr std::string_view URL_REGISTER_OWNER_NAME = "release/register_owner_name.php";
    static constexpr std::string_view URL_GET_SHOP_CONTENT = "release/get_shop_content.php";
    static constexpr std::string_view URL_BUY_CONTENT = "release/buy_content.php";

    // Web pages: the first three on the game server's host, the privacy page on the maker's own host.
    static constexpr std::string_view URL_TERMS_OF_SERVICE = "rule.php";
    static constexpr std::string_view URL_SUPPORT = "support.php";
    static constexpr std::string_view URL_STORE = "store.php";
    static constexpr std::string_view URL_PRIVACY_POLICY = "policy/policy.php";

    // A path under a base address, with exactly one "/" between them ("https://h/" or "https://h").
    static std::string ServerAddress(std::string_view base, std::string_view path);
    // A script's full address on the running App's game server (CommonSettings::serverBase).
    static std::string ServerURL(std::string_view path);

    // ---- advertising keys
    // ------------------------------------------------------------------------------------ Built-in defaults;
    // DATA_DIR/ferrumo.conf may replace them ("ad_key = ...", "ad_app_id = ..."). AD_KEY is given to the
    // advertising service at start; the network's application identifier is kept for that service's set-up
    // and read by no game code.
    static constexpr std::string_view kDefaultAdKey = "c3a97b04";
    static constexpr std::string_view kDefaultAdAppId = "ca-app-pub-0000000000000000~0000000000";
    // The install-attribution service's key (32 upper-case letters and digits); "attribution_key = ...".
    static constexpr std::string_view kDefaultAttributionKey = "F3RRUM0ATTR1BUT10NK3Y0000000001A";
    // The running App's values (the defaults outside an App).
    static std::string AD_KEY();
    static std::string AD_APP_ID();
    // The form an advertising key takes: 8 hexadecimal digits.
    static bool IsAdKey(std::string_view key);

    // ---- names
    // --------------------------------------------------------------------------------------------- The 13
    // characters refused in a player's name, in UTF-8.
    static constexpr std::array<std::string_view, 13> SPCHARAS = {
        "%", ";", ":", "'", "\u2019", "\"", "\u201D", "?", "&", "!", ",", "\u3001", " "};
    // True when the name holds one of SPCHARAS, comparing without regard to character width: a
    // full-width form ("％", the ideographic space) or the half-width "､" counts as its usual form.
    static bool HoldsRefusedCharacter(std::string_view name);
    // The name's length as the server counts it: in UTF-16 code units (a character beyond U+FFFF is two).
    static int Utf16Length(std::string_view name);
    // True when the name is empty or holds nothing but white space (Unicode's spaces and line breaks).
    static bool IsBlank(std::string_view name);
};

// The App's copy of the settings Common reads, made on first use; the app sets it from the config file
// before the first scene is built.
struct CommonSettings {
    std::string adKey{Common::kDefaultAdKey};
    std::string adAppId{Common::kDefaultAdAppId};
    std::string attributionKey{Common::kDefaultAttributionKey};
    // The game server's base address ("https://host/", or "http://127.0.0.1:PORT/" for the local server
    // the app starts); empty until the app sets it, and then every request fails as unreachable.
    std::string serverBase;
    // The web pages' hosts: the game server's web host (terms, support, store page) and the maker's
    // (privacy policy); "web_host = ..." and "policy_host = ..." in the config file. Empty: the game
    // server's own address, and the web host for the policy.
    std::string        webBase;
    std::string        policyBase;
    const std::string& WebBase() const { return webBase.empty() ? serverBase : webBase; }
    const std::string& PolicyBase() const { return policyBase.empty() ? WebBase() : policyBase; }
    // The whole-request time-out of a guarded request; tests shorten it.
    double requestTimeoutSec = Common::HTTP_TIMEOUT_SEC;
    // The constants of the request digests, agreed with the server.
    protocol::DigestKeys digestKeys = protocol::DigestKeys::Defaults();

    // The running App's settings; only inside an App.
    static CommonSettings& Current();
};

}  // namespace game
