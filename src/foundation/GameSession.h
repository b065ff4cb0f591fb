// GameSession: the game's state for one run — the score, the game flow's notices, the hooks the
// board calls, the scene's one-of-a-kind objects and the developer switches. It belongs
// to the running App (App::Service), so two games in one process share nothing and a new App starts
// from a fresh session; code reaches it through GameSession::Current(), never through statics.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "board/BoardServices.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/storage/Obscured.h"
#include "flow/FlowServices.h"
#include "flow/map/MapServices.h"
#include "foundation/debug/DebugKeeper.h"
#include "foundation/debug/DebugSettings.h"

namespace game {

class AI;
class AdManager;
class LevelManager;
class MailManager;
class SoundBase;
class ProgressBarScript;
class InitScript;
class TutorialFocusController;

// One MonoSingleton type's instance, and whether it was destroyed (after which it gives none).
struct SingletonSlot {
    fe::Ref<fe::Behaviour> instance;
    bool                   destroyed = false;
};

// A notification without arguments.
using GameStateEvents = fe::Event<>;

struct GameSession {
    // The session of the running App; made on first use.
    static GameSession& Current();

    // ---- the stage in play: LevelManager::Score() ---------------------------------------------------
    int             score = 0;  // plain mirror of score_encr
    fe::ObscuredInt score_encr;

    // ---- the scene's one-of-a-kind objects, set as they are built --------------------------------
    fe::Ref<AI>                      ai;             // AI::THIS(), the hint script
    fe::Ref<LevelManager>            levelManager;   // LevelManager::THIS() and LevelManager::Instance()
    fe::Ref<SoundBase>               sound;          // SoundBase::Instance()
    fe::Ref<ProgressBarScript>       progressBar;    // ProgressBarScript::Instance()
    fe::Ref<AdManager>               adManager;      // AdManager::mInstance()
    fe::Ref<MailManager>             mailManager;    // MailManager::Instance()
    fe::Ref<InitScript>              initScript;     // InitScript::Instance()
    fe::Ref<TutorialFocusController> tutorialFocus;  // TutorialFocusController::Instance()

    // ---- the effect helpers' one-of-a-kind objects (foundation/EffectHelpers.h, MonoSingleton.h) ---
    fe::Ref<fe::GameObject>                            dontDestroyThisObj;  // the first kept object
    std::unordered_map<std::type_index, SingletonSlot> singletons;          // by component type

    // ---- the game flow's notices; each listener names its owner ----------------------------------
    GameStateEvents OnMapState, OnEnterGame, OnLevelLoaded, OnMenuPlay, OnMenuComplete, OnStartPlay, OnWin,
        OnLose;

    // ---- the steps the board hands to the subsystems beside it --------------------------------------
    BoardServices boardServices;

    // ---- the world map's class-wide objects and the steps it hands to the game flow ----------------
    MapServices mapServices;

    // ---- the developer switches: the run's one set, all off at start --------------------------------
    // DebugSettings::Current(); the scene hub and the stage controller hold the same object.
    std::shared_ptr<DebugSettings> debugSettings = std::make_shared<DebugSettings>();
    // The board's developer records of the run (Square::LogKeeper), kept under the same switches.
    std::shared_ptr<DebugKeeper> debugKeeper = std::make_shared<DebugKeeper>(debugSettings);

    // ---- the steps the game flow hands to the subsystems built after it ---------------------------
    FlowServices flowServices;
};

}  // namespace game
