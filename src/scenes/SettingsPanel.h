// The game scene's settings screen: its main page (switches, name, id, avatar icon, the buttons to the
// other pages and the web pages), the story list, the avatar choice, the how-to-play pages, and the map's
// settings button that opens it.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

class LinkManager;
class MenuPause;
class Settings;

namespace SettingsPanel {
inline constexpr std::string_view kCanvasName = "CanvasGlobal";  // the pages over the map
inline constexpr std::string_view kPanelName = "Settings";       // the screen's panel, under the canvas
inline constexpr std::string_view kPanelPath = "CanvasGlobal/Settings";
inline constexpr std::string_view kMapButtonPath = "CanvasMapButtons/Btn_Setting";
}  // namespace SettingsPanel

// Builds the screen hidden, after the story panel (the story list replays its stories), with one story
// list entry per stage that has a story.
Settings& BuildSettingsPanel(fe::Scene& scene);

// The how-to-play panel "HowToPlay", hidden under root: the eight pages and the page buttons, bound to
// the menu's handlers and set on its fields.
void BuildHowToPlay(fe::Transform& root, Settings& menu);
void BuildHowToPlay(fe::Transform& root, MenuPause& menu);
// The music and sound switches "Btn_Music" and "Btn_Sound" with their labels, the first at height y.
void BuildSwitches(fe::Transform& page, MenuPause& menu, float y);

// Gives the screen the hub and the map's avatar, and the hub the screen and the map's settings button.
void ConnectSettingsPanel(Settings& settings, LinkManager& hub);

}  // namespace game
