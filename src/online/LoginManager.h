// LoginManager: the title scene's manager — it fits the title, copies the built-in stage texts on the first
// run, brings the account up to date with the server (registration on a new device, the login chain on a
// registered one, data-version updates in both) and loads the game scene behind its progress bar.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "flow/map/MapIconInfo.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class ServerRequest;

struct DebugSettings;
class LifeTimer;
class LinkManager;
class PHPServerController;

class LoginManager : public fe::Behaviour {
  public:
    // The store version written at every start and shown on the title.
    static constexpr std::string_view kStoreVersion = "1.04";
    static constexpr std::string_view kRegisteringName = "Registering";
    // The shown player id is this minus the user id, in hexadecimal.
    static constexpr int kShownIdBase = 100000000;

    // ---- fields --------------------------------------------------------------------------------------
    std::string                          uuid;  // the device's identifier, taken when registration starts
    int                                  appver = 29;
    fe::Ref<fe::GameObject>              log_console;  // an on-device log console; destroyed at start
    fe::Ref<fe::GameObject>              loading_page;
    fe::Ref<fe::GameObject>              scene_loading_page;
    fe::Ref<fe::GameObject>              scene_loading_page_load;
    fe::Ref<fe::GameObject>              scene_loading_page_complete;
    fe::Ref<fe::Image>                   scene_loading_progressbar;
    fe::Sprite                           yellow_progress_bar;
    fe::Sprite                           green_progress_bar;
    fe::Ref<fe::Text>                    scene_loading_progress_text;
    fe::Ref<fe::Text>                    release_version_number;
    fe::Ref<fe::Text>                    release_user_uid;
    fe::Ref<fe::Text>                    show_id;
    fe::Ref<fe::Text>                    uid_info;
    fe::Ref<fe::Text>                    uuid_info;
    fe::Ref<fe::Text>                    txt_debug_realtime_version;
    fe::Ref<PHPServerController>         _PHPServerController;
    fe::Ref<LifeTimer>                   _LifeTimer;
    std::shared_ptr<game::DebugSettings> DebugSettings;
    fe::Ref<LinkManager>                 _LinkManager;
    fe::Ref<fe::CanvasScaler>            Title_Canvas_Bottom;
    fe::Ref<fe::CanvasScaler>            Title_Canvas_Top;
    fe::Ref<fe::GameObject>              debug_canvas_scale_fixer;

    // ---- the data backup's pages -----------------------------------------------------------------------
    fe::Ref<fe::GameObject> setting_page;
    fe::Ref<fe::GameObject> backup_page;
    fe::Ref<fe::GameObject> upload_page;
    fe::Ref<fe::GameObject> upload_result_page;
    fe::Ref<fe::GameObject> download_page;
    fe::Ref<fe::GameObject> download_result_page;
    fe::Ref<fe::InputField> upload_password_field;
    fe::Ref<fe::InputField> download_uid_field;
    fe::Ref<fe::InputField> download_password_field;
    // What went wrong, on the page that was used: a refused password, the once-a-day refusal, a refused
    // restore. Emptied when the page opens.
    fe::Ref<fe::Text> upload_message;
    fe::Ref<fe::Text> download_message;
    fe::Ref<fe::Text> download_result_text;  // the welcome back on the restore's success page

    void Start() override;

    // Music, the stage catalogue and its first-run copy, the loading cover, then one of the two chains.
    void Login();
    // Every debug switch off; the log console gone; the diagnostic labels hidden.
    void DetermineDebugOrRelease();
    void ResetAllStageContentByLocalMapCommon();
    // Start the two chains. A registration resumes from the request that failed: once register.php has
    // answered (the account is stored), it is never sent again for this device; until then it is sent
    // again with the uuid and letters it first went with (kept in the store across runs).
    void Register();
    void PHP_Update_Version_and_LoginVerification();

    // Applies the records of an update reply in order; a record that cannot be applied (a wrong shape or
    // type, a number that is none, a stage text the parser refuses) is logged and skipped, and the stored
    // values it would have replaced stay. The data version becomes the number of the last one applied.
    void UpdateStageAndMail(std::string_view str);

    // The item-stock push of the scene's server component (PHPServerController::PHP_SetAllItem); the
    // login no longer sends it, since it takes the server's stocks.
    void PHP_SetAllItem(std::string id, std::string uuid, int sum1, int sum2, int sum3, int sum4, int sum5);

    // The seeds of a new player besides the companions.
    void               InitAllAreaClearInfo();
    void               InitAllMapIconInfo();
    static MapIconInfo GetInitMapIconInfo(int index);

    void DisableLoadingPage();
    // Saves the lives and loads the game scene asynchronously behind the progress bar.
    void Btn_Play();
    void Btn_DebugCanvasScaleFixer();

    // ---- the data backup (LoginManager_Backup.cpp) ---------------------------------------------------
    void Btn_EnableSettingPage();
    void Btn_DisableSettingPage();
    void Btn_EnableDataBackupPage();
    void Btn_EnableDataUploadPage();
    void Btn_EnableDataDownloadPage();
    void Btn_DisableAllPage();
    // Checks the typed password and sets it as the account's backup password on the server.
    void Btn_Backup_Upload();
    // Checks the typed player id and password and restores that account's backup onto this device.
    void Btn_Backup_Download();
    void PHP_Upload_Backup(int id, std::string uuid, std::string pw);
    void PHP_Download_Backup(int id, std::string pw);

    // The player's id as shown: lower-case hexadecimal of 100000000 minus the user id.
    static std::string ShownPlayerId(int userId);
    // A typed shown id back to the user id; nothing for text that is not one (logged).
    static std::optional<int> UserIdFromShownId(std::string_view shown);
    // The loading cover is down: the chain has finished and Play may be used.
    bool Ready() const;

  private:
    // The registration's requests, in order; a retry starts at the one that failed.
    enum class RegisterStep { Register = 0, UpdateVersion = 1, FriendDex = 2, PlayerSetting = 3, Done = 4 };

    DataStorageManager                  store_;
    RegisterStep                        registerStep_ = RegisterStep::Register;
    std::shared_ptr<fe::AsyncOperation> sceneLoad_;
    fe::RoutineHandle                   backupRoutine_;  // the backup request on its way, one at a time

    // A backup as the server sent it, read whole before any of it is applied.
    struct Backup {
        std::string                      name;
        int                              coins = 0;
        std::array<int, 5>               items{};
        std::vector<std::pair<int, int>> stages;  // score and stars of stage 1, 2, ...
    };

    fe::Routine           RegisterCor();
    fe::Routine           HTTP_Upload_Backup(int id, std::string uuid, std::string pw);
    fe::Routine           HTTP_Download_Backup(int id, std::string pw);
    std::optional<Backup> ReadBackup(const std::vector<std::string>& fields) const;
    void                  ApplyBackup(const Backup& backup, int id, const std::string& newUuid);
    fe::Routine           HTTP_Update_Version_and_LoginVerification();
    fe::Routine           LoadScene();

    void FitTitleCanvases();
    void SeedNewPlayer();
    void ApplyLoginStocks(const std::vector<std::string>& fields);
    bool ApplyStageRecord(const std::vector<std::string>& fields);
    bool ApplyMailRecord(const std::vector<std::string>& fields);
    bool LogsVerification() const;
    // The companion table's and the player setting's answers, shared by the registration and the login:
    // a table the store refuses fails its request (its popup retries the chain); false then.
    bool ApplyFriendDex(ServerRequest& request);
    void ApplyPlayerSetting(const ServerRequest& request);
};

}  // namespace game
