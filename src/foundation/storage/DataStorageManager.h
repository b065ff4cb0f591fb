// The local data store over the engine's two preference stores, plain and obscured.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "foundation/storage/IDataStorageManager.h"

namespace game {

// Holds no fields: make one wherever it is needed, as many as needed. Every call builds its key anew
// and goes to fe::ObscuredPrefs or fe::Prefs; nothing is cached, nothing is migrated, nothing flushed.
// Each group of keys has its own source file beside this header (DataStorageManager.cpp holds the
// account, shop, tutorial and settings keys).
class DataStorageManager final : public IDataStorageManager {
  public:
    DataStorageManager() = default;

    // ---- account, versions, coins and offers ------------------------------------------------------
    int         GetUserID() override;
    std::string GetUserUUID() override;
    bool        HasUserUUID() override;
    std::string GetAppStoreVersion() override;
    int         GetAppVersion() override;
    int         GetPoint() override;
    std::string GetOwnerName() override;
    bool        GetLifeAdsAvailable() override;
    int         GetUserPlayTimes() override;
    bool        GetTutorialHasReadByStageNo(int stage_no) override;
    bool        GetFirstBuyAvailable() override;
    bool        GetSupportChanceAvailable() override;
    bool        GetSupportChanceUI() override;
    int         GetLosingStreakTimes() override;
    bool        GetMapStateMoveToMainScene() override;
    int         GetLookAtStageNo() override;
    fe::Vector2 GetLookAtStagePos() override;
    int         GetSupportChanceVIPTime() override;
    bool        GetFirstTimeDailyBonus() override;

    void SetUserID(int uid) override;
    void SetUserUUID(std::string_view uuid) override;
    void SetAppStoreVersion(std::string_view app_store_version) override;
    void SetAppVersion(int appver) override;
    void SetPoint(int point) override;
    void SetOwnerName(std::string_view owner_name) override;
    void SetLifeAdsLimit(int lifeAds_limit) override;
    void ResetLifeAdsTimes() override;
    void AddLifeAdsTimesToday() override;
    void AddUserPlayTimes() override;
    void SetTutorialHasReadByStageNo(int stage_no, bool has_read) override;
    void SetFirstBuyAvailable(bool can_buy) override;
    void SetSupportChanceAvailable(bool can_support) override;
    void SetSupportChanceUI(bool can_appear) override;
    void SetLosingStreakTimes(int times) override;
    void SetMapStateMoveToMainScene(bool has_to_move) override;
    void SetLookAtStageNo(int stage_no) override;
    void SetLookAtStagePos(fe::Vector2 stage_v2) override;
    void SetSupportChanceVIPTime(int vip_time) override;
    void SetHasBuyAnyProduct(bool has_buy) override;
    bool GetHasBuyAnyProduct() override;
    void SetWeeklyAvailableTimes(int times) override;
    int  GetWeeklyAvailableTimes() override;
    void SetWeeklyLastestShopNo(int shop_no) override;
    int  GetWeeklyLastestShopNo() override;

    // Today's count of lives taken for watching a video.
    int GetLifeAdsTimesToday();

    // ---- registration, daily bonus and sound switches -----------------------------------------------
    bool GetRegisterCondition() override;
    bool GetDailyBonusAvailable() override;
    void SetRegisterCondition() override;
    void SetDailyBonusAvailable(std::string_view content) override;
    bool GetMusic() override;
    bool GetSound() override;
    void SetMusic(bool open) override;
    void SetSound(bool open) override;

    // ---- gift mail and the lives timer (DataStorageManager_Mail.cpp) ----------------------------------
    bool        GetHaveAnyMail() override;
    std::string GetMailList() override;
    Mail        GetMail(int mail_no) override;
    void CreateMail(int mail_no, std::string_view title, std::string_view content, int item_no, int quantity,
                    int server_item_no, std::chrono::system_clock::time_point dateTime) override;
    void SetMailChecked(int mail_no) override;
    void SetMailTaken(int mail_no) override;
    std::chrono::system_clock::time_point GetLocalPreviousDate() override;
    int                                   GetLifeTimerLifes() override;
    int                                   GetLifeTimerMinutes() override;
    int                                   GetLifeTimerSeconds() override;
    void SetLocalPreviousDate(std::chrono::system_clock::time_point dateTime) override;
    void SetLifeTimerLifes(int lifes) override;
    void SetLifeTimerMinutes(int minutes) override;
    void SetLifeTimerSeconds(int seconds) override;

    // ---- registration story and board tool stocks ---------------------------------------------------
    bool GetRegisterStoryHasRead() override;
    int  GetItemQuantity(int item_no) override;
    void SetItemQuantity(int item_no, int quantity) override;

    // "Item.{0:00}.Quantity": the item number with at least two digits.
    static std::string GetItemKey(int item_no);
};

}  // namespace game
