// The stage controller reads a stage text: parse and check it whole, then commit it in one go.
#include <fmt/format.h>

#include "board/LevelManager.h"
#include "board/StageText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/ProgressBarScript.h"

namespace game {

void LevelManager::ProcessGameDataFromString(const std::string_view mapText) {
    levelLoaded = false;
    StageTextResult result = ParseStageText(mapText, ChosenSkillColor(), fe::Random::Logic());
    if (!result.ok()) {
        // One line for a refused text; what else the parser noticed on the way is moot.
        stageTextRefusal = StageTextErrorLine(result.error);
        fe::Log::Write(stageTextRefusal);
        return;
    }
    stageTextRefusal.clear();
    for (const std::string& note : result.notes) fe::Log::Write(note);
    CommitStageText(*result.stage);
}

int LevelManager::ChosenSkillColor() const {
    if (_FriendSkillCounter && _FriendSkillCounter->choosing_friendInfo)
        return _FriendSkillCounter->choosing_friendInfo->skill_color;
    fe::Log::Write("(ERROR) no chosen companion for the colour list, colour 0 used");
    return 0;
}

// The lists the first fill and the cell links use up, and the colour-bomb bag.
void LevelManager::ClearPreBoost() {
    _preSetTeleportList.clear();
    _preSetTypeList.clear();
    _preSetFallToList.clear();
    _preSetLeaf.clear();
    _preSetCanGenItem.clear();
    bomb_color_random_list.clear();
}

void LevelManager::CommitStageText(StageText& stage) {
    ClearPreBoost();

    target = stage.target;
    maxCols = stage.maxCols;
    maxRows = stage.maxRows;
    squaresArray = std::vector<fe::Ref<Square>>(stage.levelSquaresFile.size());
    levelSquaresFile = std::move(stage.levelSquaresFile);

    advertisementTypes = stage.advertisementTypes;
    if (stage.hasAdType && supportBonus) supportBonus->SetResultPageContent(advertisementTypes);

    limitType = stage.limitType;
    limit_encr = stage.limit;
    limit = stage.limit;
    LimitMax = stage.limit;

    colorLimit = stage.colorLimit;
    color_list = std::move(stage.color_list);

    star1 = stage.star1;
    star2 = stage.star2;
    star3 = stage.star3;
    if (ProgressBarScript::Instance()) ProgressBarScript::Instance()->InitBar();

    target_color_1 = stage.target_color_1;
    target_color_2 = stage.target_color_2;
    ingrTarget = stage.ingrTarget;
    ingrCountTarget = stage.ingrCountTarget;
    targetItems_1 = stage.ingrCountTarget[0];
    targetItems_2 = stage.ingrCountTarget[1];
    targetItems_1_max = stage.ingrCountTarget[0];
    targetItems_2_max = stage.ingrCountTarget[1];

    // The count of the list as it now stands: a text parsed twice before the first fill (map choice,
    // then preparation) must not count its presets twice.
    _preSetTypeList = std::move(stage._preSetTypeList);
    preSetTypeQuantity = static_cast<int>(_preSetTypeList.size());
    _preSetTeleportList = std::move(stage._preSetTeleportList);
    _preSetFallToList = std::move(stage._preSetFallToList);
    _preSetLeaf = std::move(stage._preSetLeaf);
    _preSetCanGenItem = std::move(stage._preSetCanGenItem);

    targetBlocks_max = stage.targetBlocks_max;
    levelLoaded = true;
}

}  // namespace game
