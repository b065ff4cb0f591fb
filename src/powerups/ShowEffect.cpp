// The shows' shared steps: their effect objects, the watchdog, the shake, sounds and owed hits.
#include "powerups/ShowEffect.h"

#include <string>

#include "board/GameFieldAnim.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundBase.h"

namespace game::ShowEffect {

void ResetWatchdog() {
    if (LevelManager* level = LevelManager::THIS().get()) level->square_destroy_anyway = 0;
}

bool Skipping() {
    const LevelManager* level = LevelManager::THIS().get();
    return level && level->skip_all_puzzle_animation;
}

bool BoardAlive() {
    return static_cast<bool>(LevelManager::THIS());
}

// Both branches return an object, so a caller can hang its controller on the result without a
// test. The name reaches only the bare object.
fe::GameObject& Spawn(const fe::Template& effect, const std::string_view name, const fe::Vector3 position) {
    if (effect) return fe::Instantiate(effect, position);
    fe::GameObject& bare = fe::SceneManager::GetActiveScene().CreateObject(std::string(name));
    bare.transform().SetPosition(position);
    return bare;
}

void Leave(const fe::Template& effect, const fe::Vector3 position, const fe::Vector3 eulerAngles,
           const float lifetime) {
    if (!effect) return;
    // The new object goes straight to a delayed destroy, so the caller has nothing to keep.
    fe::Destroy(fe::Instantiate(effect, position, eulerAngles), lifetime);
}

void ShakeWithAni(const float shakeMagnitude, const float shakeDecrese) {
    // The field is looked up by its path at each call; without it, or without its GameFieldAnim,
    // the shake is skipped.
    fe::GameObject* field = fe::GameObject::Find("Level/GameField");
    if (GameFieldAnim* anim = field ? field->GetComponent<GameFieldAnim>() : nullptr)
        anim->ShakeWithAni(shakeMagnitude, shakeDecrese);
}

// The sound is named by a member pointer, such as &SoundBase::stripped_destroy, and is read only
// once an instance is known to exist.
void Play(AudioFile SoundBase::*sound) {
    if (SoundBase* base = SoundBase::Instance().get()) base->PlaySound(base->*sound);
}

void HideSpriteDisplay(Item& piece) {
    // A renderer set on the piece wins over the search through its children. Only the renderer is
    // switched off, not the piece's object.
    fe::SpriteRenderer* display =
        piece.SprRenderer ? piece.SprRenderer.get() : piece.GetComponentInChildren<fe::SpriteRenderer>();
    if (display) display->SetEnabled(false);
}

void VisibleHits(const std::vector<fe::Ref<Square>>& cells, const ItemsTypes source) {
    for (const fe::Ref<Square>& cell : cells)
        if (cell) cell->DestroyMatchBlock(source, {0, 0}, ParticleType::NONE);
}

}  // namespace game::ShowEffect
