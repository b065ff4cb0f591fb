// The area events of the world map: the show due after the last stage of an area.
#pragma once

namespace game {

// The store keeps them as their numbers.
enum class AreaClearEventType {
    NONE = 0,
    JAPAN_CLEAR = 1,
    KOREAN_WELCOME = 2,
    KOREAN_CLEAR = 3,
    TAIWAN_WELCOME = 4,
    TAIWAN_CLEAR = 5,
    CONTINUE = 6,
};

}  // namespace game
