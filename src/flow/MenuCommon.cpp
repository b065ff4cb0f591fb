// The switches and how-to-play pages of the game's menus.
#include "flow/MenuCommon.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"

namespace game::MenuCommon {
namespace {

// Applies the switches and turns the how-to-play pages for a menu, keeping no state of its own. A
// switch is written to the store first, then, for music, to the live audio source, and last to the
// button's picture. The caller holds the page number: PreviousPage or NextPage gives the new one,
// and ShowHowToPlay draws it.
void Show(const fe::Ref<fe::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

void ShowPicture(const SwitchLook& look, const bool on) {
    if (look.button) look.button->sprite = on ? look.on : look.off;
}

}  // namespace

void ApplyMusic(DataStorageManager& store, const bool on, const SwitchLook& look) {
    store.SetMusic(on);
    if (SoundBase* sound = SoundBase::Instance().get(); sound && sound->audioSource)
        sound->audioSource->volume = on ? 1.0f : 0.0f;
    ShowPicture(look, on);
}

void ApplySound(DataStorageManager& store, const bool on, const SwitchLook& look) {
    store.SetSound(on);
    ShowPicture(look, on);
}

void PlayClick(AudioFile SoundBase::*effect) {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->*effect);
}

void PlayMusicToggleClick(const bool now_on) {
    PlayClick(now_on ? &SoundBase::click_effect_01 : &SoundBase::click_effect_02);
}

void ShowHowToPlay(const int page_number, const std::vector<fe::Ref<fe::GameObject>>& pages,
                   const fe::Ref<fe::GameObject>& prev_btn, const fe::Ref<fe::GameObject>& next_btn) {
    for (const fe::Ref<fe::GameObject>& page : pages) Show(page, false);
    Show(prev_btn, true);
    Show(next_btn, true);
    // Both buttons were shown above, so only the ends need hiding: 0 becomes page 1 without the
    // previous button, 9 becomes page 8 without the next.
    const int page = std::clamp(page_number, 1, kHowToPlayPages);
    if (page == 1) Show(prev_btn, false);
    if (page == kHowToPlayPages) Show(next_btn, false);
    // Pages count from 1, the vector from 0; with a shorter list no page is shown.
    if (page <= static_cast<int>(pages.size())) Show(pages[static_cast<std::size_t>(page - 1)], true);
}

int PreviousPage(const int page_number) {
    return std::max(page_number - 1, 1);
}

int NextPage(const int page_number) {
    return std::min(page_number + 1, kHowToPlayPages);
}

}  // namespace game::MenuCommon
