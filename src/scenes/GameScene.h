// The game scene's board: the stage controller, the board object "Level/GameField" with its fly-in
// player and script, the blurred background, and every template and sprite board construction uses.
//
// What board construction expects of the scene:
//  - the square template: the cell template of GameSceneData with a child "grass" holding the
//    square's GrassSquare and its hidden cover renderer;
//  - one template per obstacle layer: a SpriteRenderer (the layer's look), an Animator that stays
//    off while the layer stands and plays the layer's break clip once switched on; chain layers
//    hold a first child "connectors" with four hidden links (top, bottom, left, right);
//  - the generator figure: a CreateSourceAnimation with its three state parts and its content;
//  - the teleport markers, pointing down when not turned, and one generator mask per Direction.
// The board's fly-in clip "appear" (1 s, ending in the event "EndAnimGamField") is built when the
// board is, since its keys follow the board's size.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace game {

class LevelManager;

namespace GameScene {

inline constexpr std::string_view kLevelRoot = "Level";
inline constexpr std::string_view kGameFieldPath = "Level/GameField";

// The board object's scale and the place of square (0, 0) in it: together they centre a board of
// any size on the rest place the fly-in ends at.
inline constexpr float kGameFieldScale = 1.0f / 1.65f;
inline constexpr float kFirstSquareX = 0.6f;
inline constexpr float kFirstSquareY = -0.6f;

// Sprite names of the board (the placeholder painter draws those it knows; assets/sprites/NAME.png
// replaces any). Layer counts and numbers come last.
inline constexpr std::string_view kSecondChequerSprite = "cell_1";
inline constexpr std::string_view kOutlineEdgeSprite = "outline_1";
inline constexpr std::string_view kOutlineInnerCornerSprite = "outline_2";
inline constexpr std::string_view kOutlineOuterCornerSprite = "outline_3";

// Builds the stage controller (LevelManager::THIS()) and the board objects into scene, with every
// reference construction needs; the board stays empty until a stage is opened.
LevelManager& BuildBoard(fe::Scene& scene);

// Reads one stage text and builds its board: squares, outline, fly-in and the cell links. False,
// with the parser's log line, when the text is refused; nothing is built then.
// With firstFill the board is dealt its first pieces (and its boosts and links set) as a stage starts.
bool OpenStage(LevelManager& level, std::string_view stageText, bool firstFill = false);

// The same for a stage of the game by number: its stored text, or the built-in one (LoadDataFromLocal).
// False, with the loader's log line, for a stage without a usable text; nothing is built then.
bool OpenStageNumber(LevelManager& level, int stage, bool firstFill = false);

}  // namespace GameScene

// The game scene on the board of the stage text in stageFile: the board objects, the stage built and
// flying in, the main camera (made when the scene has none) fitted to the board. False, with a log
// line (also given in why), when the file cannot be read or its text is refused; the scene then holds
// an empty board.
bool BuildGameScene(fe::Scene& scene, const std::string& stageFile, std::string* why = nullptr);

}  // namespace game
