// SafetyAction: calls an action with its arguments when it is set, and does nothing otherwise.
#pragma once

#include <utility>

namespace game {

struct SafetyAction {
    template <class Action, class... Args>
    static void SafeInvoke(const Action& action, Args&&... args) {
        if (action) action(std::forward<Args>(args)...);
    }
};

}  // namespace game
