// The local data store over the engine's two preference stores, plain and obscured.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/storage/IDataStorageManager.h"

namespace game {

// Holds no fields: make one wherever it is needed, as many as needed. Every call builds its key anew
// and goes to fe::ObscuredPrefs or fe::Prefs; nothing is cached, nothing is migrated, nothing flushed.
// Each group of keys has its own source file beside this header: DataStorageManager.cpp holds the
// account, shop, tutorial and settings keys, DataStorageManager_Friends.cpp the companions, their skill
// table, the level-up show and the map icons, DataStorageManager_Stages.cpp the stages and area events.
class DataStorageManager final : public IDataStorageManager {
  public:
    // Eight companions of four levels each, one map icon per companion and level.
    static constexpr int kFriendCount = 8;
    static constexpr int kFriendLevelMax = 4;
    static constexpr int kMapIconCount = kFriendCount * kFriendLevelMax;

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
    // A registration sent and not yet answered: the uuid and the 8 letters it went with. Kept until its
    // answer is applied, so a registration whose answer was lost is sent again as it was, and the server
    // answers with the account it already made instead of making another.
    struct PendingRegistration {
        std::string uuid;
        std::string letters;
    };
    std::optional<PendingRegistration> GetPendingRegistration();
    void SetPendingRegistration(std::string_view uuid, std::string_view letters);
    void ClearPendingRegistration();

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

    // ---- companions: records, current skill, skill table and level-up show ------------------------
    int         GetFriendIDByStageNo(int stage_no) override;
    int         GetFriendStageNoStart(int id) override;
    int         GetFriendStageNoEnd(int id) override;
    int         GetFriendUsageCounter(int id) override;
    int         GetFriendObtainOrder(int id) override;
    std::string GetFriendName(int id) override;
    std::string GetFriendIntro(int id) override;
    std::string GetFriendSkillIntro(int id) override;
    float       GetFriendMoveSpeed(int id) override;
    int         GetFriendLevel(int id) override;
    int         GetFriendProgress(int id) override;
    Skill       GetFriendSkillID(int friend_id) override;
    int         GetFriendSkillColor(int friend_id) override;
    int         GetFriendSkillRequiredQuantity(int id) override;
    int         GetFriendSkillTargetQuantity(int id) override;
    ItemsTypes  GetFriendSkillRequiredItemsType(int id) override;
    FriendInfo  GetFriendInfo(int id) override;
    void        SetFriendUsageCounter(int id, int usage_times) override;
    void        SetFriendObtainOrder(int id, int order) override;
    void        SetFriendSkillIntro(int id, std::string_view intro) override;
    void        SetFriendLevel(int id, int level) override;
    void        SetFriendProgress(int id, int progress) override;
    void        SetFriendSkillID(int friend_id, Skill skill) override;
    void        SetFriendSkillColor(int friend_id, int skill_color) override;
    void        SetFriendSkillRequiredQuantity(int id, int required_quantity) override;
    void        SetFriendSkillTargetQuantity(int id, int target_quantity) override;
    void        SetFriendSkillRequiredItemsType(int id, ItemsTypes itemsTypes) override;
    void        SetFriendInfo(const FriendInfo& friendInfo) override;

    Skill       GetFriendDexSkillID(int id, int level) override;
    int         GetFriendDexSkillColor(int id, int level) override;
    int         GetFriendDexSkillRequiredQuantity(int id, int level) override;
    int         GetFriendDexSkillTargetQuantity(int id, int level) override;
    ItemsTypes  GetFriendDexSkillRequiredItemsType(int id, int level) override;
    std::string GetFriendDexSkillIntro(int id, int level) override;
    void SetFriendDex(int id, int level, Skill skill, int color, int required_quantity, int target_quantity,
                      ItemsTypes itemsTypes, std::string_view skill_intro) override;

    bool GetLevelUpAvailable() override;
    int  GetLevelUpFriendID() override;
    int  GetLevelUpProgress() override;
    int  GetLevelUpGettingStars() override;
    void SetLevelUpInfo(int stage_no, int stars) override;
    void ClearLevelUpInfo() override;

    // Single-field writers the record and level rules use.
    void SetFriendID(int id);
    void SetFriendStageNoStart(int id, int stage_no_start);
    void SetFriendStageNoEnd(int id, int stage_no_end);
    void SetFriendName(int id, std::string_view name);
    void SetFriendIntro(int id, std::string_view intro);
    void SetFriendMoveSpeed(int id, float move_speed);
    void SetFriendDexSkillID(int id, int level, Skill skill);
    void SetFriendDexSkillColor(int id, int level, int color);
    void SetFriendDexSkillRequiredQuantity(int id, int level, int required_quantity);
    void SetFriendDexSkillTargetQuantity(int id, int level, int target_quantity);
    void SetFriendDexSkillRequiredItemsType(int id, int level, ItemsTypes itemsTypes);
    void SetFriendDexSkillIntro(int id, int level, std::string_view skill_intro);

    // "Friend.{0:000}." + field, "Friend.{0:000}.Skill." + field, and
    // "FriendDex.{0:000}.Level" + level + "." + field.
    static std::string GetFriendKey(int id, std::string_view field);
    static std::string GetFriendSkillKey(int id, std::string_view field);
    static std::string GetFriendDexKey(int id, int level, std::string_view field);

    // ---- stages and area events ---------------------------------------------------------------------
    int                GetStageStarsCount(int stage_no) override;
    int                GetStageScore(int stage_no) override;
    std::string        GetStageContent(int stage_no) override;
    bool               GetHasSetStageContentByAntiCheat() override;
    int                GetStageProgress() override;
    void               SetStageStarsCount(int stage_no, int starsCount) override;
    void               SetStageScore(int stage_no, int score) override;
    void               SetStageContent(int stage_no, std::string_view stage_content) override;
    void               SetHasSetStageContentByAntiCheat() override;
    void               ClearStageProgress(int stage_no) override;
    void               SetAreaClearInfo(int stage_no, AreaClearEventType areaClearEventType) override;
    bool               GetAreaClearAvailable(int stage_no) override;
    AreaClearEventType GetAreaClearEventType(int stage_no) override;

    void SetAreaClearHasRead(int stage_no, bool has_read);

    // "Stage.{0:0000}.StarsCount", ".Score", ".Content"; "AreaClear.{0:0000}.EventType", ".HasRead".
    static std::string GetStageKey(int stage_no);
    static std::string GetStageKeyScore(int stage_no);
    static std::string GetStageKeyContent(int stage_no);
    static std::string GetAreaClearKeyEventType(int stage_no);
    static std::string GetAreaClearKeyHasRead(int stage_no);

    // ---- map avatar icons ---------------------------------------------------------------------------
    MapIconInfo GetMapIcon(int id) override;
    MapIconInfo GetMapIcon(int friend_id, int friend_level) override;
    MapIconInfo GetChoosingMapIcon() override;
    bool        GetMapIconAvailable(int id) override;
    bool        GetMapIconAvailable(int friend_id, int friend_level) override;
    void        SetChoosingMapIcon(int id) override;
    void        SetChoosingMapIcon(int friend_id, int friend_level) override;
    void        SetMapIcon(const MapIconInfo& mapIconInfo) override;

    // The highest order of getting among the 32 icons; 0 while none is unlocked.
    int GetMapIconGetOrderMax();

    // "MIcon.{0:0000}." + field.
    static std::string GetMapIconKey(int id, std::string_view field);

  private:
    // The level-up show of a companion already looked up (0: none pending).
    void WriteLevelUpInfo(int id, int stage_no, int stars);
};

}  // namespace game
