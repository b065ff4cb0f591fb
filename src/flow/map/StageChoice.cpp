// The stage choice: "OpenLevel" written and saved, the menu notice raised, the stage read, state Story.
#include "flow/map/StageChoice.h"

#include <array>
#include <string>
#include <string_view>

#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "flow/map/MapServices.h"
#include "foundation/GameSession.h"
#include "foundation/storage/PlainPrefsKeys.h"

namespace game {
namespace {

// The pages under "CanvasGlobal" that a stage choice must not open behind.
constexpr std::array<std::string_view, 3> kCoveringPages = {"MenuPlay", "LiveShop", "Settings"};

bool PageCoversTheMap() {
    for (const std::string_view page : kCoveringPages)
        if (fe::GameObject::Find(std::string("CanvasGlobal/") + std::string(page))) return true;
    return false;
}

}  // namespace

void OnLevelClicked(const fe::Ref<LevelsMap>& /*sender*/, const LevelReachedEventArgs& args) {
    fe::Log::Write("OnLevelClicked");
    if (fe::EventSystem::current().IsPointerOverGameObject() || PageCoversTheMap()) return;
    int stage = args.Number;
    if (stage == 0) {
        stage = 1;
        fe::Log::Write("(Waring) OpenLevel = 0");
    }
    fe::Prefs::SetInt(plain_keys::OpenLevel, stage);
    fe::Prefs::Save();
    GameSession::Current().OnMenuPlay.Invoke();
    if (LevelManager* level = LevelManager::THIS().get()) level->LoadLevel();
    SetGameStatus(GameState::Story);
}

}  // namespace game
