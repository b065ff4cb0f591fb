// The switch of the optional log lines that list the groups each falling pass clears. Off; a
// developer turns it on to follow cascades in the log.
#pragma once

namespace game {

struct CombineLogSwitch {
    static inline bool combine = false;
};

}  // namespace game
