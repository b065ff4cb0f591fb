// The older goal scripts.
#include "flow/Targets.h"

#include <string>

#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// Holds three separate scripts. TargetIcon finds its goal by sprite name, then on each update
// shows the count left or, in its place, a done or failed mark. TargetText copies its function's
// result into its text, and KeepUIInScreen corrects its position once per enabling.
void TargetIcon::Update() {
    const LevelManager* level = LevelManager::THIS().get();
    if (!targetObject && level && imageRenderer)
        for (const TargetObject& goal : level->targetObject)
            if (goal.icon.name == imageRenderer->sprite.name) {
                // Points at the list's own entry, so later updates read its live counts; the list
                // must not be rebuilt while the icon uses it.
                targetObject = &goal;
                break;
            }
    if (!targetObject) return;
    const int left = targetObject->targetCount - targetObject->countCollected;
    if (textObj) textObj->text = std::to_string(left);
    const auto mark = [this](const fe::Sprite& sprite) {
        if (checkObject) {
            checkObject->sprite = sprite;
            checkObject->gameObject().SetActive(true);
        }
        if (textObj) textObj->gameObject().SetActive(false);
    };
    const GameState state = level ? level->GameStatus : GameState::Map;
    // Tested before the state, so a goal that was met keeps its done mark even when the stage is
    // lost.
    if (left <= 0) {
        mark(checkUncheck[0]);
    } else if (state == GameState::PreFailed || state == GameState::GameOver) {
        mark(checkUncheck[1]);
    } else if (checkObject && checkObject->gameObject().activeSelf()) {
        // The goal is open again in a stage that is not lost, so the count replaces the mark.
        checkObject->gameObject().SetActive(false);
        if (textObj) textObj->gameObject().SetActive(true);
    }
}

void TargetText::Update() {
    if (TextUpdate && textObject) textObject->text = TextUpdate();
}

void KeepUIInScreen::OnEnable() {
    const fe::Camera*        camera = fe::Camera::main();
    const fe::RectTransform* rect = GetComponent<fe::RectTransform>();
    if (!camera || !rect) return;
    const fe::Vector3 screen = camera->WorldToScreenPoint(transform().position());
    const float       width = rect->rect().width;
    const float       h = width / 2;
    const auto        W = static_cast<float>(fe::Screen::width());
    float             x = screen.x;
    // An element 200 wide at x 50 would reach to -50; it moves to x 100, with its left edge on 0.
    if (screen.x - h < 0)
        x = h;
    else if (screen.x + h > W)
        x = W - width / 3;
    else
        return;
    // Hands back the depth from the first conversion, so that only x changes on screen.
    fe::Vector3 world = camera->ScreenToWorldPoint({x, screen.y, screen.z});
    world.z = 0;
    transform().SetPosition(world);
}

}  // namespace game
