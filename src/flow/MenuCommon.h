// What the settings screen and the pause menu share: the music and sound switches (stored, applied and
// shown) and the eight how-to-play pages with their page buttons.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/SoundBase.h"
#include "foundation/storage/DataStorageManager.h"

namespace fe {
class Image;
}

namespace game::MenuCommon {

inline constexpr int kHowToPlayPages = 8;

// A switch's button and its two pictures.
struct SwitchLook {
    const fe::Ref<fe::Image>& button;
    const fe::Sprite&         on;
    const fe::Sprite&         off;
};

// Stores the music switch, sets the music's volume (1 on, 0 off) and shows the button's picture.
void ApplyMusic(DataStorageManager& store, bool on, const SwitchLook& look);
// Stores the sound switch and shows the button's picture.
void ApplySound(DataStorageManager& store, bool on, const SwitchLook& look);

// The clicks of a toggled switch: music answers with the first click when now on, the second when off;
// sound always with the first (heard only when the effects are now on).
void PlayMusicToggleClick(bool now_on);
void PlayClick(AudioFile SoundBase::*effect);

// Shows the page of page_number clamped to 1..8, both page buttons except the previous one on the
// first page and the next one on the last.
void ShowHowToPlay(int page_number, const std::vector<fe::Ref<fe::GameObject>>& pages,
                   const fe::Ref<fe::GameObject>& prev_btn, const fe::Ref<fe::GameObject>& next_btn);
int  PreviousPage(int page_number);
int  NextPage(int page_number);

}  // namespace game::MenuCommon
