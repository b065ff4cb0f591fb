// GameSession: the running App's session and the service sets it holds.
#include "foundation/GameSession.h"

#include "engine/core/App.h"

namespace game {

GameSession& GameSession::Current() {
    return fe::App::Current().Service<GameSession>();
}

BoardServices& BoardServices::Current() {
    return GameSession::Current().boardServices;
}

MapServices& MapServices::Current() {
    return GameSession::Current().mapServices;
}

FlowServices& FlowServices::Current() {
    return GameSession::Current().flowServices;
}

DebugSettings& DebugSettings::Current() {
    return *GameSession::Current().debugSettings;
}

}  // namespace game
