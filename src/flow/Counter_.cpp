// Counter_: the heads-up display's number labels.
#include "flow/Counter_.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "board/LevelManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "foundation/SoundBase.h"
#include "foundation/storage/PlainPrefsKeys.h"

namespace game {
namespace {

// Refreshes one text label from the stage controller, the game session or the store, as its
// content type says. Update calls UpdateContentByType at the interval, and that method picks the
// value and passes nearly all of them to Write, which formats only on a change. The stage limit
// takes its own path through ShowLimit, which also sets the colours and plays the warning sounds.
// Those sounds depend on lastTime and alert, kept between refreshes and cleared by OnEnable. With
// no label, or no controller where one is needed, the old text stays.
constexpr fe::Color kCalm = fe::Color::white();
constexpr fe::Color kCalmOutline{148.0f / 255, 61.0f / 255, 95.0f / 255, 1};
constexpr fe::Color kUrgent{216.0f / 255, 0, 0, 1};
constexpr fe::Color kUrgentOutline = fe::Color::white();
constexpr float     kClockScale = 0.68f;
// Inclusive: 30 seconds left is already urgent, 31 is not.
constexpr int       kUrgentSeconds = 30;
// The first calm count: 6 moves left is calm, 5 is urgent.
constexpr int       kUrgentMoves = 6;
constexpr float     kTimeOutRepeat = 30;

// Takes a pointer to member so that the caller can name a clip before knowing whether a SoundBase
// exists. Without an instance or its audio source the call is silent.
void PlayOnMusicSource(const fe::AudioClip SoundBase::*clip) {
    if (SoundBase* sound = SoundBase::Instance().get(); sound && sound->audioSource)
        sound->audioSource->PlayOneShot(sound->*clip);
}

}  // namespace

void Counter_::Start() {
    fe::Text* own = GetComponent<fe::Text>();
    (is_rich_text ? text : txt) = fe::Ref<fe::Text>(own);
    UpdateContentByType();
}

void Counter_::OnEnable() {
    // Clearing both marks lets the time-out and low-moves sounds play again after the label has
    // been switched off and on.
    lastTime = 0;
    alert = false;
    levelNum = fe::Prefs::GetInt(plain_keys::OpenLevel);
    // Start is what fills the label reference, so on the first enable it may still be empty; Start
    // then does the first refresh itself.
    if (Label()) UpdateContentByType();
}

void Counter_::Update() {
    time_counter += fe::Time::deltaTime();
    // The counter restarts from zero, not from the remainder, so the real period is the interval
    // rounded up to whole frames. A negative interval also refreshes every frame, as the counter
    // is always above it.
    if (time_counter > update_interval || std::abs(update_interval) < kEveryFrame) {
        time_counter = 0;
        UpdateContentByType();
    }
}

fe::Text* Counter_::Label() const {
    return is_rich_text ? text.get() : txt.get();
}

void Counter_::UpdateContentByType() {
    fe::Text* label = Label();
    if (!label) return;
    const LevelManager* level = LevelManager::THIS().get();
    const auto          show = [this, label](const int value) { Write(*label, {Shown::Number, value, 0}); };
    // The controller holds what is left while the label shows what is done: max 10 with 7 left is
    // written "3/10".
    const auto          ofMax = [this, label](const int max, const int left) {
        Write(*label, {Shown::Pair, max - left, max});
    };
    using T = TXT_Content_type;
    const int kind = static_cast<int>(content_type);
    // Relies on the five tool entries having consecutive numbers: Dougu_03 is 19, so 19 - 17 + 1
    // asks the store for item 3.
    if (kind >= static_cast<int>(T::Dougu_01) && kind <= static_cast<int>(T::Dougu_05)) {
        show(_DataStorageManager.GetItemQuantity(kind - static_cast<int>(T::Dougu_01) + 1));
        return;
    }
    if (kind >= static_cast<int>(T::Dougu_01_Fragment) && kind <= static_cast<int>(T::Dougu_05_Fragment)) {
        temp_total = _DataStorageManager.GetItemQuantity(kind - static_cast<int>(T::Dougu_01_Fragment) + 1);
        // Only the remainder reaches the label: a quantity of 65 gives 2 whole tools and shows 5,
        // and 60 shows 0.
        temp_quantity = temp_total / kFragmentsPerTool;
        temp_fragment = temp_total % kFragmentsPerTool;
        show(temp_fragment);
        return;
    }
    // These kinds are settled before the controller check, so lives and coins also refresh where
    // no stage controller exists.
    switch (content_type) {
        case T::Lifes:
            show(_DataStorageManager.GetLifeTimerLifes());
            return;
        case T::Point:
            show(fe::Prefs::GetInt(plain_keys::Gem));
            return;
        case T::LifeCount_ShopUI:  // the lives timer is not in the game yet: the text stays
        case T::LifeCount_MapUI:
        case T::Progress_Level:
            return;
        default:
            break;
    }
    // The rest read the stage controller; without one the text stays.
    if (!level) return;
    switch (content_type) {
        case T::Current_Score:
            show(GameSession::Current().score);
            break;
        case T::Highest_Score:
            show(_DataStorageManager.GetStageScore(level->currentLevel));
            break;
        case T::Current_Score_TargetScore:
            Write(*label, {Shown::Pair, GameSession::Current().score, level->star1});
            break;
        case T::Limit:
            ShowLimit(*label);
            break;
        case T::Target_Score:
            show(level->star1);
            break;
        case T::Target_1_Target1_Max:
            ofMax(level->targetItems_1_max, level->targetItems_1_For_UI);
            break;
        case T::Target_2_Target2_Max:
            ofMax(level->targetItems_2_max, level->targetItems_2_For_UI);
            break;
        case T::Target1_Max:
            show(level->targetItems_1_max);
            break;
        case T::Target2_Max:
            show(level->targetItems_2_max);
            break;
        case T::TargetBlocks_TargetBlocks_Max:
            ofMax(level->targetBlocks_max, level->targetBlocks_For_UI);
            break;
        case T::TargetBlocks_Max:
            show(level->targetBlocks_max);
            break;
        case T::Current_Level:
            show(level->currentLevel);
            break;
        case T::User_ID:
            label->text = level->user_uid_str;
            break;
        default:
            break;
    }
}

// Most labels show the same numbers frame after frame: the text is formatted again only when they
// change, or when something else wrote the label since.
void Counter_::Write(fe::Text& label, const Shown shown) {
    // The text itself is compared too, because the label can be written elsewhere, as the User_ID
    // case does directly. The first write always passes: shownOn_ is still empty, even though a
    // default shown_ equals the number 0.
    if (shown == shown_ && shownOn_.get() == &label && label.text == shownText_) return;
    switch (shown.format) {
        case Shown::Number:
            label.text = fmt::format("{}", shown.a);
            break;
        case Shown::Pair:
            label.text = fmt::format("{}/{}", shown.a, shown.b);
            break;
        case Shown::Clock:
            label.text = fmt::format("{:02}:{:02}", shown.a, shown.b);
            break;
    }
    shown_ = shown;
    shownOn_ = label;
    shownText_ = label.text;
}

// The limit label is recoloured every frame: its outline is looked up once and kept while it lives.
void Counter_::Colour(fe::Text& label, const fe::Color text, const fe::Color outline) {
    label.color = text;
    // The second test repeats the lookup when the outline has gone. A label that has no outline is
    // therefore searched on each call, and only its text colour changes.
    if (outlineOf_.get() != &label || !outline_) {
        outlineOf_ = label;
        outline_ = label.gameObject().GetComponent<fe::Outline>();
    }
    if (fe::Outline* edge = outline_.get()) edge->effectColor = outline;
}

void Counter_::ShowLimit(fe::Text& label) {
    // Dereferenced without a test: call this only after the controller check in
    // UpdateContentByType.
    const LevelManager& level = *LevelManager::THIS();
    if (level.limitType == LIMIT::TIME) {
        // A limit of 65 gives 1 minute and 65 - 60 = 5 seconds, written "01:05".
        const int minutes = level.limit / 60;
        Write(label, {Shown::Clock, minutes, level.limit - 60 * minutes});
        label.transform().localScale = {kClockScale, kClockScale, kClockScale};
        // Outside Playing the clock stays calm and silent, however little time is left.
        if (level.limit > kUrgentSeconds || level.GameStatus != GameState::Playing) {
            Colour(label, kCalm, kCalmOutline);
            return;
        }
        Colour(label, kUrgent, kUrgentOutline);
        const auto now = static_cast<float>(fe::Time::time());
        // With lastTime 0 and game time 100 the sound plays at once, then not again until the time
        // passes 130, if the clock is still urgent.
        if (now - lastTime > kTimeOutRepeat) {
            lastTime = now;
            PlayOnMusicSource(&SoundBase::timeOut);
        }
        return;
    }
    Write(label, {Shown::Number, level.limit, 0});
    if (level.limit >= kUrgentMoves) {
        // Rearms the sound: if moves are added and the count climbs back to 6 or more, the next
        // drop to 5 warns again.
        alert = false;
        Colour(label, kCalm, kCalmOutline);
        return;
    }
    Colour(label, kUrgent, kUrgentOutline);
    // Without this mark the sound would start again at every refresh while moves are low.
    if (!alert) {
        alert = true;
        PlayOnMusicSource(&SoundBase::alert);
    }
}

}  // namespace game
