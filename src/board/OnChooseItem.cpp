// The chooser's drag rule: a swipe direction from the offset of the touch point to the touched
// cell, a preview of the neighbour sliding the other way, and the resets at release and after a swap.
#include "board/OnChooseItem.h"

#include <cmath>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/anim/Animation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {

// Turns a drag on a picked piece into one of four swipe directions and shows the swap before it
// happens. Update maps the pointer into the scene and hands it to DragTo, which chooses a
// direction, keeps it in noneToSwitch, neighborSquare and _swipeDirection, and calls Preview or
// ResetPreview. Preview slides the chooser and a picture of the neighbour past each other by
// switchLerp. NoSwitchReset ends a drag without a swap, while SwitchStartReset and SwitchEndReset
// bracket a real one, during which Update does nothing.
fe::Vector3 Lerp(const fe::Vector3 a, const fe::Vector3 b, const float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Both ends are excluded: with a band of 0.5, an offset of exactly 0.5 is outside.
bool Inside(const float v, const float band) {
    return -band < v && v < band;
}

struct SwipeRule {
    bool (*applies)(float dx, float dy);
    Square* (Square::*neighbour)(bool) const;
    SwipeDirection direction;
};

// In the order they are tried; the first whose neighbour exists wins.
constexpr float kT = OnChooseItem::kSwipeThreshold;
constexpr float kB = OnChooseItem::kStraightBand;
// The offset is cell centre minus touch, so its signs run against the finger: centre y 2.0 and
// touch y 2.6 give dy = -0.6, which is UP. At most one rule can match, because each needs one axis
// beyond 0.55 and the other within 0.5.
const SwipeRule kSwipeRules[] = {
    {[](float dx, float dy) { return dy < -kT && Inside(dx, kB); }, &Square::GetNeighborTop,
     SwipeDirection::UP},
    {[](float dx, float dy) { return dy > kT && Inside(dx, kB); }, &Square::GetNeighborBottom,
     SwipeDirection::DOWN},
    {[](float dx, float dy) { return dx > kT && Inside(dy, kB); }, &Square::GetNeighborLeft,
     SwipeDirection::LEFT},
    {[](float dx, float dy) { return dx < -kT && Inside(dy, kB); }, &Square::GetNeighborRight,
     SwipeDirection::RIGHT},
};

}  // namespace

void OnChooseItem::Start() {
    // A preview object that is already assigned is kept; the tag search runs only when there is
    // none.
    if (!onChooseNeighborItem)
        if (fe::GameObject* preview = fe::SceneManager::GetActiveScene().FindWithTag("NeighborItem"))
            onChooseNeighborItem = *preview;
}

void OnChooseItem::Update() {
    // While the two pieces move, the swap routine shows the exchange: the test exchange already
    // stands on the board, and reading it would empty the preview.
    if (switchingItem) return;
    const fe::Camera* camera = fe::Camera::main();
    if (!_square || !camera) return;
    const fe::Vector2 pointer = fe::Input::mousePosition();
    fe::Vector3       world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    world.z = 0;
    DragTo(world);
}

void OnChooseItem::DragTo(const fe::Vector3 touchWorld) {
    const Square* touched = _square.get();
    if (!touched) return;
    const fe::Vector3 centre = touched->transform().position();
    // In scene units, as the fall's distances are, whatever the board's scale on screen.
    deltaPos = {centre.x - touchWorld.x, centre.y - touchWorld.y, 0};
    const float dx = deltaPos.x, dy = deltaPos.y;

    // A direction is chosen only while none is held. After that the finger must come back near the
    // centre before another neighbour can be picked, so a wandering drag does not jump between
    // neighbours.
    if (noneToSwitch)
        for (const SwipeRule& rule : kSwipeRules) {
            if (!rule.applies(dx, dy)) continue;
            Square* target = (touched->*rule.neighbour)(false);
            if (!target) return;  // the board's edge: no direction this frame, and nothing else
            neighborSquare = *target;
            target->choosing = true;
            _swipeDirection = rule.direction;
            // One more than the enum value, which leaves 0 free to mean no direction: UP is 0
            // there and 1 here.
            _swipeDirectionInt = static_cast<int>(rule.direction) + 1;
            noneToSwitch = false;
            Preview();
            return;
        }

    // Back near the centre on both axes, for example dx = 0.3 and dy = -0.2: the held direction is
    // dropped and a new one may be chosen.
    if (Inside(dx, kB) && Inside(dy, kB)) {
        _swipeDirectionInt = 0;
        _swipeDirection = SwipeDirection::NONE;
        noneToSwitch = true;
        ResetPreview();
    } else if (_swipeDirection != SwipeDirection::NONE) {
        // The held direction stays while the finger is outside the centre zone, even at dx = 0.52,
        // which is too short to start a swipe. Each such frame moves the slide on.
        Preview();
    } else {
        // Outside the centre zone with no direction held, as on a diagonal drag with dx and dy
        // both 0.7.
        ResetPreview();
    }
}

void OnChooseItem::Preview() {
    Square* target = neighborSquare.get();
    Item*   piece = target ? target->item.get() : nullptr;
    // A null target leaves piece null as well, so the test stops before target is dereferenced. On
    // refusal the slide stays where it was and only the flag changes.
    if (!piece || !target->accessible || !target->dropable || piece->has_old) {
        isTargetCanNOTBeSwitched = true;
        return;
    }
    isTargetCanNOTBeSwitched = false;
    // The preview object draws this piece while it slides, so its own sprite is hidden to avoid
    // showing it twice. ResetPreview and NoSwitchReset turn it on again.
    if (fe::SpriteRenderer* own = piece->sprRenderer()) own->SetEnabled(false);
    // At speed 8 and a frame of 1/60 s the slide gains about 0.13, so it takes an eighth of a
    // second to reach 1, where it is capped.
    if (!switchingItem)
        switchLerp = switchLerp < 1 ? std::fmin(1.0f, switchLerp + switchSpeed * fe::Time::deltaTime()) : 1;
    const fe::Vector3 from = _square->transform().position();
    const fe::Vector3 to = target->transform().position();
    if (onChooseNeighborItem) {
        // The two moves mirror each other: with cells at x = 0 and x = 1 and switchLerp 0.25, the
        // neighbour's picture is at 0.75 and the chooser at 0.25.
        fe::Vector3 at = Lerp(to, from, switchLerp);
        at.z = kChooserZ;
        onChooseNeighborItem->transform().SetPosition(at);
        if (fe::SpriteRenderer* preview = PreviewRenderer()) {
            if (const fe::SpriteRenderer* look = piece->sprRenderer()) preview->sprite = look->sprite;
            preview->SetEnabled(true);
        }
    }
    fe::Vector3 own = Lerp(from, to, switchLerp);
    own.z = kChooserZ;
    transform().SetPosition(own);
}

void OnChooseItem::ResetPreview() {
    isTargetCanNOTBeSwitched = false;
    // The neighbour's sprite must come back before neighborSquare is cleared, since that reference
    // is the way to the hidden piece.
    if (Square* target = neighborSquare.get())
        if (Item* piece = target->item.get())
            if (fe::SpriteRenderer* own = piece->sprRenderer()) own->SetEnabled(true);
    neighborSquare.reset();
    if (fe::SpriteRenderer* preview = PreviewRenderer()) preview->sprite = {};
    PlaceOn(_square.get());
    switchLerp = 0;
}

void OnChooseItem::switchObj() {
    Square* target = neighborSquare.get();
    Item*   picked = _item.get();
    // Nothing is switched when no neighbour was chosen, its square is empty or the picked piece is
    // gone.
    if (!target || !target->item || !picked) return;
    picked->SwitchObject(target->item.get());
}

void OnChooseItem::NoSwitchReset() {
    if (Square* target = neighborSquare.get())
        if (Item* piece = target->item.get())
            if (fe::SpriteRenderer* own = piece->sprRenderer()) own->SetEnabled(true);
    neighborSquare.reset();
    if (fe::SpriteRenderer* preview = PreviewRenderer()) preview->sprite = {};
    PlaceOn(_square.get());
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    SetEnabled(false);
}

void OnChooseItem::SwitchStartReset() {
    transform().localScale = {0.6f, 0.6f, 0.6f};
    // Stops Update from running the drag rule until SwitchEndReset clears it.
    switchingItem = true;
}

// Unlike NoSwitchReset, this leaves the neighbour piece's own renderer untouched. It also restores
// the scale that SwitchStartReset reduced.
void OnChooseItem::SwitchEndReset() {
    neighborSquare.reset();
    if (fe::SpriteRenderer* preview = PreviewRenderer()) preview->sprite = {};
    PlaceOn(_square.get());
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    SetEnabled(false);
    transform().localScale = {0.9f, 0.9f, 0.9f};
    switchingItem = false;
}

void OnChooseItem::OnChooseItemAni(const fe::Sprite& sprite) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
    if (fe::Animation* pick = gameObject().GetComponentInChildren<fe::Animation>()) pick->Play();
}

void OnChooseItem::PlaceOn(const Square* square) {
    // Without a square the chooser stays where it is.
    if (!square) return;
    fe::Vector3 at = square->transform().position();
    at.z = kChooserZ;
    transform().SetPosition(at);
}

// Null when there is no preview object or it has no sprite renderer, so callers test the result.
fe::SpriteRenderer* OnChooseItem::PreviewRenderer() const {
    return onChooseNeighborItem ? onChooseNeighborItem->GetComponentInChildren<fe::SpriteRenderer>(true)
                                : nullptr;
}

}  // namespace game
