// The switch of the optional log lines that list the groups each falling pass clears. Off; a
// developer turns it on to follow cascades in the log. Each game session holds its own
// (GameSession::combineLog).
#pragma once

namespace game {

struct CombineLogSwitch {
    bool combine = false;
};

}  // namespace game
