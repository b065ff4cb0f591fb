// The switches of the board's optional log lines: building a stage, goal counting and the two
// phases of a square's hit. All off; a developer turns one on to follow that topic in the log.
#pragma once

namespace game {

struct BoardLogSwitches {
    static inline bool stage_create = false;
    static inline bool target_count = false;
    static inline bool immediately_DestroyBlock = false;
    static inline bool immediately_DestroyMatchBlock = false;

    static void Reset() {
        stage_create = target_count = immediately_DestroyBlock = immediately_DestroyMatchBlock = false;
    }
};

}  // namespace game
