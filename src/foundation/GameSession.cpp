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

PieceServices& PieceServices::Current() {
    return GameSession::Current().pieceServices;
}

}  // namespace game
