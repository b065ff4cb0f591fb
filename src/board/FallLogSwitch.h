// The switch of the optional log lines that follow falling: generation, fall tracking and moves.
// Off; a developer turns it on to follow pieces in the log. Each game session holds its own
// (GameSession::fallLog).
#pragma once

namespace game {

struct FallLogSwitch {
    bool fall = false;
};

}  // namespace game
