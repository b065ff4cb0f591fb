// StoryUI: the story player — a story's lines typed out one character at a time with their speaker,
// taps that complete a line or go to the next, the end events of a line (a companion joins, the name
// is asked for), and what follows the end: the stage menu, the star-progress screen, the map or the
// story list; and the registration story of a first start, which asks for the player's name and sends it
// to the server. StoryEnableEvent hides the map's icons while the story panel shows.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "flow/map/StoryManager.h"
#include "foundation/storage/DataStorageManager.h"

namespace fe {
class Button;
class Image;
class InputField;
class Text;
}  // namespace fe

namespace game {

class LinkManager;
struct DebugSettings;

class StoryUI final : public fe::Behaviour {
  public:
    static constexpr float kEventDelaySeconds = 0.1f;
    static constexpr float kRegisterStoryDelaySeconds = 0.2f;
    static constexpr int   kSkipIndex = 1000;  // a skip sends the line index past every story's end
    // The story list plays the registration story under this number.
    static constexpr int kRegistrationStoryStage = 9999;
    // The end event of the line that asks for the player's name.
    static constexpr std::string_view kRegisterNameEvent = "register_name_event";

    float       timer = 0;
    float       perCharSpeed = 20;  // scene: characters typed per second
    int         printing_index_timer = 0;
    int         printing_index_record = 0;
    int         dialog_index = 0;
    bool        storying = false;
    bool        storylist_storying = false;
    bool        register_storying = false;
    bool        printing = false;
    bool        eventing = false;  // an end event runs: taps and skip are refused
    bool        show_menuplay_ui = false;
    bool        show_setting_ui = false;
    bool        show_levelup_ui = false;
    bool        enable_MapCtrl = false;
    bool        register_name_sending = false;  // the name request runs: OK is refused
    std::string printing_str;                   // the line's raw text; empty once the line is complete
    std::string printing_str_with_new_line;     // the text shown so far
    std::string printing_end_event;
    Story       choosing_story;  // stage_no 0 while idle

    // ---- set in the scene --------------------------------------------------------------------------
    fe::Ref<StoryManager>            _StoryManager;
    fe::Ref<LinkManager>             _LinkManager;
    fe::Ref<fe::Image>               speeker_img;
    fe::Ref<fe::Image>               stage_bg_img;
    fe::Ref<fe::Text>                dialog_speeker_name_text;
    fe::Ref<fe::Text>                dialog_content_text;
    fe::Ref<fe::GameObject>          story_mode_UI;   // the story panel
    fe::Ref<fe::GameObject>          menuplay_UI;     // the stage menu's panel
    fe::Ref<fe::GameObject>          setting_UI;      // the settings screen
    fe::Ref<fe::GameObject>          next_dialog_UI;  // the "next" marker of a complete line
    fe::Ref<fe::GameObject>          register_name_UI;
    fe::Ref<fe::GameObject>          level_up_UI;    // the star-progress and level-up screen
    fe::Ref<fe::GameObject>          dialog_ui_obj;  // the dialogue box
    fe::Ref<fe::InputField>          register_name_input;
    fe::Ref<fe::Button>              register_name_btn;  // the name panel's OK
    std::vector<StoryBackgroundInfo> bg_spritesInfo;     // entry 0: the registration story; entry 1: no range
    DataStorageManager               _DataStorageManager;

    // Run when the story ends; set at every start, replaced by a companion join.
    std::function<void()> end_story_action;

    // The registration check: without a registered name, the registration story starts shortly.
    void Start() override;
    void Update() override;

    // The story before stage_no (before_stage), or after the stage just won (stage_no is then the next).
    void StartStory(int stage_no, bool before_stage);
    // A replay from the settings screen's story list.
    void Btn_StoryList(int stage_no);
    void StartStoryList(int stage_no);

    void        ShowDialog();
    void        printText();
    void        Next_Dialog();
    void        PrintEnd_content();
    void        printEnd();
    bool        print_End_Event();
    fe::Routine DelayShowEvent(std::string event_str, float delay_time);
    void        AddFriendEvent(int friend_id);
    void        Btn_SkipDialogs();
    void        EndStory();

    // ---- the registration story (StoryUI_Register.cpp) ----------------------------------------------
    fe::Routine DelayStartRegisterStory(float delay_time);
    // The first story of the list, with the registration's end flags: at its end the map comes back.
    void StartRegisterStory();
    // The name panel's OK: the name checked, then sent; refused while a request runs.
    void        Btn_register_name();
    fe::Routine HTTP_RegisterOwnerName(std::string owner_str);
    // The registration story shows its name line and the name is not registered yet.
    bool NamePending() const;

    // A line's text as shown: "@" breaks the line, "O" is the player's name.
    static std::string WithSubstitutions(std::string_view text, std::string_view owner);
    // The end events a line may carry; any other text is logged and counts as none.
    static bool IsKnownEndEvent(std::string_view event);

  private:
    void SetBackground(int stage_no, bool storyList);
    void LogFlags(std::string_view head) const;
    void ShowPanel(const fe::Ref<fe::GameObject>& panel, bool shown) const;
    void RunEvent(const std::string& event_str);
    void RegisteredOwnerName(const std::string& owner_str);
    void NameRefused(int error_code);
};

// On the story panel: while it shows, the map's stage icons are hidden.
class StoryEnableEvent final : public fe::Behaviour {
  public:
    fe::Ref<LinkManager> _LinkManager;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowStageIcons(bool shown) const;
};

}  // namespace game
