// The stage text check of the developer tool: the same parser, one JSON line per file.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/StageText.h"

namespace game {

// What the check says of one file: the stage's settings and list sizes, or the refusal.
nlohmann::ordered_json StageCheckReport(std::string_view file, const StageTextResult& result);

// Checks every file: one JSON object per line on out, the parser's own log lines on err.
// Returns 0 only when every file parsed.
int RunStageCheck(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

}  // namespace game
