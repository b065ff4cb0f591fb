// EventsListener: the stage's notices as analytics events.
#include "flow/EventsListener.h"

#include <string>

#include "board/LevelManager.h"
#include "engine/platform/Platform.h"
#include "foundation/GameSession.h"

namespace game {
namespace {

// The notices in their order, and the name of those that send an event (the rest send nothing).
struct Notice {
    // A pointer to member keeps the table constant and free of any session; OnEnable and OnDisable
    // apply it to the current one.
    GameStateEvents GameSession::*event;
    std::string_view              sends;
};
constexpr Notice kNotices[] = {
    {&GameSession::OnMapState, {}},     {&GameSession::OnEnterGame, "OnEnterGame"},
    {&GameSession::OnLevelLoaded, {}},  {&GameSession::OnMenuPlay, {}},
    {&GameSession::OnMenuComplete, {}}, {&GameSession::OnStartPlay, {}},
    {&GameSession::OnWin, "OnWin"},     {&GameSession::OnLose, "OnLose"},
};

}  // namespace

void EventsListener::AnalyticsEvent(const std::string_view name, const int level) {
    // The name serves twice, as the event's name and as the key of its single entry, whose value
    // is the stage number.
    fe::Platform::Analytics().CustomEvent(name, {{std::string(name), static_cast<long long>(level)}});
}

void EventsListener::OnEnable() {
    GameSession& session = GameSession::Current();
    for (std::size_t i = 0; i < std::size(kNotices); ++i) {
        const std::string_view name = kNotices[i].sends;
        // Slot i keeps the handle for notice i, so the table may not outgrow the eight slots of
        // subscriptions_. Capturing the view by value is enough, since it points at a string
        // literal.
        subscriptions_[i] = (session.*kNotices[i].event).Subscribe(*this, [name] {
            // Looked up when the notice fires, so the event carries the stage held at that moment;
            // without a controller nothing is sent.
            const LevelManager* level = LevelManager::THIS().get();
            if (!name.empty() && level) AnalyticsEvent(name, level->currentLevel);
        });
    }
}

void EventsListener::OnDisable() {
    GameSession& session = GameSession::Current();
    // Handles are paired with notices by index alone, so both loops must walk the table in the
    // same order.
    for (std::size_t i = 0; i < std::size(kNotices); ++i)
        (session.*kNotices[i].event).Unsubscribe(subscriptions_[i]);
}

}  // namespace game
