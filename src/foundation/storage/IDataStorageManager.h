// The local data store as its users see it: every value the game keeps about the player between runs.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "board/BoardTypes.h"
#include "companions/FriendInfo.h"
#include "engine/core/Math.h"
#include "flow/AreaClearEventType.h"
#include "flow/map/MapIconInfo.h"
#include "online/Mail.h"

namespace game {

// Every holder makes its own DataStorageManager and talks to it through this interface. No instance
// holds anything: each call reads or writes the preference stores directly, so a value written through
// one instance is read at once through any other. Nothing here flushes; the engine commits the frame's
// writes at the end of the frame.
//
// Conventions of every operation: a bool is stored as 1 or 0 and reads true only when the stored value
// is 1; a missing key reads 0, 0.0 or the empty text unless the operation says otherwise.
class IDataStorageManager {
  public:
    // What GetUserUUID answers when no uuid is stored. It is a marker, never an identity: nothing may send
    // it as the player's uuid. Ask HasUserUUID first.
    static constexpr std::string_view kUserUUIDNoKey = "UserUUID No Key Error";

    virtual ~IDataStorageManager() = default;

    // ---- account, versions, coins and offers ------------------------------------------------------
    virtual int         GetUserID() = 0;
    virtual std::string GetUserUUID() = 0;
    // True only when a real uuid is stored: the key exists, holds a non-empty text, and that text is not
    // the missing-key marker.
    virtual bool        HasUserUUID() = 0;
    virtual std::string GetAppStoreVersion() = 0;
    virtual int         GetAppVersion() = 0;
    virtual int         GetPoint() = 0;
    virtual std::string GetOwnerName() = 0;
    virtual bool        GetLifeAdsAvailable() = 0;
    virtual int         GetUserPlayTimes() = 0;
    virtual bool        GetTutorialHasReadByStageNo(int stage_no) = 0;
    virtual bool        GetFirstBuyAvailable() = 0;
    virtual bool        GetSupportChanceAvailable() = 0;
    virtual bool        GetSupportChanceUI() = 0;
    virtual int         GetLosingStreakTimes() = 0;
    virtual bool        GetMapStateMoveToMainScene() = 0;
    virtual int         GetLookAtStageNo() = 0;
    virtual fe::Vector2 GetLookAtStagePos() = 0;
    virtual int         GetSupportChanceVIPTime() = 0;
    // True on the first call on this device, false on every later one.
    virtual bool GetFirstTimeDailyBonus() = 0;

    virtual void SetUserID(int uid) = 0;
    virtual void SetUserUUID(std::string_view uuid) = 0;
    virtual void SetAppStoreVersion(std::string_view app_store_version) = 0;
    virtual void SetAppVersion(int appver) = 0;
    // Also writes the plain copy that the coin display reads.
    virtual void SetPoint(int point) = 0;
    virtual void SetOwnerName(std::string_view owner_name) = 0;
    virtual void SetLifeAdsLimit(int lifeAds_limit) = 0;
    virtual void ResetLifeAdsTimes() = 0;
    virtual void AddLifeAdsTimesToday() = 0;
    virtual void AddUserPlayTimes() = 0;
    virtual void SetTutorialHasReadByStageNo(int stage_no, bool has_read) = 0;
    virtual void SetFirstBuyAvailable(bool can_buy) = 0;
    virtual void SetSupportChanceAvailable(bool can_support) = 0;
    virtual void SetSupportChanceUI(bool can_appear) = 0;
    virtual void SetLosingStreakTimes(int times) = 0;
    virtual void SetMapStateMoveToMainScene(bool has_to_move) = 0;
    virtual void SetLookAtStageNo(int stage_no) = 0;
    virtual void SetLookAtStagePos(fe::Vector2 stage_v2) = 0;
    virtual void SetSupportChanceVIPTime(int vip_time) = 0;
    virtual void SetHasBuyAnyProduct(bool has_buy) = 0;
    virtual bool GetHasBuyAnyProduct() = 0;
    virtual void SetWeeklyAvailableTimes(int times) = 0;
    virtual int  GetWeeklyAvailableTimes() = 0;
    virtual void SetWeeklyLastestShopNo(int shop_no) = 0;
    virtual int  GetWeeklyLastestShopNo() = 0;

    // ---- registration, daily bonus and sound switches -----------------------------------------------
    // True while the device still has to register.
    virtual bool GetRegisterCondition() = 0;
    virtual bool GetDailyBonusAvailable() = 0;
    virtual void SetRegisterCondition() = 0;
    // Takes "has" or "hasNOT"; any other text is logged and stored as "has".
    virtual void SetDailyBonusAvailable(std::string_view content) = 0;
    // Both switches read on while never set.
    virtual bool GetMusic() = 0;
    virtual bool GetSound() = 0;
    virtual void SetMusic(bool open) = 0;
    virtual void SetSound(bool open) = 0;

    // ---- gift mail and the lives timer ----------------------------------------------------------------
    // Dates are instants: stored as UTC fields to the second, converted to local time only where a
    // caller compares them with a local clock or shows them.
    virtual bool        GetHaveAnyMail() = 0;
    virtual std::string GetMailList() = 0;
    // Every field but mail_no, which the caller keeps. A number never created reads all zero and empty.
    virtual Mail GetMail(int mail_no) = 0;
    // A number already in the list is not listed again and keeps its opened and taken flags; its texts,
    // gift and date take the new values.
    virtual void CreateMail(int mail_no, std::string_view title, std::string_view content, int item_no,
                            int quantity, int server_item_no,
                            std::chrono::system_clock::time_point dateTime) = 0;
    virtual void SetMailChecked(int mail_no) = 0;
    virtual void SetMailTaken(int mail_no) = 0;
    // The lives timer's last save; a fresh device (or a stored date that is not one) first stores now.
    virtual std::chrono::system_clock::time_point GetLocalPreviousDate() = 0;
    // Lives 0..5, minutes 0..29, seconds 0..59: a value outside is logged and corrected to the bound.
    virtual int  GetLifeTimerLifes() = 0;
    virtual int  GetLifeTimerMinutes() = 0;
    virtual int  GetLifeTimerSeconds() = 0;
    virtual void SetLocalPreviousDate(std::chrono::system_clock::time_point dateTime) = 0;
    virtual void SetLifeTimerLifes(int lifes) = 0;
    virtual void SetLifeTimerMinutes(int minutes) = 0;
    virtual void SetLifeTimerSeconds(int seconds) = 0;

    // ---- registration story and board tool stocks ---------------------------------------------------
    virtual bool GetRegisterStoryHasRead() = 0;
    virtual int  GetItemQuantity(int item_no) = 0;
    virtual void SetItemQuantity(int item_no, int quantity) = 0;

    // ---- companions: records, current skill, skill table and level-up show ------------------------
    // The companion (1 to 8) whose stage range holds the stage; 0, with a log line, when none does.
    virtual int         GetFriendIDByStageNo(int stage_no) = 0;
    virtual int         GetFriendStageNoStart(int id) = 0;
    virtual int         GetFriendStageNoEnd(int id) = 0;
    virtual int         GetFriendUsageCounter(int id) = 0;
    virtual int         GetFriendObtainOrder(int id) = 0;
    virtual std::string GetFriendName(int id) = 0;
    virtual std::string GetFriendIntro(int id) = 0;
    virtual std::string GetFriendSkillIntro(int id) = 0;
    virtual float       GetFriendMoveSpeed(int id) = 0;
    virtual int         GetFriendLevel(int id) = 0;
    virtual int         GetFriendProgress(int id) = 0;
    virtual Skill       GetFriendSkillID(int friend_id) = 0;
    virtual int         GetFriendSkillColor(int friend_id) = 0;
    virtual int         GetFriendSkillRequiredQuantity(int id) = 0;
    virtual int         GetFriendSkillTargetQuantity(int id) = 0;
    virtual ItemsTypes  GetFriendSkillRequiredItemsType(int id) = 0;
    virtual FriendInfo  GetFriendInfo(int id) = 0;
    virtual void        SetFriendUsageCounter(int id, int usage_times) = 0;
    virtual void        SetFriendObtainOrder(int id, int order) = 0;
    virtual void        SetFriendSkillIntro(int id, std::string_view intro) = 0;
    // Stores the level; a level of 1 to 4 also takes that level's skill from the skill table, and a
    // rise above the stored level unlocks that level's map icon unless it is unlocked already.
    virtual void SetFriendLevel(int id, int level) = 0;
    // Stores the stars gathered and sets the level they give: one more for every full range of stages
    // (a range of 20 stages: 0 to 19 stars level 1, 20 to 39 level 2, ...).
    virtual void SetFriendProgress(int id, int progress) = 0;
    virtual void SetFriendSkillID(int friend_id, Skill skill) = 0;
    virtual void SetFriendSkillColor(int friend_id, int skill_color) = 0;
    virtual void SetFriendSkillRequiredQuantity(int id, int required_quantity) = 0;
    virtual void SetFriendSkillTargetQuantity(int id, int target_quantity) = 0;
    virtual void SetFriendSkillRequiredItemsType(int id, ItemsTypes itemsTypes) = 0;
    // The whole record; the stored level, skill and texts end up the record's own.
    virtual void SetFriendInfo(const FriendInfo& friendInfo) = 0;

    virtual Skill       GetFriendDexSkillID(int id, int level) = 0;
    virtual int         GetFriendDexSkillColor(int id, int level) = 0;
    virtual int         GetFriendDexSkillRequiredQuantity(int id, int level) = 0;
    virtual int         GetFriendDexSkillTargetQuantity(int id, int level) = 0;
    virtual ItemsTypes  GetFriendDexSkillRequiredItemsType(int id, int level) = 0;
    virtual std::string GetFriendDexSkillIntro(int id, int level) = 0;
    virtual void        SetFriendDex(int id, int level, Skill skill, int color, int required_quantity,
                                     int target_quantity, ItemsTypes itemsTypes, std::string_view skill_intro) = 0;

    // The level-up show pending after a stage result: its companion (0: none), the companion's progress
    // before the result and the stars the result added.
    virtual bool GetLevelUpAvailable() = 0;
    virtual int  GetLevelUpFriendID() = 0;
    virtual int  GetLevelUpProgress() = 0;
    virtual int  GetLevelUpGettingStars() = 0;
    // Called before the stage's new stars are stored. A stage outside every range leaves no show.
    virtual void SetLevelUpInfo(int stage_no, int stars) = 0;
    virtual void ClearLevelUpInfo() = 0;

    // ---- stages and area events ---------------------------------------------------------------------
    virtual int GetStageStarsCount(int stage_no) = 0;
    virtual int GetStageScore(int stage_no) = 0;
    // The stored stage text; empty when none is stored.
    virtual std::string GetStageContent(int stage_no) = 0;
    // True once the built-in stage texts were copied into the store.
    virtual bool GetHasSetStageContentByAntiCheat() = 0;
    // The first stage without stars; one past the last stage when all have stars.
    virtual int GetStageProgress() = 0;
    // Stores the stars as given (no best-of) and moves the stage's companion by the difference: its
    // progress, level, skill and icon, and the pending level-up show.
    virtual void SetStageStarsCount(int stage_no, int starsCount) = 0;
    virtual void SetStageScore(int stage_no, int score) = 0;
    virtual void SetStageContent(int stage_no, std::string_view stage_content) = 0;
    virtual void SetHasSetStageContentByAntiCheat() = 0;
    // Forgets the stage's stars and score; its text and the companion's progress stay.
    virtual void ClearStageProgress(int stage_no) = 0;
    // Records the event due after the stage, not yet shown.
    virtual void SetAreaClearInfo(int stage_no, AreaClearEventType areaClearEventType) = 0;
    virtual bool GetAreaClearAvailable(int stage_no) = 0;
    // Marks the event shown, then gives it (NONE when there is none).
    virtual AreaClearEventType GetAreaClearEventType(int stage_no) = 0;

    // ---- map avatar icons ---------------------------------------------------------------------------
    virtual MapIconInfo GetMapIcon(int id) = 0;
    // The icon of a companion at a level; an empty record (ID 0), with a log line, when no icon is.
    virtual MapIconInfo GetMapIcon(int friend_id, int friend_level) = 0;
    virtual MapIconInfo GetChoosingMapIcon() = 0;
    virtual bool        GetMapIconAvailable(int id) = 0;
    virtual bool        GetMapIconAvailable(int friend_id, int friend_level) = 0;
    virtual void        SetChoosingMapIcon(int id) = 0;
    // Chooses the icon of that companion and level; the choice stays as it was when no icon is.
    virtual void SetChoosingMapIcon(int friend_id, int friend_level) = 0;
    virtual void SetMapIcon(const MapIconInfo& mapIconInfo) = 0;
};

}  // namespace game
