// UiEvent: the listener list of a widget (a button's onClick, a slider's onValueChanged); every
// listener names its owner and is dropped once the owner is destroyed.
#pragma once

#include <utility>

#include "engine/core/Event.h"

namespace fe {

template <class... Args>
class UiEvent {
  public:
    using Listener = typename Event<Args...>::Handler;

    // The listener runs only while owner lives. Returns a token for RemoveListener; a std::function
    // cannot be compared, so the token stands in for it.
    int AddListener(Owner owner, Listener listener) {
        return event_.Subscribe(std::move(owner), std::move(listener));
    }
    void RemoveListener(int token) { event_.Unsubscribe(token); }
    void RemoveAllListeners() { event_.Clear(); }
    int  listenerCount() const { return event_.listenerCount(); }
    // Listeners added or removed by a listener take effect from the next Invoke.
    void Invoke(Args... args) const { event_.Invoke(args...); }

  private:
    Event<Args...> event_;
};

}  // namespace fe
