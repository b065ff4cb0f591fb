// Settings: the settings screen over the world map — the music and sound switches, the owner name sent to
// the server, the short player id and its copy, the avatar icon, the story list, the how-to-play pages,
// the web pages (terms, support, privacy policy) and the way back to the title.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "flow/MenuCommon.h"
#include "foundation/storage/DataStorageManager.h"

namespace fe {
class Button;
class Image;
class InputField;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace fe

namespace game {

class LinkManager;

// Sits on the screen's panel, hidden while closed: showing the panel opens the screen on its main page.
// While it is open the map's input is off and its stage icons are hidden.
class Settings final : public fe::Behaviour {
  public:
    static constexpr int   kHowToPlayPages = MenuCommon::kHowToPlayPages;
    static constexpr float kStoryEntryHeight = 210;  // the story list's content grows by this per entry
    static constexpr int   kMapIcons = 32;
    static constexpr float kCopyFadeSeconds = 2;
    static constexpr float kFrameStartScale = 0.7f;
    static constexpr float kFramePopSeconds = 1;
    static constexpr int   kDebugLastStage = 160;
    static constexpr int   kDebugScore = 99999;

    // ---- set in the scene --------------------------------------------------------------------------
    fe::Ref<fe::GameObject>              how_to_play_root;
    fe::Ref<fe::GameObject>              prev_btn_obj, next_btn_obj;
    std::vector<fe::Ref<fe::GameObject>> how_to_play_list;  // page n at n - 1
    int                                  page_number = 1;
    fe::Ref<fe::GameObject>              story_list_ui;
    fe::Ref<fe::RectTransform>           story_scroll_view_content;
    std::vector<fe::Ref<fe::GameObject>> story_obj_list;  // one entry per story, bound to its replay
    std::vector<int>                     story_stage_no_list;
    std::vector<fe::Ref<fe::Text>>       story_stage_no_text_list;
    fe::Ref<fe::Image>                   music_btn_spr, sound_btn_spr;
    fe::Sprite                           music_on_spr, music_off_spr, sound_on_spr, sound_off_spr;
    bool                                 music_on = true;
    bool                                 sound_on = true;
    fe::Ref<fe::InputField>              ownerName;
    fe::Ref<fe::Image>                   img_map_icon;
    fe::Ref<fe::SpriteRenderer>          spr_map_icon;  // the avatar on the map
    fe::Ref<fe::GameObject>              setting_list_ui;
    fe::Ref<fe::GameObject>              map_icon_ui;
    std::vector<fe::Ref<fe::GameObject>> map_icon_objs;  // icon n at n - 1; child 0 its selection frame
    fe::Ref<LinkManager>                 _LinkManager;
    fe::Ref<fe::Button>                  set_name_btn;
    fe::Ref<fe::Text>                    lable_uid;
    fe::Ref<fe::Text>                    copyInfo;
    fe::Ref<fe::GameObject>              debug_btn_stage160;
    DataStorageManager                   _DataStorageManager;

    // Shows the screen, for the map's settings button and any page that leads here.
    void Open();
    // The opening: the main page, the name, the id, the chosen icon, the switches.
    void OnEnable() override;

    void Btn_MusicOnOff();
    void Btn_SoundOnOff();
    void SettingMusicOnOff();
    void SettingSoundOnOff();

    // Checks the typed name and sends it; the button stays locked until an error's OK, or, once the server
    // took the name, until the screen opens again.
    void Btn_register_name();
    void Btn_CopyText();

    void Btn_OpenStoryListUI();
    void Btn_BackToSettingUI();

    void Btn_OpenSelectMapIconUI();
    void Btn_ChooseMapIcon(int id);
    void Btn_SequenceByFriendID();
    void Btn_SequenceByFriendLevel();
    void Btn_SequenceByGetOrder();

    void Btn_HowToPlay();
    void Btn_HowToPlayPrev();
    void Btn_HowToPlayNext();
    void Btn_CloseHowToPlay();
    void ShowHowToPlay();

    void Btn_TermsOfService();
    void Btn_Support();
    void Btn_PrivacyPolicy();

    void Btn_BackToMainScene();
    void Btn_Close();
    void Btn_Debug_stage160();

    // The web pages' addresses on their hosts (settings); the support page carries the versions, the short
    // player id (never the uuid) and the platform as query values.
    static std::string TermsOfServiceURL();
    static std::string PrivacyPolicyURL();
    std::string        SupportURL();

  private:
    fe::Routine HTTP_RegisterOwnerName(std::string owner_name);
    void        UnlockNameButton();
    void        ShowNameError(int error_code);
    void        MapShown(bool shown);
    void        ShowPage(const fe::Ref<fe::GameObject>& page);
    void        OrderIcons(int (*key)(const MapIconInfo&));
};

}  // namespace game
