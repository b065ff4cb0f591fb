// The game scene on its world map, for a player registered with a real ferrumo-server: the registration
// story and the settings screen send the owner name to it.
#pragma once

#include <string_view>

#include "OnlineFixture.h"

namespace game {
class Settings;
class StoryUI;
}  // namespace game

namespace game::test {

class MapOnlineTest : public OnlineTest {
  protected:
    // A registered player with the store a first run leaves (companions, avatar icons), then the game
    // scene. With nameRegistered false the registration story is due; its 0.2 s wait is left to the test.
    void OpenMap(bool nameRegistered);

    StoryUI&  Story();
    Settings& SettingsPage();

    // Taps the field at path, types text into it and ends the edit.
    void Type(std::string_view fieldPath, std::string_view text);
    bool Tap(std::string_view path);
    // The owner name the server keeps for the stored user id.
    std::string ServerName() const;
};

}  // namespace game::test
