// The stage texts compiled into the game from assets/stages/ (the build generates their source).
#pragma once

#include <span>
#include <string_view>

namespace game {

struct EmbeddedStage {
    int              number;  // the N of assets/stages/stageN.txt, 1 to 200
    std::string_view text;    // the file's bytes, never empty
};

// In ascending file-name order; a stage without a file has no entry.
std::span<const EmbeddedStage> EmbeddedStageTexts();

// assets/stages/placeholder.txt: the text of the stages past the map that have no file of their own;
// empty when there is no such file.
std::string_view EmbeddedPlaceholderText();

}  // namespace game
