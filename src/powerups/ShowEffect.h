// What the shows of special pieces share: the effect object made from the scene's template, the
// falling cycle's watchdog they hold, the board shake, their sounds, and the visible hits they owe.
#pragma once

#include <string_view>
#include <vector>

#include "board/BoardTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace game {

class Item;
class Square;
struct AudioFile;
class SoundBase;

namespace ShowEffect {

// The stage controller's square_destroy_anyway back to 0: the falling cycle forces no pending hit
// while a show still means to deliver it.
void ResetWatchdog();
bool Skipping();
// The stage controller lives: a show ending with its board (a scene unload) owes nothing.
bool BoardAlive();

// The template built at position, unrotated, as a root object; a bare object of that name when the
// scene gives no template (the show then runs its timeline without its looks).
fe::GameObject& Spawn(const fe::Template& effect, std::string_view name, fe::Vector3 position);
// The show's controller on what Spawn made.
template <class T>
T& SpawnShow(const fe::Template& effect, std::string_view name, fe::Vector3 position) {
    fe::GameObject& made = Spawn(effect, name, position);
    T*              show = made.GetComponent<T>();
    return show ? *show : made.AddComponent<T>();
}
// A look the show leaves behind: built at position and rotation and destroyed after lifetime; none
// when the scene gives no template.
void Leave(const fe::Template& effect, fe::Vector3 position, fe::Vector3 eulerAngles, float lifetime);

// The board shake of "Level/GameField" with its value and divisor.
void ShakeWithAni(float shakeMagnitude, float shakeDecrese);
void Play(AudioFile SoundBase::*sound);

// A piece's sprite display: the first sprite renderer among its children.
void HideSpriteDisplay(Item& piece);

// Visible hits with one source kind and no push, on the cells that still exist.
void VisibleHits(const std::vector<fe::Ref<Square>>& cells, ItemsTypes source);

}  // namespace ShowEffect
}  // namespace game
