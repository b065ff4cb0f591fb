// InitScript: the game scene's start and the stage tap.
#include "flow/InitScript.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/StageChoice.h"
#include "foundation/GameSession.h"
#include "foundation/LinkManager.h"
#include "online/DailyBonus.h"

namespace game {
namespace {

// Prepares the game scene once in Awake and then links the map's stage tap to its handler for as
// long as the script is enabled. Awake first sorts out the canvas panels by name, then sets the
// map buttons from the tutorials the store records as read. The button step needs the link hub;
// the panels do not.
constexpr std::string_view kCanvasGlobal = "CanvasGlobal";
constexpr int              kSettingsTutorial = 1;
constexpr int              kBookTutorial = 3;
constexpr int              kMailAndShopTutorial = 4;

void SetShown(const fe::Ref<fe::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

fe::Ref<InitScript>& InitScript::Instance() {
    return GameSession::Current().initScript;
}

void InitScript::Awake() {
    fe::Time::SetTargetFrameRate(kFrameRate);
    // Registers this script in the session, replacing whichever one was held there before.
    Instance() = *this;
    DataStorageManager& store = _DataStorageManager;
    if (fe::GameObject* canvas = fe::GameObject::Find(kCanvasGlobal)) {
        fe::Transform& panels = canvas->transform();
        // Only direct children are visited, and they are matched by exact name: a renamed panel
        // falls into the last branch and is hidden.
        for (int i = 0; i < panels.childCount(); ++i) {
            fe::GameObject& child = panels.GetChild(i)->gameObject();
            if (child.name == "DailyBonus") {
                // The page shows and opens itself when the bonus is due (a registered name, the
                // stage-4 tutorial read); a page without its behaviour stays hidden.
                if (DailyBonus* page = child.GetComponent<DailyBonus>())
                    page->OpenWhenDue();
                else
                    child.SetActive(false);
            } else if (child.name == "Loading") {
                // Switching it off first makes the next call a real activation even if the scene
                // was saved with the page showing.
                child.SetActive(false);
                child.SetActive(true);
            } else {
                child.SetActive(false);
            }
        }
    }
    // A hub set in the scene wins; the search is only the fallback.
    if (!_LinkManager)
        if (LinkManager* found = gameObject().scene().FindObjectOfType<LinkManager>()) _LinkManager = *found;
    const LinkManager* hub = _LinkManager.get();
    if (!hub) return;
    // Shown only while some support time remains. This and the buttons below are set once, so a
    // tutorial read later does not reveal its button from here.
    SetShown(hub->SupportTimerCounter, store.GetSupportChanceVIPTime() > 0);
    SetShown(hub->Btn_Setting, store.GetTutorialHasReadByStageNo(kSettingsTutorial));
    SetShown(hub->Btn_Mail, store.GetTutorialHasReadByStageNo(kMailAndShopTutorial));
    SetShown(hub->Btn_PiggyDex, store.GetTutorialHasReadByStageNo(kBookTutorial));
    SetShown(hub->Btn_Shop, store.GetTutorialHasReadByStageNo(kMailAndShopTutorial));
}

void InitScript::OnEnable() {
    // The handle is kept because OnDisable needs it to end this subscription.
    subscription_ = LevelsMap::LevelSelected().Subscribe(*this, OnLevelClicked);
}

void InitScript::OnDisable() {
    LevelsMap::LevelSelected().Unsubscribe(subscription_);
}

}  // namespace game
