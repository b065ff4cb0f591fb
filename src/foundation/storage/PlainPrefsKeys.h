// Plain preference keys that their owners read and write directly, not through the data store.
#pragma once

#include <string_view>

namespace game::plain_keys {

// They share the plain store with the data store's own plain keys; named once here so that every
// owner spells them alike and no key of the data store collides with them.
inline constexpr std::string_view OpenLevel = "OpenLevel";                 // int: the stage to load next
inline constexpr std::string_view StoryHasReadPrefix = "story_has_read_";  // + stage number: int flag
inline constexpr std::string_view HasLevelUp = "has_level_up";             // int flag
inline constexpr std::string_view HasRegisterName = "has_register_name";   // int: 1 once a name is registered
inline constexpr std::string_view Localization = "localization";           // string: the language code
inline constexpr std::string_view Gem = "Data.Gem";  // int: the coin count's plain copy, written by SetPoint

}  // namespace game::plain_keys
