// The scene hub: one object per scene whose references to managers, panels and buttons the scene
// sets, so the game's classes reach each other through one field set in the scene.
#pragma once

#include <memory>

#include "board/Background.h"
#include "companions/FriendSkillCounter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/debug/DebugSettings.h"
#include "online/DailyBonus.h"
#include "online/ErrorMsg.h"
#include "online/InformPopup.h"
#include "online/LifeTimer.h"
#include "online/MailManager.h"
#include "online/PHPServerController.h"
#include "online/Ranking.h"
#include "online/shop/LifeShop.h"
#include "online/shop/SupportBonus.h"

namespace game {

class AdaptiveUIManager;
class AreaClearAnimation;
class BoostManager;
class BoughtMsg;
class InAppPurchaseController;
class ItemShopInGame;
class FailStageAnimation;
class FriendDataManager;
class FriendsAnimationRootManager;
class GetNewFriend;
class InitScript;
class LevelUpEventAnimation;
class LevelUpUIManager;
class LevelsMap;
class MapCtrl;
class MapIconCtrl;
class MenuComplete;
class PointShop;
class PiggyDex;
class PreFailed;
class Retry;
class Settings;
class SpriteDataManager;
class StoryUI;
class Tutorial;

// Set by the scene builders in src/scenes/, never by the behaviours that read them; a scene sets
// those it has and the rest stay empty (read an empty one as "not in this scene").
//
// A reference whose class the game has yet to grow is held as the object that will carry it: a
// Ref<fe::GameObject> with the class named beside it. The issue that builds the class turns the field
// into a Ref of that class and the scene sets it on the same object; until then a reader finds the
// component on the object.
class LinkManager : public fe::Behaviour {
  public:
    // ---- world map ---------------------------------------------------------------------------------
    fe::Ref<game::MapCtrl>             MapCtrl;              // world-map camera: drag, zoom, snap to stages
    fe::Ref<game::MapIconCtrl>         MapIconCtrl;          // the player's avatar on the map
    fe::Ref<game::InitScript>          InitScript;           // start-up script of the game scene
    fe::Ref<game::LifeTimer>           LifeTimer;            // the scene's lives timer
    fe::Ref<game::PHPServerController> PHPServerController;  // server request helpers
    fe::Ref<game::AdaptiveUIManager>   AdaptiveUIManager;    // screen fitting
    fe::Ref<fe::GameObject>            Btn_Setting;          // scene object: settings button of the map
    fe::Ref<fe::GameObject>            Btn_Mail;             // scene object: mail button of the map
    fe::Ref<fe::GameObject>            Btn_PiggyDex;         // scene object: companion book button of the map
    fe::Ref<fe::GameObject>            Btn_Shop;             // scene object: shop button of the map

    // ---- menus, shops and pages --------------------------------------------------------------------
    fe::Ref<fe::GameObject>              MenuPlay;               // MenuPlay: pre-stage panel
    fe::Ref<game::MenuComplete>          MenuComplete;           // result page of a won stage
    fe::Ref<fe::GameObject>              MenuPause;              // MenuPause: pause menu
    fe::Ref<game::PreFailed>             PreFailed;              // out-of-moves offer
    fe::Ref<game::Retry>                 Retry;                  // retry page after a lost stage
    fe::Ref<game::LifeShop>              LifeShop;               // no-lives page
    fe::Ref<game::Settings>              Settings;               // settings screen (its panel is the object)
    fe::Ref<game::PiggyDex>              PiggyDex;               // companion book screen of the map
    fe::Ref<game::LevelUpUIManager>      LevelUpUIManager;       // after-stage companion progress
    fe::Ref<game::LevelUpEventAnimation> LevelUpEventAnimation;  // companion level-up page
    fe::Ref<game::AreaClearAnimation>    AreaClearAnimation;     // area-clear show on the map
    fe::Ref<game::Tutorial>              Tutorial;               // tutorial dialogs
    fe::Ref<game::StoryUI>               StoryUI;                // story player

    // ---- coin shop, store purchases and the in-stage item shop ------------------------------------
    fe::Ref<game::PointShop>               PointShop;                // coin shop
    fe::Ref<game::ItemShopInGame>          ItemShopInGame;           // in-stage tool shop
    fe::Ref<game::BoughtMsg>               BoughtMsg;                // popup after a purchase
    fe::Ref<game::InAppPurchaseController> InAppPurchaseController;  // store purchases

    // ---- online pages ------------------------------------------------------------------------------
    fe::Ref<game::MailManager> MailManager;  // the mail box
    fe::Ref<game::DailyBonus>  DailyBonus;   // the daily bonus page
    fe::Ref<game::Ranking>     Ranking;      // the per-stage ranking page

    // ---- the stage ---------------------------------------------------------------------------------
    fe::Ref<game::Background> Background;      // in-stage background
    fe::Ref<game::Background> BlurBackground;  // the blurred background behind popups
    fe::Ref<game::LevelsMap>  LevelsMap;       // the stage map; its first child holds the stage icons
    fe::Ref<fe::Transform>    GameField;       // parent of the board's squares and pieces

    // ---- popups and companions ---------------------------------------------------------------------
    fe::Ref<game::ErrorMsg>     ErrorMsg;             // error popup of server requests
    fe::Ref<game::GetNewFriend> GetNewFriend;         // popup when a companion joins
    fe::Ref<game::SupportBonus> SupportBonus;         // pre-stage support offer
    fe::Ref<game::InformPopup>  InformPopup;          // InformPopup: pages before the tracking request
    fe::Ref<fe::GameObject>     SupportTimerCounter;  // SupportTimerCounter: bought support time
    fe::Ref<game::FriendsAnimationRootManager> FriendsAnimationRootManager;  // companion's running stage
    fe::Ref<game::FriendDataManager>           FriendDataManager;            // companion choice
    fe::Ref<game::FriendSkillCounter>          FriendSkillCounter;           // skill charge counter and bar
    fe::Ref<game::FailStageAnimation>          FailStageAnimation;           // lost-stage overlay
    fe::Ref<game::SpriteDataManager>           SpriteDataManager;            // sprite catalogue

    // The developer switches; shared with the stage controller and whoever owns the game's settings.
    std::shared_ptr<game::DebugSettings> DebugSettings;
    fe::Ref<game::BoostManager>          BoostManager;  // in-stage tool controller
};

}  // namespace game
