// The switch of the optional log lines that follow falling: generation, fall tracking and moves.
// Off; a developer turns it on to follow pieces in the log.
#pragma once

namespace game {

struct FallLogSwitch {
    static inline bool fall = false;
};

}  // namespace game
