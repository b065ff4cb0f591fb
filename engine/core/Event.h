// Event<Args...>: a static event that listeners subscribe to and a raiser invokes.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace fe {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns a token for Unsubscribe.
    int Subscribe(Handler handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    void Unsubscribe(int token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { handlers_.clear(); }
    int  listenerCount() const { return static_cast<int>(handlers_.size()); }

    // Listeners may subscribe or unsubscribe while the event runs; those run from a copy.
    void Invoke(Args... args) const {
        const std::vector<Entry> copy = handlers_;
        for (const Entry& e : copy) e.handler(args...);
    }

  private:
    struct Entry {
        int     token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int                lastToken_ = 0;
};

}  // namespace fe
