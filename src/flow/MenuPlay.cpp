// MenuPlay: opening, the companion list and its order, the long press, Play, close and the ranking.
#include "flow/MenuPlay.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "flow/FlowServices.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "foundation/debug/DebugSettings.h"
#include "online/LifeTimer.h"
#include "online/Ranking.h"
#include "online/shop/LifeShop.h"
#include "online/shop/SupportBonus.h"

namespace game {
namespace {

// Counts from zero, so this is the third child; SetFrame leaves a button with fewer than three
// children alone.
constexpr int kSelectionFrameChild = 2;

// Takes a pointer to member so callers can name an effect without holding the SoundBase; with no
// instance the effect is skipped.
void Play(AudioFile SoundBase::*effect) {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->*effect);
}

void SetShown(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool MenuLog() {
    return DebugSettings::Current().menu_play;
}

// A companion button's image and its three child images, switched together.
void EnableButtonImages(fe::GameObject& button, bool enabled) {
    if (fe::Image* image = button.GetComponent<fe::Image>()) image->SetEnabled(enabled);
    fe::Transform& t = button.transform();
    // The limit follows the children that exist: a button with two children has both switched, and
    // a fourth child is left as it was.
    for (int i = 0; i < std::min(3, t.childCount()); ++i)
        if (fe::Image* image = t.GetChild(i)->gameObject().GetComponent<fe::Image>())
            image->SetEnabled(enabled);
}

}  // namespace

// ---- opening -------------------------------------------------------------------------------------------

void MenuPlay::OnEnable() {
    if (MenuLog()) fe::Log::Write("MenuPlay.OnEnable()");
    fe::Time::SetTimeScale(1);
    // Btn_Play locks the close button for its slide out and the same panel is shown again later,
    // so the lock has to be lifted here.
    if (close_btn) close_btn->SetInteractable(true);
    SlideIn();

    if (scroll_view_content) scroll_view_content->transform().localPosition = fe::Vector3(0, kContentY, 0);
    // Play starts greyed at every opening; Btn_Click swaps the two objects back through
    // EnablePlayBtn once a companion is selected.
    SetShown(enable_play, false);
    SetShown(disable_play, true);
    // Btn_Play sets this flag and does not clear it after the slide. Without the reset, Play would
    // ignore every press from the next opening on.
    btn_play_animationing = false;
    // Identifiers start at 1, so Owned(0) is false and a release without a press on an owned
    // companion does nothing.
    choosing_friend_id = 0;
    pressing = false;

    // The map behind the menu stops reacting and loses its icons; Btn_CloseMenu reverses both.
    if (_LinkManager && _LinkManager->MapCtrl) _LinkManager->MapCtrl->SetEnabled(false);
    ShowMapIcons(false);

    if (const LevelManager* level = LevelManager::THIS().get()) {
        if (txt_score) txt_score->text = std::to_string(level->star1);
        for (const fe::Ref<fe::GameObject>& picture : target_list) SetShown(picture, false);
        // The number is the picture's index: target 2 shows the third picture. A number past the
        // list shows none, as all were hidden just before.
        const auto index = static_cast<std::size_t>(level->target);
        if (index < target_list.size()) SetShown(target_list[index], true);
    }
    // FillFriends has to run first: OrderFriends sorts and sizes the list from has_get_friend_ids,
    // which is rebuilt there.
    FillFriends();
    OrderFriends();
}

// Running tweens are killed first, so a slide or fade left from before cannot pull against the new
// one. The body drops from 2200 to 5 in 0.55 s while the backdrop darkens from clear to 0.8 alpha
// in 0.8 s, so the fade ends last.
void MenuPlay::SlideIn() {
    if (menuplay_ui) {
        fe::Transform& body = menuplay_ui->transform();
        fe::Tweens::Kill(body);
        body.localPosition = fe::Vector3(0, kBodyStartY, 0);
        fe::DOLocalMoveY(body, kBodyRestY, kOpenSeconds).SetEase(fe::Ease::InOutBack);
    }
    if (backdrop) {
        fe::Tweens::Kill(*backdrop);
        backdrop->color = fe::Color(0, 0, 0, 0);
        fe::DOColor(*backdrop, fe::Color(0, 0, 0, kBackdropAlpha), kFadeSeconds);
    }
}

// Switches only the map's first child; the map object itself stays active.
void MenuPlay::ShowMapIcons(bool shown) const {
    const LevelsMap* map = _LinkManager ? _LinkManager->LevelsMap.get() : nullptr;
    if (map && map->transform().childCount() > 0) map->transform().GetChild(0)->gameObject().SetActive(shown);
}

// A null button, a missing third child or a child without an image is passed over, so callers need
// no checks of their own.
void MenuPlay::SetFrame(const fe::Ref<fe::GameObject>& button, const fe::Sprite& frame) const {
    if (!button || button->transform().childCount() <= kSelectionFrameChild) return;
    if (fe::Image* image =
            button->transform().GetChild(kSelectionFrameChild)->gameObject().GetComponent<fe::Image>())
        image->sprite = frame;
}

void MenuPlay::FillFriends() {
    for (const fe::Ref<fe::GameObject>& button : friends) SetFrame(button, ui_friend_white);
    if (view_only_minibuta && view_only_minibuta->transform().childCount() > 0)
        SetFrame(view_only_minibuta->transform().GetChild(0)->gameObject(), ui_friend_white);

    // A companion counts as owned when its stored level is above 0. Levels 2, 0, 1 for companions
    // 1 to 3 give the list 1, 3.
    has_get_friend_ids.clear();
    for (int id = 1; id <= kFDCount; ++id) {
        const bool owned = _DataStorageManager.GetFriendLevel(id) > 0;
        // An owned companion without a button is logged and left out. This keeps a rule the other
        // methods rely on: every number in has_get_friend_ids has an entry at friends[id - 1], so
        // they index it without a range check.
        if (owned && id > static_cast<int>(friends.size())) {
            fe::Log::Write("(Waring!) : MenuPlay.Friends 數量錯誤!");
            continue;
        }
        if (owned) has_get_friend_ids.push_back(id);
        if (id <= static_cast<int>(friends.size()))
            if (fe::GameObject* button = friends[static_cast<std::size_t>(id - 1)].get())
                EnableButtonImages(*button, owned);
    }
    // Exactly one owned companion swaps the scrolling list for the single button; none, or two and
    // more, show the list.
    const bool single = has_get_friend_ids.size() == 1;
    SetShown(view_only_minibuta, single);
    SetShown(view_friends, !single);
    if (MenuLog()) {
        std::string line = "has_get_friend_ids : ";
        for (const int id : has_get_friend_ids) line += fmt::format("{},", id);
        fe::Log::Write(line);
    }
}

// The most used companions first, the newest second, so the usual choice and the new one are in sight.
void MenuPlay::OrderFriends() {
    std::vector<FriendInfo> owned;
    for (const int id : has_get_friend_ids) owned.push_back(_DataStorageManager.GetFriendInfo(id));
    // Each call puts its button ahead of those moved before, so the last one moved ends up first.
    // That is why both sorts below are ascending.
    const auto toFront = [this](int id) {
        if (fe::GameObject* button = friends[static_cast<std::size_t>(id - 1)].get())
            button->transform().SetAsFirstSibling();
    };

    // Stays 1 when nothing is owned, which keeps newest - 1 a valid index as long as there is a
    // button at all.
    int newest = 1;
    std::stable_sort(owned.begin(), owned.end(), [](const FriendInfo& a, const FriendInfo& b) {
        return a.obtain_order < b.obtain_order;
    });
    for (const FriendInfo& info : owned) {
        if (MenuLog()) {
            fe::Log::Write(fmt::format("order by obtain -> id : {}", info.ID));
            fe::Log::Write(fmt::format("obtain_order : {}", info.obtain_order));
        }
        toFront(info.ID);
        newest = info.ID;
    }
    // The stable sort keeps the obtain order among equal counters, so the later obtained of two
    // equally used companions lands in front. With counters 5, 9, 2 for companions 1, 2, 3 the
    // moves run 3, 1, 2 and the row reads 2, 1, 3.
    std::stable_sort(owned.begin(), owned.end(), [](const FriendInfo& a, const FriendInfo& b) {
        return a.usage_counter < b.usage_counter;
    });
    for (const FriendInfo& info : owned) {
        if (MenuLog()) {
            fe::Log::Write(fmt::format("order by usage_counter -> id : {}", info.ID));
            fe::Log::Write(fmt::format("usage_counter : {}", info.usage_counter));
        }
        toFront(info.ID);
    }
    if (MenuLog()) fe::Log::Write(fmt::format("將最新的角色設定在中間 : {}", newest));
    // Has to follow both passes, which would move the button again. If companion 3 is the newest,
    // the row 2, 1, 3 becomes 2, 3, 1. A newest companion that is also the most used goes from
    // first to second place.
    if (newest <= static_cast<int>(friends.size()))
        if (fe::GameObject* button = friends[static_cast<std::size_t>(newest - 1)].get())
            button->transform().SetSiblingIndex(1);

    // The width counts owned companions only: three give 3 * 250 = 750, so the scroll area leaves
    // no room for the buttons whose images are off.
    if (scroll_view_content)
        if (auto* rect = scroll_view_content->GetComponent<fe::RectTransform>())
            rect->SetSizeDelta(
                fe::Vector2(static_cast<float>(has_get_friend_ids.size()) * kButtonWidth, kContentHeight));
}

bool MenuPlay::Owned(int friend_id) const {
    return std::find(has_get_friend_ids.begin(), has_get_friend_ids.end(), friend_id) !=
           has_get_friend_ids.end();
}

// ---- companion buttons --------------------------------------------------------------------------------

void MenuPlay::Btn_Down(int friend_id) {
    // A press on a companion not owned changes nothing, so an earlier choice stands. An owned one
    // starts the timer, and either Update or Btn_Up ends the press, whichever comes first.
    if (!Owned(friend_id)) return;
    press_time = 0;
    pressing = true;
    choosing_friend_id = friend_id;
}

void MenuPlay::Update() {
    if (!pressing) return;
    press_time += fe::Time::deltaTime();
    // The limit must be exceeded: with frames of 0.25 s the fourth brings exactly 1 and the press
    // goes on, the fifth brings 1.25 and fires.
    if (press_time > kLongPressSeconds) {
        press_time = 0;
        // Cleared before the long press is handled, so the release that follows finds no press in
        // Btn_Up and does not select the companion as well.
        pressing = false;
        Btn_Press();
    }
}

void MenuPlay::Btn_Up() {
    if (!Owned(choosing_friend_id) || !pressing) return;
    pressing = false;
    Btn_Click();
}

void MenuPlay::Btn_Press() {
    if (!Owned(choosing_friend_id)) return;
    Play(&SoundBase::ranking_open);
    SetShown(piggyDexObj, true);
    FlowServices::Current().friendBookShow(choosing_friend_id);
}

void MenuPlay::Btn_Click() {
    Play(&SoundBase::select_friend);
    FlowServices& services = FlowServices::Current();
    if (Owned(choosing_friend_id)) {
        // All frames go back to white before the chosen one is marked, so the list shows one
        // choice at a time.
        for (const fe::Ref<fe::GameObject>& button : friends) SetFrame(button, ui_friend_white);
        SetFrame(friends[static_cast<std::size_t>(choosing_friend_id - 1)], ui_friend_choosing);
        services.friendSelect(choosing_friend_id);
        EnablePlayBtn();
    }
    // With a single companion the list is hidden, so the mark has to go on the visible single
    // button, the first child of view_only_minibuta.
    if (has_get_friend_ids.size() == 1) {
        if (view_only_minibuta && view_only_minibuta->transform().childCount() > 0)
            SetFrame(view_only_minibuta->transform().GetChild(0)->gameObject(), ui_friend_choosing);
        services.friendSelect(1);
        EnablePlayBtn();
    }
}

void MenuPlay::EnablePlayBtn() {
    SetShown(enable_play, true);
    SetShown(disable_play, false);
}

// ---- Play, close, ranking ---------------------------------------------------------------------------------

void MenuPlay::Btn_Play() {
    // A second press during the slide would start another one, and its end could spend a second
    // life.
    if (btn_play_animationing) return;
    Play(&SoundBase::click_effect_01);
    LinkManager* hub = _LinkManager.get();
    if (!hub) return;
    // A missing LifeTimer is treated like no lives left. This return comes before the flag and the
    // lock are set, so the menu stays usable behind the life shop.
    if (!hub->LifeTimer || hub->LifeTimer->Count().lifes < 1) {
        if (hub->LifeShop) hub->LifeShop->OpenFromStageMenu();
        return;
    }
    // Closing during the slide would return to the map while the slide's end still went on to the
    // stage.
    if (close_btn) close_btn->SetInteractable(false);
    btn_play_animationing = true;

    const int  support = _DataStorageManager.GetSupportChanceVIPTime();
    // The offer needs a streak of at least 3 and no support time left. Streak 3 with time 0 opens
    // the offer; streak 3 with time above 0 marks the support available and starts the stage;
    // streak 2 with time 0 just starts it.
    const bool offer = _DataStorageManager.GetLosingStreakTimes() >= kSupportStreak && support <= 0;
    if (!offer && support > 0) _DataStorageManager.SetSupportChanceAvailable(true);
    SlideOut(offer ? kToOfferSeconds : kToStageSeconds, offer);
}

void MenuPlay::SlideOut(float seconds, bool toSupportOffer) {
    const fe::Ref<MenuPlay> self(*this);
    // What follows the slide: the offer or the stage, then the panel is hidden. The life is spent
    // here, at the slide's end, and not at the press; on the way to the offer none is spent.
    const auto              done = [self, toSupportOffer] {
        LinkManager* hub = self->_LinkManager.get();
        if (!hub) return;
        if (toSupportOffer) {
            if (hub->SupportBonus) hub->SupportBonus->OpenFromStageMenu();
        } else {
            StartStageSpendingLife(*hub);
        }
        self->gameObject().SetActive(false);
    };
    // Without a body there is no tween to report its end, so the next step runs at once.
    if (!menuplay_ui) {
        done();
        return;
    }
    fe::Transform& body = menuplay_ui->transform();
    // Play may be pressed while the opening slide still runs; that tween must not go on moving the
    // body.
    fe::Tweens::Kill(body);
    fe::DOLocalMoveY(body, kBodyOutY, seconds).SetEase(fe::Ease::InOutBack).OnComplete(*this, done);
}

// Gives the map back what OnEnable took from it and returns the status to Map. No life is spent,
// and the panel vanishes without a slide.
void MenuPlay::Btn_CloseMenu() {
    Play(&SoundBase::click_effect_02);
    if (_LinkManager && _LinkManager->MapCtrl) _LinkManager->MapCtrl->SetEnabled(true);
    ShowMapIcons(true);
    if (LevelManager* level = LevelManager::THIS().get()) level->gameStatus(GameState::Map);
    gameObject().SetActive(false);
}

void MenuPlay::Btn_Ranking() {
    Play(&SoundBase::click_effect_01);
    Ranking*            page = _LinkManager ? _LinkManager->Ranking.get() : nullptr;
    const LevelManager* level = LevelManager::THIS().get();
    // Both are needed, the page to show and the level for its stage number; with either missing
    // only the click is heard.
    if (!page || !level) return;
    page->gameObject().SetActive(true);
    page->GetRankByStageNo(level->currentLevel);
    page->EnableRankPage();
}

// ---- the stage's start ------------------------------------------------------------------------------------

void StartStageSpendingLife(LinkManager& hub) {
    // The status change comes last, after the life is taken and the figure is set up. Without a
    // LifeTimer the stage still starts, and no life is taken.
    if (hub.LifeTimer) hub.LifeTimer->SpendLife();
    FlowServices::Current().friendSetFigure();
    if (LevelManager* level = LevelManager::THIS().get()) level->gameStatus(GameState::PrepareGame);
}

}  // namespace game
