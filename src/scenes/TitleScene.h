// The title scene "main": its two canvases, the Play button, the loading covers, the login manager and
// the lives timer, wired to the scene's hub.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

class LifeTimer;
class LoginManager;

namespace TitleScene {

// Paths a player (or a test) taps or reads.
inline constexpr std::string_view kPlayButtonPath = "Title_Canvas_Top/Btn_Play";
inline constexpr std::string_view kLoadingPagePath = "Title_Canvas_Top/loading_page";

}  // namespace TitleScene

// Builds the title's canvases and LoginManager. The scene's server objects and hub come after it
// (WireTitleScene sets the references that reach them).
LoginManager& BuildTitleScene(fe::Scene& scene);

// A scene's lives timer, on its own object "LifeTimer"; the game scene's has game_scene set.
LifeTimer& BuildLifeTimer(fe::Scene& scene, bool gameScene);

// Hands the title's manager and the scene's lives timer the hub, its popup, its server component and its
// debug settings. Run after BuildSceneHub.
void WireTitleScene(fe::Scene& scene);

// The same for a lives timer of a scene without a title (the game scene).
void WireLifeTimer(fe::Scene& scene);

}  // namespace game
