// The pause menu: its opening and closing, the switches, the how-to-play pages, continue and back to map.
#include "flow/MenuPause.h"

#include "board/LevelManager.h"
#include "engine/core/Time.h"
#include "flow/MenuCommon.h"
#include "flow/map/MapCtrl.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"

namespace game {
namespace {

void Show(const fe::Ref<fe::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

LevelManager* Level() {
    return LevelManager::THIS().get();
}

bool Playing() {
    const LevelManager* level = Level();
    return level && level->gameStatus() == GameState::Playing;
}

}  // namespace

// ---- opening and closing -------------------------------------------------------------------------------

void MenuPause::OnEnable() {
    Show(menu_pause_root, true);
    Show(how_to_play_root, false);
    music_on = _DataStorageManager.GetMusic();
    SettingMusicOnOff();
    sound_on = _DataStorageManager.GetSound();
    SettingSoundOnOff();
    if (Playing()) Level()->DisableAllSquaresCollider();
}

void MenuPause::OnDisable() {
    if (Playing()) Level()->EnableAllSquaresCollider();
}

// ---- the ways out --------------------------------------------------------------------------------------

// Play goes on only from the pause (or a menu still opening in play): a stage that ended while the menu
// opened is not brought back to play.
void MenuPause::Btn_Continue() {
    MenuCommon::PlayClick(&SoundBase::click_effect_01);
    LevelManager* level = Level();
    if (level && (level->gameStatus() == GameState::Pause || level->gameStatus() == GameState::Playing))
        level->gameStatus(GameState::Playing);
    gameObject().SetActive(false);
}

// The stage is left as lost without its end: the life it took stays spent, the losing streak as it was.
void MenuPause::Btn_BackToMap() {
    LevelManager* level = Level();
    if (level) level->LookAtCurrentLevel();
    fe::Time::SetTimeScale(1);
    if (level) level->gameStatus(GameState::GameOver);
    if (MapCtrl* map = _LinkManager ? _LinkManager->MapCtrl.get() : nullptr) map->SetEnabled(true);
    gameObject().SetActive(false);
}

// ---- music and sound -----------------------------------------------------------------------------------

void MenuPause::SettingMusicOnOff() {
    MenuCommon::ApplyMusic(_DataStorageManager, music_on, {music_btn_spr, music_on_spr, music_off_spr});
}

void MenuPause::SettingSoundOnOff() {
    MenuCommon::ApplySound(_DataStorageManager, sound_on, {sound_btn_spr, sound_on_spr, sound_off_spr});
}

void MenuPause::Btn_MusicOnOff() {
    music_on = !music_on;
    SettingMusicOnOff();
    MenuCommon::PlayMusicToggleClick(music_on);
}

void MenuPause::Btn_SoundOnOff() {
    sound_on = !sound_on;
    SettingSoundOnOff();
    MenuCommon::PlayClick(&SoundBase::click_effect_01);
}

// ---- how to play ---------------------------------------------------------------------------------------

void MenuPause::Btn_HowToPlay() {
    MenuCommon::PlayClick(&SoundBase::click_effect_01);
    Show(menu_pause_root, false);
    Show(how_to_play_root, true);
    page_number = 1;
    ShowHowToPlay();
}

void MenuPause::ShowHowToPlay() {
    MenuCommon::ShowHowToPlay(page_number, how_to_play_list, prev_btn_obj, next_btn_obj);
}

void MenuPause::Btn_HowToPlayPrev() {
    page_number = MenuCommon::PreviousPage(page_number);
    ShowHowToPlay();
}

void MenuPause::Btn_HowToPlayNext() {
    page_number = MenuCommon::NextPage(page_number);
    ShowHowToPlay();
}

void MenuPause::Btn_CloseHowToPlay() {
    MenuCommon::PlayClick(&SoundBase::click_effect_02);
    Show(menu_pause_root, true);
    Show(how_to_play_root, false);
}

}  // namespace game
