// Assigns the board's, the game flow's and the map's hooks: who answers each step they hand to a
// subsystem beside them.
#include "scenes/GameSceneServices.h"

#include <functional>
#include <memory>
#include <utility>

#include "board/AI.h"
#include "board/Background.h"
#include "board/BoardServices.h"
#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "companions/FriendDataManager.h"
#include "companions/FriendSkillCounter.h"
#include "companions/FriendsAnimationRootManager.h"
#include "companions/LevelUpScreens.h"
#include "companions/PiggyDex.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "flow/FailStageAnimation.h"
#include "flow/FlowServices.h"
#include "flow/MenuPlay.h"
#include "flow/PreFailed.h"
#include "flow/Retry.h"
#include "flow/Tutorial.h"
#include "flow/map/MapServices.h"
#include "flow/map/StageChoice.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/Settings.h"
#include "online/shop/ItemShopInGame.h"
#include "powerups/BoostIcon.h"
#include "powerups/BoostManager.h"
#include "scenes/SceneBuild.h"
#include "scenes/SettingsPanel.h"
#include "scenes/StageBackgrounds.h"

namespace game::GameScene {
namespace {

// The scene's tutorial, through the hub; none on a bare board.
Tutorial* TutorialOf(const fe::Ref<LevelManager>& controller) {
    return controller && controller->_LinkManager ? controller->_LinkManager->Tutorial.get() : nullptr;
}

}  // namespace

void WireBoardServices(LevelManager& level) {
    BoardServices& services = BoardServices::Current();
    services = {};
    const fe::Ref<LevelManager> controller(level);

    // A piece: its score is the stage controller's (its goal count is counted by the stage
    // controller as the piece is cleared).
    services.PopupScore.Set(level, [controller](int value, fe::Vector3 position, int color) {
        controller->PopupScore(value, position, color);
    });

    // A kept swap: the hand tool is the chosen tool icon, spent by choosing none.
    services.swapHandToolActive.Set(
        level, [controller] { return controller->ActivatedBoostType() == BoostType::Hand; });
    services.swapSpendHandTool.Set(level, [controller] { controller->ActivatedBoost(nullptr); });

    // The re-deal hands play back through the state setter; a settled board is judged.
    services.fillSetGameStatus.Set(level, [controller](GameState state) { controller->gameStatus(state); });
    services.fallingCheckWinLose.Set(level, [controller] { controller->CheckWinLose(); });

    // The hint search: a settled board, a re-deal and an undone swap start a search; a falling cycle
    // holds back a hint scheduled before it.
    if (AI* const ai = level.gameObject().scene().FindObjectOfType<AI>()) {
        const fe::Ref<AI> hints(*ai);
        services.fillCheckPossibleCombines.Set(*ai, [hints] { hints->StartSearch(); });
        services.fallingStopHints.Set(*ai, [hints] { hints->allowShowTip = false; });
    }

    // The companion: its charge for a cleared piece, its skill fired on a settled board, its figure's
    // run stopped there, and the time-stop markers a free move spends.
    services.fallingFriendSkillActive.Set(level, [controller] { controller->FriendSkillActive(); });
    if (FriendSkillCounter* const counter = level._FriendSkillCounter.get()) {
        const fe::Ref<FriendSkillCounter> skill(*counter);
        services.friendCheckRequiredItem.Set(
            *counter, [skill](int color, ItemsTypes type) { skill->CheckFriendRequiredItem(color, type); });
        services.friendPlayRunAni.Set(*counter, [skill](float sec) { skill->PlayRunAni(sec); });
        services.fallingResetRunSpeed.Set(*counter, [skill] {
            if (FriendBehaviour* figure = skill->choosing_FriendBehaviour.get()) figure->ResetRunSpeed();
        });
        services.swapShowFreezeFigures.Set(*counter, [skill](int shownFigure) {
            for (int i = 0; i < 2; ++i)
                if (skill->freeze_objs[i]) skill->freeze_objs[i]->SetActive(shownFigure == i + 1);
        });
    }

    // A loaded stage: the plain background opaque, then the blurred one transparent until the fly-in.
    {
        const fe::Scene&          scene = level.gameObject().scene();
        const fe::GameObject*     plain = scene.Find(StageBackgrounds::kPlain);
        const fe::GameObject*     blurred = scene.Find(StageBackgrounds::kBlurred);
        const fe::Ref<Background> front(plain ? plain->GetComponent<Background>() : nullptr);
        const fe::Ref<Background> blur(blurred ? blurred->GetComponent<Background>() : nullptr);
        services.loadSetBackgrounds.Set(level, [front, blur](int stage) {
            if (front) front->SetBackground(stage, false);
            if (blur) blur->SetBackground(stage, true);
        });
    }

    // The tutorial, found through the hub when it is needed (the hub is built after the board): the
    // open dialog of a running tutorial, the spotlight ended by a kept swap, the next dialog.
    const auto tutorial = [controller] { return TutorialOf(controller); };
    services.tutorialDialogIndex.Set(level, [tutorial] {
        const Tutorial* running = tutorial();
        return running ? running->RunningDialog() : -1;
    });
    services.tutorialEndGuide.Set(level, [tutorial] {
        if (Tutorial* running = tutorial()) running->AfterKeptSwap();
    });
    services.tutorialPlay.Set(level, [tutorial](int dialog) {
        if (Tutorial* running = tutorial()) running->PlayTutorialAnimation(dialog);
    });

    // The stage's background range names the running stage's ground.
    services.backgroundSetGround.Set(level, [controller](int ground_index) {
        if (controller && controller->_LinkManager && controller->_LinkManager->FriendsAnimationRootManager)
            controller->_LinkManager->FriendsAnimationRootManager->SetGroundObj(ground_index);
    });
}

void WireFlowServices(LevelManager& level) {
    FlowServices& services = FlowServices::Current();
    services = {};
    const fe::Ref<LevelManager> controller(level);

    // The pages of a lost stage are found through the scene hub when they are needed: the hub and the
    // pages are built after the board.
    services.preFailedShowOffer.Set(level, [controller] {
        PreFailed* const offer =
            controller->_LinkManager ? controller->_LinkManager->PreFailed.get() : nullptr;
        if (offer) offer->gameObject().SetActive(true);
        return offer != nullptr;
    });
    services.preFailedResetAds.Set(level, [controller] {
        if (PreFailed* const offer =
                controller->_LinkManager ? controller->_LinkManager->PreFailed.get() : nullptr)
            offer->has_read_ads = false;
    });
    const auto showOverlay = [controller](bool shown) {
        const LinkManager* const hub = controller->_LinkManager.get();
        if (hub && hub->FailStageAnimation) hub->FailStageAnimation->gameObject().SetActive(shown);
    };
    services.failStageAnimationShow.Set(level, [showOverlay] { showOverlay(true); });
    services.failStageAnimationHide.Set(level, [showOverlay] { showOverlay(false); });

    // The support bonus's show, which ends by entering Playing.
    services.adBonusStart.Set(level, [controller] { controller->StartAdBonus(); });

    // The companion choice, the stage menu's book opened on a companion, and the chosen figure made as a
    // stage starts.
    if (FriendDataManager* const choice = level.gameObject().scene().FindObjectOfType<FriendDataManager>()) {
        services.friendSelect.Set(*choice, [manager = fe::Ref<FriendDataManager>(*choice)](int friend_id) {
            manager->Btn_SelectFriend(friend_id);
        });
        if (FriendsAnimationRootManager* const stage = choice->_FriendsAnimationRootManager.get())
            services.friendSetFigure.Set(*stage, [running = fe::Ref<FriendsAnimationRootManager>(*stage)] {
                running->SetFriendObj();
            });
    }
    services.friendBookShow.Set(level, [controller](int friend_id) {
        const LinkManager* const hub = controller->_LinkManager.get();
        const MenuPlay* const menu = hub && hub->MenuPlay ? hub->MenuPlay->GetComponent<MenuPlay>() : nullptr;
        if (PiggyDex* book =
                menu && menu->piggyDexObj ? menu->piggyDexObj->GetComponent<PiggyDex>() : nullptr)
            book->Btn_ShowHero(friend_id);
    });

    // A won stage's report: both level-up screens take the stage's number.
    services.levelUpStageNo.Set(level, [controller](int stage) {
        const LinkManager* const hub = controller->_LinkManager.get();
        if (!hub) return;
        if (hub->LevelUpUIManager) hub->LevelUpUIManager->current_stage_no = stage;
        if (hub->LevelUpEventAnimation) hub->LevelUpEventAnimation->current_stage_no = stage;
    });

    // The retry page after three lost stages: the support offer, whose end restarts the stage through
    // the retry page.
    services.retryShowSupportOffer.Set(level, [controller] {
        const LinkManager* const hub = controller->_LinkManager.get();
        SupportBonus* const      offer = hub ? hub->SupportBonus.get() : nullptr;
        if (!offer) return false;
        const fe::Ref<LinkManager> hubRef(*controller->_LinkManager);
        offer->retryRestart.Set(*offer, [hubRef] {
            if (hubRef && hubRef->Retry) hubRef->Retry->SupportChanceEnableRetry();
        });
        offer->OpenFromRetry();
        return true;
    });

    // The companion: its figure, its charge started over as a stage is prepared, the hotkey's charge.
    if (FriendSkillCounter* const counter = level._FriendSkillCounter.get()) {
        const fe::Ref<FriendSkillCounter> skill(*counter);
        services.chosenFigure.Set(*counter, [skill] { return skill->choosing_FriendBehaviour.get(); });
        services.skillCounterInit.Set(*counter, [skill] {
            skill->SetFriendInit();
            for (const fe::Ref<fe::GameObject>& marker : skill->freeze_objs)
                if (marker) marker->SetActive(false);
        });
        services.friendSkillProgress.Set(*counter, [skill] { skill->SetProgressForTutorial(); });
        services.friendSkillFillAd.Set(*counter, [skill] { skill->SetProgressForAdBonus(); });
    }

    // The give-up of the loss offer reports the stage; the answer slides the offer away to the retry page.
    // A device that never registered has nobody to report for: the offer slides away at once.
    services.giveUpUploadScore.Set(level, [controller] {
        if (!DataStorageManager().HasUserUUID()) return false;
        controller->Upload_Score_To_Server(false);
        return true;
    });
    services.preFailedToRetryPage.Set(level, [controller] {
        if (PreFailed* const offer =
                controller->_LinkManager ? controller->_LinkManager->PreFailed.get() : nullptr)
            offer->PreFailPageToRetryPageAnimation();
    });

    // The tutorial of a freshly built board, and its end as a stage is won or prepared again.
    const auto tutorial = [controller] { return TutorialOf(controller); };
    // A developer's stage file is not the stage its number names: it gets no tutorial.
    services.tutorialSet.Set(level, [controller, tutorial](int stage) {
        Tutorial* const page = tutorial();
        if (page && controller->developerStageText.empty()) page->SetTutorial(stage);
    });
    services.tutorialEnd.Set(level, [tutorial] {
        if (Tutorial* page = tutorial()) page->EndTutorial();
    });
    // The first level-up ever opens its tutorial dialog; that dialog's end moves the level-up page on.
    services.tutorialPlay.Set(level, [tutorial](int dialog) {
        if (Tutorial* page = tutorial()) page->PlayTutorialAnimation(dialog);
    });
    services.tutorialLevelUpNext.Set(level, [controller] {
        if (controller && controller->_LinkManager && controller->_LinkManager->LevelUpUIManager)
            controller->_LinkManager->LevelUpUIManager->LevelUpCor();
    });

    // The board tools: a touch aims the chosen tool, and the stage's end drops it.
    if (BoostManager* const tools = level.gameObject().scene().FindObjectOfType<BoostManager>()) {
        const fe::Ref<BoostManager> manager(*tools);
        services.boostCancel.Set(*tools, [manager] { manager->Cancel(); });
        services.boostSetInfo.Set(*tools, [manager](BoostType kind, Square& square, Item* item) {
            manager->SetBoostInfo(kind, square, item);
        });
    }

    // A tool with no stock opens the in-stage shop on its page; dropping the tool closes it.
    const auto itemShop = [controller]() -> ItemShopInGame* {
        return controller && controller->_LinkManager ? controller->_LinkManager->ItemShopInGame.get()
                                                      : nullptr;
    };
    services.openItemShop.Set(level, [itemShop](BoostType kind) {
        if (ItemShopInGame* const shop = itemShop()) shop->EnableShop(kind);
    });
    services.closeItemShop.Set(level, [itemShop] {
        if (ItemShopInGame* const shop = itemShop()) shop->Disable();
    });

    // prePlayShow, the pre-stage popup, has no page of its own: the flow goes on without it as its hook
    // says (FlowServices.h).
}

void WireMapServices(LevelManager& level) {
    MapServices& services = MapServices::Current();
    services.setGameStatus.Reset();
    services.newFriendShow.Reset();
    services.newFriendShowing.Reset();
    services.newFriendSetOkAction.Reset();
    services.settingsOpenStoryList.Reset();

    // The map's state changes (a stage chosen, a story's end) go through the stage controller's state
    // setter, which runs the new state's entry action.
    services.setGameStatus.Set(level, [controller = fe::Ref<LevelManager>(level)](GameState state) {
        controller->gameStatus(state);
    });

    // A story replayed from the settings screen's story list ends on that list again.
    if (Settings* settings = scenes::HiddenPage<Settings>(
            level.gameObject().scene(), SettingsPanel::kCanvasName, SettingsPanel::kPanelName))
        services.settingsOpenStoryList.Set(
            *settings, [page = fe::Ref<Settings>(*settings)] { page->Btn_OpenStoryListUI(); });

    // The new-companion popup, found through the hub when a story needs it: the hub is built after the map.
    const fe::Ref<LevelManager> controller(level);
    const auto                  popup = [controller]() -> GetNewFriend* {
        const LinkManager* const hub = controller ? controller->_LinkManager.get() : nullptr;
        return hub ? hub->GetNewFriend.get() : nullptr;
    };
    services.newFriendShow.Set(level, [popup](int friend_id) {
        if (GetNewFriend* shown = popup()) {
            shown->gameObject().SetActive(true);
            shown->SetFriendUIInfo(friend_id);
        }
    });
    services.newFriendShowing.Set(level, [popup] {
        const GetNewFriend* shown = popup();
        return shown && shown->gameObject().activeSelf();
    });
    services.newFriendSetOkAction.Set(level, [popup](std::function<void()> ok_action) {
        if (GetNewFriend* shown = popup()) shown->SetOKAction(std::move(ok_action));
    });
}

}  // namespace game::GameScene
