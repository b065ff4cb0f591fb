// The interface buttons of the map and the stage.
#include "flow/GUIEvents.h"

#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "companions/PiggyDex.h"
#include "flow/FlowServices.h"
#include "flow/MenuCommon.h"
#include "flow/map/MapCtrl.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "online/MailManager.h"
#include "online/Ranking.h"
#include "online/Settings.h"
#include "online/shop/PointShop.h"

namespace game {
namespace {

// Answers button taps by playing the click and then opening a page, mostly through the scene's
// link hub. Each handler tests the references it needs, so a tap on a page that is not linked does
// nothing beyond the click. Pause and Shop also touch the game around them, the companion's pose
// and the map's input.
void Show(const fe::Ref<fe::GameObject>& object) {
    if (object) object->SetActive(true);
}

void Click() {
    MenuCommon::PlayClick(&SoundBase::click_effect_01);
}

}  // namespace

void GUIEvents::Rank() {
    Click();
    Show(ranking_page);
    Ranking*            page = ranking_page ? ranking_page->GetComponent<Ranking>() : nullptr;
    const LevelManager* level = LevelManager::THIS().get();
    // The page is already shown by now; without a controller it opens but no ranking is requested.
    if (page && level) page->GetRankByStageNo(level->currentLevel);
}

void GUIEvents::Mail() {
    Click();
    if (MailManager* box = _LinkManager ? _LinkManager->MailManager.get() : nullptr)
        box->gameObject().SetActive(true);
}

void GUIEvents::Settings() {
    Click();
    // The qualifier is needed because inside this class plain Settings names the method, not the
    // screen's type.
    if (game::Settings* screen = _LinkManager ? _LinkManager->Settings.get() : nullptr) screen->Open();
}

void GUIEvents::Pause() {
    Click();
    const LevelManager* level = LevelManager::THIS().get();
    // The click has already sounded, so a tap outside play is heard but changes nothing.
    if (!level || level->gameStatus() != GameState::Playing) return;
    // An empty hook returns null, and the pause menu then opens without touching a figure.
    if (FriendBehaviour* figure = FlowServices::Current().chosenFigure()) figure->SetAniInit();
    if (_LinkManager) Show(_LinkManager->MenuPause);
}

void GUIEvents::Shop() {
    Click();
    // Without a shop to give it back, the map keeps its input.
    if (!_LinkManager || !_LinkManager->PointShop) return;
    if (MapCtrl* map = _LinkManager->MapCtrl.get()) map->SetEnabled(false);
    // The coin shop gives the map its input back when it closes.
    _LinkManager->PointShop->Open(true);
}

void GUIEvents::PiggyDex() {
    Click();
    if (_LinkManager && _LinkManager->PiggyDex) _LinkManager->PiggyDex->gameObject().SetActive(true);
}

void GUIEvents::Btn_DebugCanvasScaleFixer() {
    Show(debug_canvas_scale_fixer);
}

}  // namespace game
