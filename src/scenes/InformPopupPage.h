// The tracking-permission popup of the game scene: its three pages on a canvas of their own.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

class LinkManager;

namespace InformPopupPage {
inline constexpr std::string_view kHolder = "InformPopup";
inline constexpr std::string_view kPopupPath = "InformPopup/popup";
}  // namespace InformPopupPage

// The popup waits hidden; its holder stays active (its timer runs there). Sets the hub's InformPopup.
void BuildInformPopup(fe::Scene& scene, LinkManager& hub);

}  // namespace game
