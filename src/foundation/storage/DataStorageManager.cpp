// The data store's account, version, coin, shop, tutorial and settings keys.
#include "foundation/storage/DataStorageManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "foundation/storage/StoreConventions.h"

namespace game {
namespace {

using fe::ObscuredPrefs;
using fe::Prefs;
using store::IsStoredTrue;
using store::StoredBool;

// Obscured keys.
constexpr std::string_view kUserUid = "Data.user_uid";
// These texts are the names under which values are already saved on devices. Changing one leaves
// the old value unread, as if it had never been set.
constexpr std::string_view kUserUuid = "Data.user_uuid";
constexpr std::string_view kAppStoreVersion = "Data.app_store_version";
constexpr std::string_view kAppVersion = "Data.app_version";
constexpr std::string_view kPoint = "Data.point";
constexpr std::string_view kOwnerName = "Data.owner_name";
constexpr std::string_view kLifeAdsLimit = "Data.lifeAds_limit";
constexpr std::string_view kLifeAdsTimes = "Data.lifeAds_times";
constexpr std::string_view kUserPlayTimes = "Data.user_play_times";
constexpr std::string_view kFirstBuy = "Data.FirstBuy";
constexpr std::string_view kSupportChanceAvailable = "Data.SupportChanceAvailable";
constexpr std::string_view kSupportChanceUI = "Data.SupportChanceUI";
constexpr std::string_view kHasBuyAnyProduct = "Data.HasBuyAnyProduct";
constexpr std::string_view kLosingStreak = "Data.LosingStreak";
constexpr std::string_view kSupportChanceVIPTime = "Data.SupportChanceVIPTime";
constexpr std::string_view kWeeklyAvailableTimes = "Data.WeeklyAvailableTimes";
constexpr std::string_view kWeeklyLastestShopNo = "Data.WeeklyLastestShopNo";
constexpr std::string_view kRegister = "Setting.register";
constexpr std::string_view kPendingRegisterUuid = "Setting.pending_register_uuid";
constexpr std::string_view kPendingRegisterLetters = "Setting.pending_register_letters";
constexpr std::string_view kDailyBonus = "Setting.daily_bonus";
constexpr std::string_view kMusic = "Setting.Music";
constexpr std::string_view kSound = "Setting.Sound";

// Plain keys.
constexpr std::string_view kMapStateMoveToMainScene = "Data.MapStateMoveToMainScene";
constexpr std::string_view kLookAtStageNo = "Data.LookAtStageNo";
constexpr std::string_view kLookAtStagePosX = "Data.LookAtStagePos.x";
constexpr std::string_view kLookAtStagePosY = "Data.LookAtStagePos.y";
constexpr std::string_view kHaveEverGetDailyBonus = "HaveEverGetDailyBonus";

// The two texts the daily-bonus flag may hold.
constexpr std::string_view kDailyBonusTaken = "has";
constexpr std::string_view kDailyBonusDue = "hasNOT";

// Only the tutorials of these stages are looked up; every other stage counts as read.
constexpr int kFirstTutorialStage = 1;
constexpr int kLastTutorialStage = 5;

// The number is not padded: stage 3 gives "Data.Tutorial_Stage_No_3". The reader and the writer
// both build the key here, so they cannot drift apart.
std::string TutorialKey(int stage_no) {
    return fmt::format("Data.Tutorial_Stage_No_{}", stage_no);
}

// A switch that has never been set is on.
bool SwitchIsOn(std::string_view key) {
    // The key test comes first so that a stored value decides only when there is one. Music and
    // sound therefore play on a fresh device until SetMusic or SetSound stores false.
    return !ObscuredPrefs::HasKey(key) || IsStoredTrue(ObscuredPrefs::GetInt(key));
}

}  // namespace

// ---- account, versions, coins and offers ----------------------------------------------------------

int DataStorageManager::GetUserID() {
    // A caller cannot tell a missing ID from a stored 0; both come back as 0.
    if (!ObscuredPrefs::HasKey(kUserUid)) return 0;
    return ObscuredPrefs::GetInt(kUserUid);
}

// With no key the result is the placeholder kUserUUIDNoKey, not an empty text. Ask HasUserUUID
// whether there is an account instead of testing this result for emptiness.
std::string DataStorageManager::GetUserUUID() {
    if (!ObscuredPrefs::HasKey(kUserUuid)) return std::string(kUserUUIDNoKey);
    return ObscuredPrefs::GetString(kUserUuid);
}

bool DataStorageManager::HasUserUUID() {
    if (!ObscuredPrefs::HasKey(kUserUuid)) return false;
    const std::string uuid = ObscuredPrefs::GetString(kUserUuid);
    // An empty text and the placeholder count as no uuid too. The placeholder can end up in the
    // store when a result of GetUserUUID is passed on to SetUserUUID.
    return !uuid.empty() && uuid != kUserUUIDNoKey;
}

std::string DataStorageManager::GetAppStoreVersion() {
    return ObscuredPrefs::GetString(kAppStoreVersion);
}
int DataStorageManager::GetAppVersion() {
    return ObscuredPrefs::GetInt(kAppVersion);
}
int DataStorageManager::GetPoint() {
    return ObscuredPrefs::GetInt(kPoint);
}
std::string DataStorageManager::GetOwnerName() {
    return ObscuredPrefs::GetString(kOwnerName);
}

bool DataStorageManager::GetLifeAdsAvailable() {
    // The comparison is strict: with a limit of 5, a count of 4 still allows one more and a count
    // of 5 does not. A limit of 0 allows none.
    return GetLifeAdsTimesToday() < ObscuredPrefs::GetInt(kLifeAdsLimit);
}

int DataStorageManager::GetLifeAdsTimesToday() {
    return ObscuredPrefs::GetInt(kLifeAdsTimes);
}
int DataStorageManager::GetUserPlayTimes() {
    return ObscuredPrefs::GetInt(kUserPlayTimes);
}

bool DataStorageManager::GetTutorialHasReadByStageNo(int stage_no) {
    // Stages outside 1 to 5 are answered before the store is touched, so stage 6 counts as read
    // even if false was stored for it.
    if (stage_no < kFirstTutorialStage || stage_no > kLastTutorialStage) return true;
    const std::string key = TutorialKey(stage_no);
    // Within 1 to 5 a missing key means the tutorial has not been shown yet, the opposite of the
    // answer for other stages.
    if (!ObscuredPrefs::HasKey(key)) return false;
    const int stored = ObscuredPrefs::GetInt(key);
    if (stored == 0) return false;
    if (stored == 1) return true;
    // A value other than 0 or 1 is logged and counts as read, so a damaged entry does not bring
    // the tutorial back.
    fe::Log::Write(fmt::format("ERROR! GetTutorialHasReadByStageNo({}) 請檢查這個錯誤訊息", stage_no));
    return true;
}

bool DataStorageManager::GetFirstBuyAvailable() {
    return IsStoredTrue(ObscuredPrefs::GetInt(kFirstBuy));
}
bool DataStorageManager::GetSupportChanceAvailable() {
    return IsStoredTrue(ObscuredPrefs::GetInt(kSupportChanceAvailable));
}
bool DataStorageManager::GetSupportChanceUI() {
    return IsStoredTrue(ObscuredPrefs::GetInt(kSupportChanceUI));
}
int DataStorageManager::GetLosingStreakTimes() {
    return ObscuredPrefs::GetInt(kLosingStreak);
}
bool DataStorageManager::GetMapStateMoveToMainScene() {
    return IsStoredTrue(Prefs::GetInt(kMapStateMoveToMainScene));
}
int DataStorageManager::GetLookAtStageNo() {
    return Prefs::GetInt(kLookAtStageNo);
}

fe::Vector2 DataStorageManager::GetLookAtStagePos() {
    // The position is two separate floats in the plain store, written together by
    // SetLookAtStagePos.
    return {Prefs::GetFloat(kLookAtStagePosX), Prefs::GetFloat(kLookAtStagePosY)};
}

int DataStorageManager::GetSupportChanceVIPTime() {
    return ObscuredPrefs::GetInt(kSupportChanceVIPTime);
}

// This getter writes. The first call stores the key and returns true; later calls return false as
// long as the key exists. Calling it merely to look uses up the one true answer.
bool DataStorageManager::GetFirstTimeDailyBonus() {
    // Only the presence of the key matters; the stored 1 is not read here.
    if (Prefs::HasKey(kHaveEverGetDailyBonus)) return false;
    Prefs::SetInt(kHaveEverGetDailyBonus, 1);
    return true;
}

void DataStorageManager::SetUserID(int uid) {
    ObscuredPrefs::SetInt(kUserUid, uid);
}
// The text is stored unchecked. An empty one is kept, and HasUserUUID then answers false although
// the key exists.
void DataStorageManager::SetUserUUID(std::string_view uuid) {
    ObscuredPrefs::SetString(kUserUuid, uuid);
}
void DataStorageManager::SetAppStoreVersion(std::string_view app_store_version) {
    ObscuredPrefs::SetString(kAppStoreVersion, app_store_version);
}
void DataStorageManager::SetAppVersion(int appver) {
    ObscuredPrefs::SetInt(kAppVersion, appver);
}

// The coin count goes to both stores and the two copies must be written together. GetPoint reads
// only the obscured one, so a change to the plain copy alone has no effect on it.
void DataStorageManager::SetPoint(int point) {
    ObscuredPrefs::SetInt(kPoint, point);
    Prefs::SetInt(plain_keys::Gem, point);
}

void DataStorageManager::SetOwnerName(std::string_view owner_name) {
    ObscuredPrefs::SetString(kOwnerName, owner_name);
}
void DataStorageManager::SetLifeAdsLimit(int lifeAds_limit) {
    ObscuredPrefs::SetInt(kLifeAdsLimit, lifeAds_limit);
}
// Nothing in these methods looks at the date: the count is today's only if this is called when a
// new day starts. The limit has its own key and stays.
void DataStorageManager::ResetLifeAdsTimes() {
    ObscuredPrefs::SetInt(kLifeAdsTimes, 0);
}
// Reads the count, raises it through store::CountedUp and writes it back. It does not compare with
// the limit, so ask GetLifeAdsAvailable beforehand.
void DataStorageManager::AddLifeAdsTimesToday() {
    ObscuredPrefs::SetInt(kLifeAdsTimes, store::CountedUp(GetLifeAdsTimesToday()));
}
void DataStorageManager::AddUserPlayTimes() {
    ObscuredPrefs::SetInt(kUserPlayTimes, store::CountedUp(GetUserPlayTimes()));
}

// Written under any stage number, though only stages 1 to 5 are ever read back.
void DataStorageManager::SetTutorialHasReadByStageNo(int stage_no, bool has_read) {
    ObscuredPrefs::SetInt(TutorialKey(stage_no), StoredBool(has_read));
}

void DataStorageManager::SetFirstBuyAvailable(bool can_buy) {
    ObscuredPrefs::SetInt(kFirstBuy, StoredBool(can_buy));
}
void DataStorageManager::SetSupportChanceAvailable(bool can_support) {
    ObscuredPrefs::SetInt(kSupportChanceAvailable, StoredBool(can_support));
}
void DataStorageManager::SetSupportChanceUI(bool can_appear) {
    ObscuredPrefs::SetInt(kSupportChanceUI, StoredBool(can_appear));
}
// Takes the whole new streak rather than adding to it, unlike AddUserPlayTimes; the caller does
// the counting and passes 0 to end a streak.
void DataStorageManager::SetLosingStreakTimes(int times) {
    ObscuredPrefs::SetInt(kLosingStreak, times);
}
// Goes to the plain store, as its getter does. Moving only one of the pair to ObscuredPrefs would
// make the getter miss what was written.
void DataStorageManager::SetMapStateMoveToMainScene(bool has_to_move) {
    Prefs::SetInt(kMapStateMoveToMainScene, StoredBool(has_to_move));
}
void DataStorageManager::SetLookAtStageNo(int stage_no) {
    Prefs::SetInt(kLookAtStageNo, stage_no);
}

void DataStorageManager::SetLookAtStagePos(fe::Vector2 stage_v2) {
    Prefs::SetFloat(kLookAtStagePosX, stage_v2.x);
    Prefs::SetFloat(kLookAtStagePosY, stage_v2.y);
}

void DataStorageManager::SetSupportChanceVIPTime(int vip_time) {
    ObscuredPrefs::SetInt(kSupportChanceVIPTime, vip_time);
}
void DataStorageManager::SetHasBuyAnyProduct(bool has_buy) {
    ObscuredPrefs::SetInt(kHasBuyAnyProduct, StoredBool(has_buy));
}
bool DataStorageManager::GetHasBuyAnyProduct() {
    return IsStoredTrue(ObscuredPrefs::GetInt(kHasBuyAnyProduct));
}
void DataStorageManager::SetWeeklyAvailableTimes(int times) {
    ObscuredPrefs::SetInt(kWeeklyAvailableTimes, times);
}
int DataStorageManager::GetWeeklyAvailableTimes() {
    return ObscuredPrefs::GetInt(kWeeklyAvailableTimes);
}
// The shop number and the weekly count are independent keys. Storing a new number leaves the count
// as it was, so a caller that wants a fresh count sets it too.
void DataStorageManager::SetWeeklyLastestShopNo(int shop_no) {
    ObscuredPrefs::SetInt(kWeeklyLastestShopNo, shop_no);
}
int DataStorageManager::GetWeeklyLastestShopNo() {
    return ObscuredPrefs::GetInt(kWeeklyLastestShopNo);
}

// ---- registration, daily bonus and sound switches ---------------------------------------------------

std::optional<DataStorageManager::PendingRegistration> DataStorageManager::GetPendingRegistration() {
    // Both halves are needed to send the registration again, so a pair with only one key stored
    // counts as none.
    if (!ObscuredPrefs::HasKey(kPendingRegisterUuid) || !ObscuredPrefs::HasKey(kPendingRegisterLetters))
        return std::nullopt;
    PendingRegistration pending{ObscuredPrefs::GetString(kPendingRegisterUuid),
                                ObscuredPrefs::GetString(kPendingRegisterLetters)};
    // Empty halves are refused as well, so a caller that gets a value can rely on both texts being
    // non-empty.
    if (pending.uuid.empty() || pending.letters.empty()) return std::nullopt;
    return pending;
}
// There is room for one pending registration: a second call replaces the first, whose uuid and
// letters are then gone. Store the pair before sending, or a lost answer leaves nothing to repeat.
void DataStorageManager::SetPendingRegistration(std::string_view uuid, std::string_view letters) {
    ObscuredPrefs::SetString(kPendingRegisterUuid, uuid);
    ObscuredPrefs::SetString(kPendingRegisterLetters, letters);
}
// Call this only once the answer has been applied; afterwards GetPendingRegistration returns
// nothing.
void DataStorageManager::ClearPendingRegistration() {
    ObscuredPrefs::DeleteKey(kPendingRegisterUuid);
    ObscuredPrefs::DeleteKey(kPendingRegisterLetters);
}

// The answer is the reverse of the stored number: 0 gives true and 1 gives false.
// SetRegisterCondition takes no argument and writes only 1, so it can turn this to false but not
// back.
bool DataStorageManager::GetRegisterCondition() {
    return ObscuredPrefs::GetInt(kRegister) == 0;
}
void DataStorageManager::SetRegisterCondition() {
    ObscuredPrefs::SetInt(kRegister, 1);
}

// A fresh device holds no text at all, which is neither answer: logged, and no bonus is due.
bool DataStorageManager::GetDailyBonusAvailable() {
    const std::string content = ObscuredPrefs::GetString(kDailyBonus);
    if (content == kDailyBonusTaken) return false;
    if (content == kDailyBonusDue) return true;
    fe::Log::Write("(ERROR) GetDailyBonusAvailable().每日獎勵資料驗證錯誤 : " + content);
    return false;
}

// Only the exact text "hasNOT" makes a bonus due. Every other text ends as "has", so an unexpected
// one cannot grant a bonus.
void DataStorageManager::SetDailyBonusAvailable(std::string_view content) {
    if (content == kDailyBonusDue) {
        ObscuredPrefs::SetString(kDailyBonus, kDailyBonusDue);
        return;
    }
    // There is no return after the log line, on purpose of the write below: "HASNOT", for example,
    // is logged and then stored as "has". The store thus receives only the two texts
    // GetDailyBonusAvailable knows.
    if (content != kDailyBonusTaken) {
        fe::Log::Write(fmt::format("(ERROR) SetDailyBonusAvailable()每日獎勵資料驗證錯誤 : {}", content));
    }
    ObscuredPrefs::SetString(kDailyBonus, kDailyBonusTaken);
}

bool DataStorageManager::GetMusic() {
    return SwitchIsOn(kMusic);
}
bool DataStorageManager::GetSound() {
    return SwitchIsOn(kSound);
}
void DataStorageManager::SetMusic(bool open) {
    ObscuredPrefs::SetInt(kMusic, StoredBool(open));
}
void DataStorageManager::SetSound(bool open) {
    ObscuredPrefs::SetInt(kSound, StoredBool(open));
}

// ---- registration story and board tool stocks -------------------------------------------------------

// The name registration writes the flag directly; reading it first leaves a 0 behind on a fresh device.
bool DataStorageManager::GetRegisterStoryHasRead() {
    if (!Prefs::HasKey(plain_keys::HasRegisterName)) Prefs::SetInt(plain_keys::HasRegisterName, 0);
    // The key exists by now, so this reads either the 0 just written or the value stored at
    // registration.
    return IsStoredTrue(Prefs::GetInt(plain_keys::HasRegisterName));
}

// Stocks are stored as given, without bounds.
int DataStorageManager::GetItemQuantity(int item_no) {
    return ObscuredPrefs::GetInt(GetItemKey(item_no));
}
// Replaces the stock instead of adding to it: to give 2 more, read GetItemQuantity first and pass
// the sum.
void DataStorageManager::SetItemQuantity(int item_no, int quantity) {
    ObscuredPrefs::SetInt(GetItemKey(item_no), quantity);
}

// Item 3 gives "Item.03.Quantity" and item 120 gives "Item.120.Quantity": two digits are the
// least, not the most. The stock reader and writer share this key, so a change of format would
// lose sight of stocks already saved.
std::string DataStorageManager::GetItemKey(int item_no) {
    return fmt::format("Item.{:02}.Quantity", item_no);
}

}  // namespace game
