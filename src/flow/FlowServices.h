// FlowServices: every step the game flow hands to a subsystem that is built after it (the stage's
// menu, the loss offer, the level-up screens, the tutorial, the companion's figure, the board tools, the
// support bonus), one hook per step; the map, the stories and the daily bonus it
// calls directly. The game scene assigns them in one place (scenes/GameSceneServices.cpp); an empty
// hook does nothing and returns its type's default, and where the flow must go on without it, the flow
// says what it does instead. One set per game session.
#pragma once

#include "engine/core/Callback.h"
#include "powerups/BoostType.h"

namespace game {

class FriendBehaviour;
class Item;
class Square;

struct FlowServices {
    // The services of the current session.
    static FlowServices& Current();

    // ---- the pre-stage popup -----------------------------------------------------------------------
    // Shows the pre-stage popup, whose opening's end enters WaitForPopup; true when it is shown. Left
    // empty (no popup yet), the preparation enters WaitForPopup itself.
    fe::Callback<bool()> prePlayShow;

    // ---- the end of a stage --------------------------------------------------------------------------
    // The loss offer, shown by the pre-loss sequence; true when it is shown. Left empty, the loss is
    // final: it is reported as given up, and once answered the stage moves on as from the offer.
    fe::Callback<bool()> preFailedShowOffer;
    fe::Callback<void()> preFailedResetAds;       // PreFailed.has_read_ads = false
    fe::Callback<void()> failStageAnimationShow;  // the fail overlay shown
    fe::Callback<void()> failStageAnimationHide;  // and hidden as a stage is prepared
    // The score upload of a given-up stage (Upload_Score_To_Server with false), whose answer slides the
    // loss offer away for the retry page (PreFailed.PreFailPageToRetryPageAnimation); true when it is
    // sent. Left empty, the loss offer slides to the retry page at once.
    fe::Callback<bool()> giveUpUploadScore;
    // The support offer opened over the retry page (SupportBonus.retry_support_chance set, the offer
    // enabled), which goes on with Retry.SupportChanceEnableRetry; true when it is shown. Left empty,
    // the retry page restarts the stage at once.
    fe::Callback<bool()> retryShowSupportOffer;
    // A given-up stage's report was answered: the offer's page slides away to the retry page
    // (PreFailed.PreFailPageToRetryPageAnimation). Left empty, the stage shows its outcome and stops.
    fe::Callback<void()> preFailedToRetryPage;
    // A won stage's report was answered: both level-up screens take the stage's number
    // (LevelUpUIManager and LevelUpEventAnimation current_stage_no).
    fe::Callback<void(int stage)> levelUpStageNo;
    fe::Callback<void()>          adBonusStart;  // AdBonusCor, which ends by entering Playing

    // ---- the tutorial ------------------------------------------------------------------------------
    fe::Callback<void(int stage)> tutorialSet;  // Tutorial.SetTutorial
    fe::Callback<void()>          tutorialEnd;  // Tutorial.EndTutorial: no tutorial runs any more
    // The level-up page's next step once the second level-up dialog closes (LevelUpUIManager.LevelUpCor).
    fe::Callback<void()> tutorialLevelUpNext;
    // A tutorial dialog opened from outside a stage (Tutorial.PlayTutorialAnimation): the first
    // level-up ever opens dialog 7.
    fe::Callback<void(int dialog)> tutorialPlay;

    // ---- the companion -----------------------------------------------------------------------------
    // The chosen companion's figure on the running stage; none while there is no running stage.
    fe::Callback<FriendBehaviour*()> chosenFigure;
    fe::Callback<void()>             skillCounterInit;     // FriendSkillCounter.SetFriendInit
    fe::Callback<void()>             friendSkillProgress;  // the hotkey's charge three short of full
    // The stage menu's and the support offer's steps of the companion choice and running stage.
    fe::Callback<void(int friend_id)> friendSelect;       // FriendDataManager.Btn_SelectFriend
    fe::Callback<void(int friend_id)> friendBookShow;     // PiggyDex.Btn_ShowHero (the book opened on it)
    fe::Callback<void()>              friendSetFigure;    // FriendsAnimationRootManager.SetFriendObj
    fe::Callback<void()>              friendSkillFillAd;  // the skill counter's SetProgressForAdBonus

    // ---- the board tools ---------------------------------------------------------------------------
    fe::Callback<void()>                                    boostCancel;   // BoostManager.Cancel
    fe::Callback<void(BoostType kind, Square&, Item* item)> boostSetInfo;  // BoostManager.SetBoostInfo
    // The in-stage shop: the purchase page of a tool opened (ItemShopInGame.EnableShop), and the shop
    // closed with board touch back on (ItemShopInGame.Disable). Left empty until the shop is built, a
    // tool without stock opens nothing, and closing does nothing.
    fe::Callback<void(BoostType kind)> openItemShop;
    fe::Callback<void()>               closeItemShop;
};

}  // namespace game
