// GameSession: the running App's session, and starting a stage over.
#include "foundation/GameSession.h"

#include "engine/core/App.h"

namespace game {

GameSession& GameSession::Current() {
    return fe::App::Current().Service<GameSession>();
}

void GameSession::PrepareStage() {
    score = 0;
    score_encr = 0;
}

BoardServices& BoardServices::Current() {
    return GameSession::Current().boardServices;
}

MapServices& MapServices::Current() {
    return GameSession::Current().mapServices;
}

DebugSettings& DebugSettings::Current() {
    return *GameSession::Current().debugSettings;
}

}  // namespace game
