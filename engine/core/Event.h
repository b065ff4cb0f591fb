// Event<Args...>: a notice that listeners subscribe to and a raiser invokes; each listener names its
// owner and is dropped once the owner is destroyed.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"

namespace fe {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // The handler runs only while owner lives. Returns a token for Unsubscribe.
    int Subscribe(Owner owner, Handler handler) {
        Prune();
        handlers_.push_back({++lastToken_, Callback<void(Args...)>(std::move(owner), std::move(handler))});
        return lastToken_;
    }
    void Unsubscribe(int token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { handlers_.clear(); }
    // Listeners whose owner still lives.
    int listenerCount() const {
        int n = 0;
        for (const Entry& e : handlers_) n += e.handler.owner().alive() ? 1 : 0;
        return n;
    }

    // Listeners may subscribe or unsubscribe while the event runs; those take effect from the next
    // Invoke. A listener whose owner is destroyed meanwhile is not called.
    void Invoke(Args... args) const {
        Prune();
        const std::vector<Entry> copy = handlers_;
        for (const Entry& e : copy) e.handler(args...);
    }

  private:
    struct Entry {
        int                     token;
        Callback<void(Args...)> handler;
    };
    // Pruning dead listeners changes nothing a caller can see, so a const Invoke may do it.
    mutable std::vector<Entry> handlers_;
    int                        lastToken_ = 0;

    void Prune() const {
        std::erase_if(handlers_, [](const Entry& e) { return !e.handler.owner().alive(); });
    }
};

}  // namespace fe
