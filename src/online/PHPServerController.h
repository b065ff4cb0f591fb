// PHPServerController: the server component of each scene — the request digest, random letters for
// account texts, the date push on pause, and the readers of the skill-table and player-setting replies.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "foundation/debug/DebugSettings.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/protocol/RequestDigest.h"

namespace game {

class PHPServerController : public fe::Behaviour {
  public:
    // The store holds nothing of its own; every call reads and writes the preferences.
    DataStorageManager _DataStorageManager;
    // The developer switches; login_verification logs each stored skill-table entry. Set by the scene.
    std::shared_ptr<game::DebugSettings> DebugSettings;

    // The 64 lower-case hexadecimal digits of the SHA-256 digest of key's UTF-8 bytes.
    static std::string CreateSha256(std::string_view key);
    // A request's `value_key`: the digest of the decimal text of the script's agreed integer, built from
    // the given values with the constants of CommonSettings::digestKeys.
    static std::string ValueKey(protocol::DigestScript script, std::initializer_list<std::int32_t> inputs);
    // bit characters drawn uniformly from Common::RANDOM_WORDS by the secure random source; bit of 0 or
    // less gives the empty text (as does a generator that cannot be seeded, with a log line).
    static std::string GetRandomWords(int bit);

    // The date push of the lives timer: the server records now as the player's previous date. Not sent
    // while no uuid is stored (the player has not registered yet).
    void PHP_Update_Users_Date(std::string id, std::string uuid);
    // The item-stock push: the local stocks of items 1 to 5, which the server takes only where they are
    // lower than its own. For the board tools to send right after spending one, from any scene.
    void PHP_SetAllItem(std::string id, std::string uuid, std::array<int, 5> sums);

    // Stores the companion skill table from a "release/get_friends_verification.php" reply: exactly 32
    // entries, each of 8 fields; an entry of the wrong length, companion or level is logged and skipped.
    // False when a field that must be a number is none: then nothing is stored, the table stored before
    // stays, and the sender treats the reply as a failed request.
    bool UpdateFriendDexByServerString(std::string_view server_info);
    // Stores the daily limit of video lives from a "release/get_player_setting_verification.php" reply
    // ("success,N"); any other reply is logged and stores nothing. True when stored.
    bool UpdatePlayerSettingByServerString(std::string_view server_info);

  private:
    fe::Routine HTTP_Update_Users_Date(std::string id, std::string uuid);
    fe::Routine HTTP_SetAllItem(std::string id, std::string uuid, std::array<int, 5> sums);
    bool        LogsVerification() const { return DebugSettings && DebugSettings->login_verification; }
};

}  // namespace game
