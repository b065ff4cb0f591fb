// The game scene's heads-up display over the board: the stage, the limit with its icon, the goal of the
// stage with its picture and count, the score and the star bar; the labels and banner of a stage's end;
// the skip button; the floating scores of clears. Placeholder art, texts in the CJK font.
//
// Under the board's root "Level" (the screen fitting shows it with the board and hides it with the map):
//   Level/Canvas/Top/Panel, PanelRight          the panel behind the counters, in two pieces with the
//                                               window between them through which the running stage is seen
//   Level/Canvas/Top/Stage, .../Stage/Number    "ステージ" and the stage number (stage_value)
//   Level/Canvas/Top/Limit/Icon                 MovesLabel: the moves icon or the clock
//   Level/Canvas/Top/Limit/Count                Counter_ Limit
//   Level/Canvas/Top/Goal/Title                 "もくひょう"
//   Level/Canvas/Top/Goal/ScoreTarget           the score goal (scoreTargetObject), first child its text
//   Level/Canvas/Top/Goal/Collect/Collect1, 2   the two collect goals (ingrObject, collectModeObject_1, _2)
//   Level/Canvas/Top/Goal/Blocks/Picture/Count  the block goals (blocksObject)
//   Level/Canvas/Top/Score/Title, .../Count     "スコア" and Counter_ Current_Score
//   Level/Canvas/Top/StarBar/Fill               ProgressBarScript, its star marks Star1..Star3 with "Lit"
//   Level/Canvas/CompleteLabel, FailLabel, PreCompleteBanner, StageOutcome
//   Level/Canvas/Bottom/SkipButton, SkillRoot, ItemRoot
//   CanvasScore                                 the floating scores
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

class LevelManager;

namespace GameScene {

inline constexpr std::string_view kHudCanvasPath = "Level/Canvas";
// The display's canvas is this many units wide, whatever the screen's height; its top panel is this high.
inline constexpr float kHudReferenceWidth = 1080;
inline constexpr float kHudTopHeight = 420;
// The window in the top panel between the moves counter and the goals, in canvas units from the panel's
// top edge and the screen's middle: the companion's running stage, drawn in the world under the display,
// is seen through it.
inline constexpr float kHudWindowLeft = -260;
inline constexpr float kHudWindowRight = 0;
inline constexpr float kHudWindowTop = -20;
inline constexpr float kHudWindowBottom = -350;

// Builds the display into scene and sets the stage controller's references to it.
void BuildGameHud(fe::Scene& scene, LevelManager& level);

}  // namespace GameScene
}  // namespace game
