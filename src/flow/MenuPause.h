// MenuPause: the stage's pause menu: the music and sound switches, the eight how-to-play pages, and the
// ways out: on with the stage, or back to the map.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/storage/DataStorageManager.h"

namespace fe {
class Image;
}

namespace game {

class LinkManager;

// Sits on the menu's popup "MenuPause": showing it opens the menu; its opening's end (the popup's
// AnimationManager) pauses the stage.
class MenuPause final : public fe::Behaviour {
  public:
    // ---- set in the scene --------------------------------------------------------------------------
    bool                                 music_on = true;
    bool                                 sound_on = true;
    fe::Ref<fe::Image>                   music_btn_spr, sound_btn_spr;
    fe::Sprite                           music_on_spr, music_off_spr, sound_on_spr, sound_off_spr;
    fe::Ref<fe::GameObject>              menu_pause_root;
    fe::Ref<fe::GameObject>              how_to_play_root;
    fe::Ref<fe::GameObject>              prev_btn_obj, next_btn_obj;
    std::vector<fe::Ref<fe::GameObject>> how_to_play_list;  // page n at n - 1
    int                                  page_number = 1;
    fe::Ref<LinkManager>                 _LinkManager;
    DataStorageManager                   _DataStorageManager;

    void Btn_Continue();
    void Btn_BackToMap();
    void Btn_MusicOnOff();
    void Btn_SoundOnOff();
    void Btn_HowToPlay();
    void Btn_HowToPlayPrev();
    void Btn_HowToPlayNext();
    void Btn_CloseHowToPlay();

    void SettingMusicOnOff();
    void SettingSoundOnOff();
    void ShowHowToPlay();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
