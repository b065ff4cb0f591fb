// The stage controller loads the stage to be played: its number from "OpenLevel", its text from the
// data store or the built-in catalogue, parsed whole before anything of it is used.
#include <fmt/format.h>

#include <string>

#include "board/BoardServices.h"
#include "board/LevelManager.h"
#include "board/LocalMapCommon.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "foundation/Common.h"
#include "foundation/storage/DataStorageManager.h"
#include "foundation/storage/PlainPrefsKeys.h"

namespace game {
namespace {

// The stage's text: the store's (data-version updates replace it there), else the built-in one.
std::string StageTextOf(int stage) {
    DataStorageManager store;
    std::string        text = store.GetStageContent(stage);
    if (text.empty()) text = std::string(LocalMapCommon::GetInstance().StageContent(stage));
    return text;
}

}  // namespace

bool LevelManager::LoadLevel() {
    const int open = fe::Prefs::GetInt(plain_keys::OpenLevel);
    currentLevel = open == 0 ? 1 : open;
    if (stage_value) stage_value->text = std::to_string(currentLevel);
    if (developerStageText.empty()) return LoadDataFromLocal(currentLevel);
    // --stage-file: the developer's text stands in for the stored stage's.
    ProcessGameDataFromString(developerStageText);
    if (levelLoaded) BoardServices::Current().loadSetBackgrounds(currentLevel);
    return levelLoaded;
}

bool LevelManager::LoadDataFromLocal(const int stage) {
    levelLoaded = false;
    if (stage < 1 || stage > Common::APP_VERSION_MAX_STAGE_NO) {
        fe::Log::Write(fmt::format("(ERROR) LoadDataFromLocal({}) : no such stage, stages run from 1 to {}",
                                   stage, Common::APP_VERSION_MAX_STAGE_NO));
        return false;
    }
    LocalMapCommon::GetInstance().Initialize();
    const std::string text = StageTextOf(stage);
    if (text.empty()) {
        fe::Log::Write(fmt::format("(ERROR) LoadDataFromLocal({}) : the stage has no stage text", stage));
        return false;
    }
    ProcessGameDataFromString(text);
    if (!levelLoaded) {
        fe::Log::Write(fmt::format("(ERROR) LoadDataFromLocal({}) : the stage text was refused", stage));
        return false;
    }
    BoardServices::Current().loadSetBackgrounds(stage);
    return true;
}

}  // namespace game
