// InitScript: the game scene's start and the stage tap.
#include "flow/InitScript.h"

#include <array>
#include <string_view>

#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "flow/FlowServices.h"
#include "foundation/GameSession.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/PlainPrefsKeys.h"

namespace game {
namespace {

constexpr std::string_view kCanvasGlobal = "CanvasGlobal";
constexpr int              kSettingsTutorial = 1;
constexpr int              kBookTutorial = 3;
constexpr int              kMailAndShopTutorial = 4;
// The panels over the map that hold a stage tap back.
constexpr std::array<std::string_view, 3> kTapBlockers = {"MenuPlay", "LiveShop", "Settings"};

void SetShown(const fe::Ref<fe::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

fe::Ref<InitScript>& InitScript::Instance() {
    return GameSession::Current().initScript;
}

void InitScript::Awake() {
    fe::Time::SetTargetFrameRate(kFrameRate);
    Instance() = *this;
    DataStorageManager& store = _DataStorageManager;
    if (fe::GameObject* canvas = fe::GameObject::Find(kCanvasGlobal)) {
        fe::Transform& panels = canvas->transform();
        for (int i = 0; i < panels.childCount(); ++i) {
            fe::GameObject& child = panels.GetChild(i)->gameObject();
            if (child.name == "DailyBonus") {
                const bool due = store.GetDailyBonusAvailable() &&
                                 fe::Prefs::GetInt(plain_keys::HasRegisterName) == 1 &&
                                 store.GetTutorialHasReadByStageNo(kMailAndShopTutorial);
                child.SetActive(due);
                if (due) FlowServices::Current().dailyBonusContent();
            } else if (child.name == "Loading") {
                child.SetActive(false);
                child.SetActive(true);
            } else {
                child.SetActive(false);
            }
        }
    }
    if (!_LinkManager)
        if (LinkManager* found = gameObject().scene().FindObjectOfType<LinkManager>()) _LinkManager = *found;
    const LinkManager* hub = _LinkManager.get();
    if (!hub) return;
    SetShown(hub->SupportTimerCounter, store.GetSupportChanceVIPTime() > 0);
    SetShown(hub->Btn_Setting, store.GetTutorialHasReadByStageNo(kSettingsTutorial));
    SetShown(hub->Btn_Mail, store.GetTutorialHasReadByStageNo(kMailAndShopTutorial));
    SetShown(hub->Btn_PiggyDex, store.GetTutorialHasReadByStageNo(kBookTutorial));
    SetShown(hub->Btn_Shop, store.GetTutorialHasReadByStageNo(kMailAndShopTutorial));
}

void InitScript::OnEnable() {
    subscription_ =
        GameSession::Current().LevelSelected.Subscribe(*this, [self = fe::Ref<InitScript>(*this)](int n) {
            if (self) self->OnLevelClicked(n);
        });
}

void InitScript::OnDisable() {
    GameSession::Current().LevelSelected.Unsubscribe(subscription_);
}

void InitScript::OnLevelClicked(const int number) {
    fe::Log::Write("OnLevelClicked");
    if (fe::EventSystem::current().IsPointerOverGameObject()) return;
    if (const fe::GameObject* canvas = fe::GameObject::Find(kCanvasGlobal))
        for (const std::string_view blocker : kTapBlockers)
            if (const fe::Transform* panel = canvas->transform().Find(blocker);
                panel && panel->gameObject().activeSelf())
                return;
    fe::Prefs::SetInt(plain_keys::OpenLevel, number);
    if (number == 0) {
        fe::Prefs::SetInt(plain_keys::OpenLevel, 1);
        fe::Log::Write("(Waring) OpenLevel = 0");
    }
    fe::Prefs::Save();
    LevelManager* level = LevelManager::THIS().get();
    if (!level) return;
    level->MenuPlayEvent();
    level->LoadLevel();
    level->gameStatus(GameState::Story);
}

}  // namespace game
