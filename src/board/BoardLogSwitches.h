// The switches of the board's optional log lines: building a stage, goal counting and the two
// phases of a square's hit. All off; a developer turns one on to follow that topic in the log.
// Each game session holds its own (GameSession::boardLog).
#pragma once

namespace game {

struct BoardLogSwitches {
    bool stage_create = false;
    bool target_count = false;
    bool immediately_DestroyBlock = false;
    bool immediately_DestroyMatchBlock = false;
};

}  // namespace game
