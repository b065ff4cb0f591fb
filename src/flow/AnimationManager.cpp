// The popup animation script: the state changes of a popup's opening, its opening's end and its closing.
#include "flow/AnimationManager.h"

#include <string>

#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/FlowServices.h"
#include "flow/MenuCommon.h"
#include "flow/map/MapCtrl.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "online/shop/LifeShop.h"

namespace game {
namespace {

constexpr std::string_view kGameScene = "game";
constexpr std::string_view kBannerClip = "bannerFailed";
constexpr std::string_view kNotRetiredClass = "不是廢棄類別！";

// Null when no level manager is present; the callers check for it, so popups can also run without
// one.
LevelManager* Level() {
    return LevelManager::THIS().get();
}

// False for every state when there is no level, so the pause and resume steps below then do
// nothing.
bool InState(const GameState state) {
    const LevelManager* level = Level();
    return level && level->gameStatus() == state;
}

void SetState(const GameState state) {
    if (LevelManager* level = Level()) level->gameStatus(state);
}

// A path that isn't found is skipped silently, so the same handler can serve popups with different
// children.
void ShowChild(fe::GameObject& parent, const std::string_view path, const bool shown) {
    if (fe::Transform* child = parent.transform().Find(path)) child->gameObject().SetActive(shown);
}

}  // namespace

// Connects the event names to the methods. Each handler holds a Ref to this component and tests it
// before the call, so an event arriving after the component is gone does nothing. The names must
// match those used by the clips and buttons exactly.
void AnimationManager::Awake() {
    const fe::Ref<AnimationManager> self(*this);
    const auto                      bind = [&](std::string name, void (AnimationManager::*handler)()) {
        BindEvent(std::move(name), [self, handler](std::optional<int>) {
            if (self) ((*self).*handler)();
        });
    };
    bind("OnFinished", &AnimationManager::OnFinished);
    bind("BackToMap", &AnimationManager::BackToMap);
    bind("Next", &AnimationManager::Next);
    bind("GoOnFailed", &AnimationManager::GoOnFailed);
    bind("WaitForGiveUp", &AnimationManager::WaitForGiveUp);
    bind("BuyLifeShop", &AnimationManager::BuyLifeShop);
    bind("SwishSound", &AnimationManager::SwishSound);
    bind("Close", &AnimationManager::Close);
    bind("Play", &AnimationManager::Play);
    // Events carry an optional number instead of a bool: 0 or no number means false, anything else
    // true.
    BindEvent("CloseMenu", [self](std::optional<int> sound) {
        if (self) self->CloseMenu(sound.value_or(0) != 0);
    });
    BindEvent("SetMapCameraCtrl", [self](std::optional<int> enabled) {
        if (self) self->SetMapCameraCtrl(enabled.value_or(0) != 0);
    });
    BindEvent("BuyItem", [self](std::optional<int> item) {
        if (self) self->BuyItem(item.value_or(0));
    });
}

bool AnimationManager::Named(const std::string_view name) const {
    return gameObject().name == name;
}

// ---- opening and closing -------------------------------------------------------------------------------

void AnimationManager::OnEnable() {
    // Only a running stage is paused. CloseMenu makes the opposite change, from Pause back to
    // Playing.
    if (Named("Shop") && InState(GameState::Playing)) SetState(GameState::Pause);
}

void AnimationManager::OnDisable() {
    // Turns the child back on for the next opening, whatever hid it during this one.
    ShowChild(gameObject(), "Image/Video", true);
}

// The popup's object name picks the branch, so renaming an object in the scene changes what
// happens here.
void AnimationManager::OnFinished() {
    if (Named("MenuPause") && InState(GameState::Playing)) SetState(GameState::Pause);
    if (Named("PrePlay")) {
        // Closing comes first because CloseMenu may set Playing when it finds Pause; setting
        // WaitForPopup afterwards makes it the state that remains.
        CloseMenu(false);
        SetState(GameState::WaitForPopup);
    }
    if (Named("PreFailed")) {
        // The stage is lost only if nothing is left of the limit. After GoOnFailed has added moves
        // or seconds to a limit of 0, this test fails and play goes on.
        if (const LevelManager* level = Level(); level && level->Limit() <= 0) SetState(GameState::GameOver);
        ShowChild(gameObject(), "Video", false);
        CloseMenu(false);
    }
    // The praise words are matched by part of their name, so several variants share this branch.
    // These labels are hidden directly, without CloseMenu, and so leave the game state alone.
    if (gameObject().name.find("gratzWord") != std::string::npos || Named("NoMoreMatches") ||
        Named("CompleteLabel"))
        gameObject().SetActive(false);
}

// Shared ending of the popups: the name-specific steps run first, then a paused stage resumes, and
// the object is hidden last.
void AnimationManager::CloseMenu(const bool sound) {
    if (sound) MenuCommon::PlayClick(&SoundBase::click_effect_02);
    if (Named("Settings")) SetMapCameraCtrl(true);
    // The shop was opened over the loss offer, so that offer is shown again. The flag is cleared
    // first, so a later ordinary closing doesn't bring it back.
    if (Named("Shop") && pre_failed_shop) {
        pre_failed_shop = false;
        if (fe::GameObject* canvas = fe::GameObject::Find("CanvasGlobal"))
            ShowChild(*canvas, "PreFailed", true);
    }
    // Applies to any popup closed during a pause in the game scene, not just the pause menu. Other
    // states, such as GameOver, pass through unchanged.
    if (fe::SceneManager::GetActiveScene().name() == kGameScene && InState(GameState::Pause))
        SetState(GameState::Playing);
    gameObject().SetActive(false);
}

void AnimationManager::BackToMap() {
    LevelManager* level = Level();
    if (level) level->LookAtCurrentLevel();
    fe::Time::SetTimeScale(1);
    // Must come before CloseMenu: if the state were still Pause, CloseMenu would set it to Playing
    // and the abandoned stage would resume.
    SetState(GameState::GameOver);
    CloseMenu(true);
}

void AnimationManager::Next() {
    CloseMenu(true);
}

// ---- the loss offer ------------------------------------------------------------------------------------

void AnimationManager::SetBannerSpeed(const float speed) {
    fe::Animation* animation = GetComponent<fe::Animation>();
    // Does nothing when the popup has no animation component or its animation lacks this clip.
    if (fe::AnimationState* banner = animation ? animation->GetState(kBannerClip) : nullptr)
        banner->speed = speed;
}

void AnimationManager::GoOnFailed() {
    fe::Log::Write(std::string(kNotRetiredClass));
    LevelManager* level = Level();
    // Adds to what is left instead of replacing it: a move limit of 0 becomes 5, a time limit of 0
    // becomes 30.
    if (level) level->Limit(level->Limit() + (level->limitType == LIMIT::TIME ? kGoOnSeconds : kGoOnMoves));
    // Lets the banner clip run on from where WaitForGiveUp held it. The limit is raised before
    // this, so that OnFinished doesn't find it used up.
    SetBannerSpeed(1);
    SetState(GameState::Playing);
    if (FriendBehaviour* figure = FlowServices::Current().chosenFigure())
        figure->SetAniJumpToNervous(kGoOnNervousDelay);
}

void AnimationManager::WaitForGiveUp() {
    // Speed 0 freezes the banner in mid-clip, keeping the offer on screen while the player
    // decides; GoOnFailed sets the speed back to 1.
    if (Named("PreFailed")) SetBannerSpeed(0);
}

void AnimationManager::BuyLifeShop() {
    fe::Log::Write(std::string(kNotRetiredClass));
    MenuCommon::PlayClick(&SoundBase::click_effect_01);
    if (LifeShop* shop = _LinkManager ? _LinkManager->LifeShop.get() : nullptr) {
        // The shop object is switched on before its opening animation is started on it.
        shop->gameObject().SetActive(true);
        shop->EnableLifeShopAnimation();
    }
}

// ---- small operations ----------------------------------------------------------------------------------

void AnimationManager::SwishSound() {
    fe::Log::Write("SwishSound()");
    // The second swish is played, so the list needs at least two entries; with fewer there is no
    // sound.
    if (SoundBase* sound = SoundBase::Instance().get(); sound && sound->swish.size() > 1)
        sound->PlaySound(sound->swish[1]);
}

void AnimationManager::SetMapCameraCtrl(const bool enabled) {
    // Without a link manager or a map the call has no effect, so CloseMenu can use it in any
    // scene.
    if (MapCtrl* map = _LinkManager ? _LinkManager->MapCtrl.get() : nullptr) map->SetEnabled(enabled);
}

void AnimationManager::Close() {
    StartCoroutine(CloseCor(), "Close");
}

fe::Routine AnimationManager::CloseCor() {
    co_await fe::WaitForSeconds(kCloseSeconds);
}

void AnimationManager::Play() {
    fe::Log::Write("不是廢棄函數");
}

void AnimationManager::Buy(fe::GameObject* /*item*/) {}

void AnimationManager::BuyItem(int /*item*/) {
    fe::Log::Write("誤認的廢棄類別！");
}

}  // namespace game
