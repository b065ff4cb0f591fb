// The data store's stage records (stars, score, stage text), the first-run copy flag, the first stage
// not yet cleared, and the area events due after given stages.
#include <fmt/format.h>

#include <cstdint>

#include "engine/storage/Prefs.h"
#include "foundation/Common.h"
#include "foundation/storage/DataStorageManager.h"
#include "foundation/storage/StoreConventions.h"

namespace game {
namespace {

using fe::ObscuredPrefs;
using fe::Prefs;

constexpr std::string_view kHasSetStageContent = "HasSetStageContent";  // plain
constexpr int              kStageDigits = 4;

std::string StageKey(std::string_view group, int stage_no, std::string_view field) {
    return fmt::format("{}.{}.{}", group, store::PaddedNumber(stage_no, kStageDigits), field);
}

}  // namespace

// ---- key texts ----------------------------------------------------------------------------------------

std::string DataStorageManager::GetStageKey(int stage_no) {
    return StageKey("Stage", stage_no, "StarsCount");
}
std::string DataStorageManager::GetStageKeyScore(int stage_no) {
    return StageKey("Stage", stage_no, "Score");
}
std::string DataStorageManager::GetStageKeyContent(int stage_no) {
    return StageKey("Stage", stage_no, "Content");
}
std::string DataStorageManager::GetAreaClearKeyEventType(int stage_no) {
    return StageKey("AreaClear", stage_no, "EventType");
}
std::string DataStorageManager::GetAreaClearKeyHasRead(int stage_no) {
    return StageKey("AreaClear", stage_no, "HasRead");
}

// ---- stage records ------------------------------------------------------------------------------------

int DataStorageManager::GetStageStarsCount(int stage_no) {
    return ObscuredPrefs::GetInt(GetStageKey(stage_no));
}
int DataStorageManager::GetStageScore(int stage_no) {
    return ObscuredPrefs::GetInt(GetStageKeyScore(stage_no));
}
std::string DataStorageManager::GetStageContent(int stage_no) {
    return ObscuredPrefs::GetString(GetStageKeyContent(stage_no));
}

bool DataStorageManager::GetHasSetStageContentByAntiCheat() {
    return Prefs::GetInt(kHasSetStageContent) != 0;
}
void DataStorageManager::SetHasSetStageContentByAntiCheat() {
    Prefs::SetInt(kHasSetStageContent, 1);
}

int DataStorageManager::GetStageProgress() {
    for (int stage = 1; stage <= Common::APP_VERSION_MAX_STAGE_NO; ++stage) {
        if (GetStageStarsCount(stage) == 0) return stage;
    }
    return Common::APP_VERSION_MAX_STAGE_NO + 1;
}

// The stars are stored as given: fewer stars than before take the difference off the companion's
// progress (callers that keep the best result compare first). The pending level-up show is recorded
// before anything moves. A stage outside every companion's range moves no companion.
void DataStorageManager::SetStageStarsCount(int stage_no, int starsCount) {
    const int id = GetFriendIDByStageNo(stage_no);
    WriteLevelUpInfo(id, stage_no, starsCount);
    if (id != 0) {
        const std::int64_t gained = static_cast<std::int64_t>(starsCount) - GetStageStarsCount(stage_no);
        SetFriendProgress(id, store::Clamped(GetFriendProgress(id) + gained));
    }
    ObscuredPrefs::SetInt(GetStageKey(stage_no), starsCount);
}

void DataStorageManager::SetStageScore(int stage_no, int score) {
    ObscuredPrefs::SetInt(GetStageKeyScore(stage_no), score);
}
void DataStorageManager::SetStageContent(int stage_no, std::string_view stage_content) {
    ObscuredPrefs::SetString(GetStageKeyContent(stage_no), stage_content);
}

void DataStorageManager::ClearStageProgress(int stage_no) {
    ObscuredPrefs::DeleteKey(GetStageKey(stage_no));
    ObscuredPrefs::DeleteKey(GetStageKeyScore(stage_no));
}

// ---- area events --------------------------------------------------------------------------------------

void DataStorageManager::SetAreaClearInfo(int stage_no, AreaClearEventType areaClearEventType) {
    ObscuredPrefs::SetInt(GetAreaClearKeyEventType(stage_no), static_cast<int>(areaClearEventType));
    SetAreaClearHasRead(stage_no, false);
}

void DataStorageManager::SetAreaClearHasRead(int stage_no, bool has_read) {
    ObscuredPrefs::SetInt(GetAreaClearKeyHasRead(stage_no), store::StoredBool(has_read));
}

bool DataStorageManager::GetAreaClearAvailable(int stage_no) {
    const std::string type = GetAreaClearKeyEventType(stage_no);
    const std::string read = GetAreaClearKeyHasRead(stage_no);
    return ObscuredPrefs::HasKey(type) && ObscuredPrefs::HasKey(read) && ObscuredPrefs::GetInt(read) == 0;
}

// Reading the event counts as showing it.
AreaClearEventType DataStorageManager::GetAreaClearEventType(int stage_no) {
    SetAreaClearHasRead(stage_no, true);
    return static_cast<AreaClearEventType>(ObscuredPrefs::GetInt(GetAreaClearKeyEventType(stage_no)));
}

}  // namespace game
