// The story player: starting a story, typing its lines, taps and skip, end events, and the end.
#include "flow/map/StoryUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/MapServices.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "foundation/SpriteDataManager.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

// StartStory compares these three with the stage before the current one, to tell whether the stage
// just won closed an area.
constexpr int kJapanLast = MapCtrl::kJapanLast;
constexpr int kKoreaLast = MapCtrl::kKoreaLast;
constexpr int kLastStage = Common::APP_VERSION_MAX_STAGE_NO;

// The end events that make a companion join, by the companion's identifier (index + 1).
constexpr std::array<std::string_view, 8> kFriendEvents = {"add_minibuta",     "add_kaisenton", "add_samurai",
                                                           "add_fujisan",      "add_sakura",    "add_kimuchi",
                                                           "add_chimachugori", "add_mango"};

void DebugLog(std::string_view line) {
    if (DebugSettings::Current().story) fe::Log::Write(line);
}

std::string_view Bool(bool value) {
    return value ? "True" : "False";
}

// The text split into its characters (code points; a stray byte counts as one).
std::vector<std::string_view> Characters(std::string_view text) {
    // The pieces are views into the text passed in, so that text must outlive the result and stay
    // unchanged while it is used.
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        // Plain char may be signed, and a lead byte such as 0xE4 would then be negative and fail
        // the comparisons below.
        const auto  lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // A sequence cut off at the end of the text is clipped to the bytes left, so the index
        // never passes the end.
        length = std::min(length, text.size() - at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

// Position plus one gives the identifier, so "add_samurai" at index 2 returns 3 and 0 is left to
// mean no companion event. Reordering the table would change who joins.
int FriendOfEvent(std::string_view event) {
    for (std::size_t i = 0; i < kFriendEvents.size(); ++i)
        if (kFriendEvents[i] == event) return static_cast<int>(i) + 1;
    return 0;
}

void PlayTap() {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->story_tap);
}

}  // namespace

// ---- texts ---------------------------------------------------------------------------------------------

std::string StoryUI::WithSubstitutions(std::string_view text, std::string_view owner) {
    // Going byte by byte is enough, because '@' and 'O' are ASCII and never occur inside a longer
    // UTF-8 character. With the owner "Mia", "Hi O@Bye" becomes "Hi Mia", a line break and "Bye".
    // The name is added as it is, so an '@' in it stays an '@'.
    std::string shown;
    for (const char c : text) {
        if (c == '@')
            shown += '\n';
        else if (c == 'O')
            shown += owner;
        else
            shown += c;
    }
    return shown;
}

// print_End_Event asks this before it starts an event, which lets RunEvent treat whatever is not
// the registration as a companion joining.
bool StoryUI::IsKnownEndEvent(std::string_view event) {
    return event == kRegisterNameEvent || FriendOfEvent(event) != 0;
}

void StoryUI::ShowPanel(const fe::Ref<fe::GameObject>& panel, bool shown) const {
    if (panel) panel->SetActive(shown);
}

// The head passed in must end with the label of show_menuplay_ui, since that value is written
// directly after it.
void StoryUI::LogFlags(std::string_view head) const {
    DebugLog(fmt::format("{}{} , show_setting_ui : {} , show_levelup_ui : {} , enable_MapCtrl : {}", head,
                         Bool(show_menuplay_ui), Bool(show_setting_ui), Bool(show_levelup_ui),
                         Bool(enable_MapCtrl)));
}

// ---- starting ------------------------------------------------------------------------------------------

void StoryUI::SetBackground(int stage_no, bool storyList) {
    // Without backgrounds the picture stays as it is. This also guards the indexing below, which
    // needs at least one entry.
    if (bg_spritesInfo.empty()) return;
    const StoryBackgroundInfo* chosen = nullptr;
    if (storyList && stage_no == kRegistrationStoryStage) {
        fe::Log::Write("(WARNING) stage_no = 9999，因例外情況所對應的背景圖");
        chosen = &bg_spritesInfo[0];
    } else {
        // Both limits are inclusive and the first range that fits wins, so where ranges overlap
        // their order in the list decides.
        for (const StoryBackgroundInfo& info : bg_spritesInfo)
            if (info.level_upper_limit >= stage_no && stage_no >= info.level_lower_limit) {
                chosen = &info;
                break;
            }
        if (!chosen) {
            fe::Log::Write("(ERROR) 錯誤的stage_no，無法搜尋到相對應的背景圖");
            // Falls back to the second background, or to the first when the list holds a single
            // one: with one entry min(1, 0) gives 0.
            chosen = &bg_spritesInfo[std::min<std::size_t>(1, bg_spritesInfo.size() - 1)];
        }
    }
    if (stage_bg_img) stage_bg_img->sprite = chosen->bg_sprite;
}

// Sets the four flags that tell EndStory which screen follows, then plays the story. When none is
// found it goes straight to EndStory, so the same screens open with or without a story.
void StoryUI::StartStory(int stage_no, bool before_stage) {
    // Drops a popup action left from an earlier story, which would otherwise run at the end of
    // this one.
    end_story_action = nullptr;
    choosing_story = _StoryManager ? _StoryManager->GetStoryContent(stage_no, before_stage) : Story{};
    SetBackground(stage_no, false);
    const bool found = choosing_story.stage_no != 0;
    MapCtrl*   map = _LinkManager ? _LinkManager->MapCtrl.get() : nullptr;

    if (before_stage) {
        show_menuplay_ui = true;
        show_setting_ui = show_levelup_ui = enable_MapCtrl = false;
        LogFlags(found ? "Story.StartStory Found! (BEFORE STAGE) => show_menuplay_ui : "
                       : "Story.StartStory NOT Found! (BEFORE STAGE) => show_menuplay_ui : ");
    } else {
        // The stage just won counts as cleared on the map from now on.
        if (map && map->progress_level < stage_no - 1) map->progress_level = stage_no - 1;
        show_menuplay_ui = show_setting_ui = false;
        if (found) {
            // The level-up screen follows the story, and the map stays off until then.
            show_levelup_ui = true;
            enable_MapCtrl = false;
            // After a win stage_no is already the next stage, so kJapanLast + 1 means that stage
            // kJapanLast was just won. The map then looks at stage_no - 1, the stage won.
            const bool areaEnd =
                stage_no == kJapanLast + 1 || stage_no == kKoreaLast + 1 || stage_no == kLastStage + 1;
            if (map && areaEnd) map->LookAtLevel(stage_no - 1, true);
        } else {
            // With no story to play, the level-up screen opens only if a level-up is available.
            // Otherwise EndStory turns the map on and sets the Map state.
            show_levelup_ui = _DataStorageManager.GetLevelUpAvailable();
            enable_MapCtrl = true;
            if (map && _DataStorageManager.GetAreaClearAvailable(stage_no - 1))
                map->LookAtLevel(stage_no - 1, true);
        }
        LogFlags(found ? "Story.StartStory Found! (AFTER STAGE) => show_menuplay_ui : "
                       : "Story.StartStory NOT Found! (AFTER STAGE) => show_menuplay_ui : ");
    }

    if (!found) {
        EndStory();
        return;
    }
    ShowPanel(next_dialog_UI, false);
    // The stage menu opens for at most this frame: the frame update keeps it hidden while the story plays.
    ShowPanel(menuplay_UI, true);
    ShowPanel(story_mode_UI, true);
    // Must be set before ShowDialog, which returns at once when no story mode is on.
    storying = true;
    dialog_index = 0;
    ShowDialog();
}

void StoryUI::Btn_StoryList(int stage_no) {
    StartStoryList(stage_no);
}

// Replays a story from the list, read or not. Its mode flag, storylist_storying, keeps end events
// from running, so a replay cannot make a companion join again.
void StoryUI::StartStoryList(int stage_no) {
    end_story_action = nullptr;
    choosing_story = _StoryManager ? _StoryManager->GetStoryContent(stage_no) : Story{};
    SetBackground(stage_no, true);
    // Leaves before any flag or panel changes, so the settings screen stays open when the stage
    // has no story.
    if (choosing_story.stage_no == 0) return;
    show_menuplay_ui = show_levelup_ui = enable_MapCtrl = false;
    // Makes EndStory return to the settings screen and its story list.
    show_setting_ui = true;
    LogFlags("Story.StartStoryList() => show_menuplay_ui : ");
    ShowPanel(story_mode_UI, true);
    ShowPanel(setting_UI, false);
    ShowPanel(next_dialog_UI, false);
    storylist_storying = true;
    dialog_index = 0;
    ShowDialog();
}

// ---- lines ---------------------------------------------------------------------------------------------

void StoryUI::Update() {
    // Each mode flag is read when its turn comes, so once EndStory has cleared all three during a
    // tap, the remaining turns do nothing.
    for (const bool StoryUI::*mode :
         {&StoryUI::storying, &StoryUI::register_storying, &StoryUI::storylist_storying}) {
        if (!(this->*mode)) continue;
        ShowPanel(menuplay_UI, false);
        // Typing goes before the tap. If this call finishes a line that has no event, a tap in the
        // same frame already moves on to the next line.
        if (printing) printText();
        if (fe::Input::GetMouseButtonDown()) {
            Next_Dialog();
            PlayTap();
        }
    }
}

void StoryUI::ShowDialog() {
    // Next_Dialog calls this even after EndStory, and the cleared modes make that call do nothing.
    if (!storying && !storylist_storying && !register_storying) return;
    const std::vector<Dialog>& lines = choosing_story.story_contents;
    if (dialog_index < 0 || dialog_index >= static_cast<int>(lines.size())) return;
    const Dialog& line = lines[static_cast<std::size_t>(dialog_index)];
    DebugLog(fmt::format("Story.ShowDialog() => dialog_index : {} , printing_str = {}", dialog_index,
                         line.story_content));

    fe::Sprite               speaker = line.speeker_spr;
    const SpriteDataManager* catalogue = _LinkManager ? _LinkManager->SpriteDataManager.get() : nullptr;
    // A companion's picture follows its present level, so the same line can look different later.
    // Without the catalogue the line's own sprite stays.
    if (line.friend_index != 0 && catalogue) {
        const FriendInfo info = _DataStorageManager.GetFriendInfo(line.friend_index);
        speaker = catalogue->GetFriendIcon(info.ID, info.level);
    }
    if (speeker_img) speeker_img->sprite = speaker;
    if (dialog_speeker_name_text) dialog_speeker_name_text->text = line.speeker_name;

    timer = 0;
    printing_index_timer = printing_index_record = 0;
    printing_str = line.story_content;
    printing_end_event = line.end_event;
    const std::vector<std::string_view> characters = Characters(printing_str);
    if (characters.empty()) {
        // Nothing to type: the line is complete as it stands, and its end event (if any) starts.
        printing = false;
        printing_str_with_new_line.clear();
        if (dialog_content_text) dialog_content_text->text.clear();
        ShowPanel(next_dialog_UI, true);
        print_End_Event();
        return;
    }
    // This is what printText shows until its count reaches 2. A leading "O" stands for the
    // player's name, so the whole name appears at once.
    printing_str_with_new_line =
        characters.front() == "O" ? _DataStorageManager.GetOwnerName() : std::string(characters.front());
    printing = true;
}

// Types by elapsed time, not by frame, so a slow frame catches up by several characters. For a
// line of 5 characters, a count of 6 shows the whole line and a count of 7 calls printEnd, which
// leaves the full text on screen for one step before the line ends.
void StoryUI::printText() {
    const int n = static_cast<int>(perCharSpeed * timer);
    printing_index_timer = n;
    // The text is rebuilt only when the count has grown; in the frames between, the string built
    // last is shown again.
    if (n > printing_index_record) {
        printing_index_record = n;
        const std::vector<std::string_view> characters = Characters(printing_str);
        const int                           typed = n - 1;
        if (typed > static_cast<int>(characters.size())) {
            printEnd();
            return;
        }
        if (typed > 0) {
            std::string head;
            // Joins whole characters and not bytes, so a character of several bytes is never shown
            // half typed.
            for (int i = 0; i < typed; ++i) head += characters[static_cast<std::size_t>(i)];
            printing_str_with_new_line = WithSubstitutions(head, _DataStorageManager.GetOwnerName());
        }
    }
    if (dialog_content_text) dialog_content_text->text = printing_str_with_new_line;
    // Time is added after drawing, so the first frame of a line works with a timer of 0.
    timer += fe::Time::deltaTime();
}

// When an event starts, the line is completed by RunEvent after the delay; without one it is
// completed here.
void StoryUI::printEnd() {
    if (!print_End_Event()) PrintEnd_content();
}

void StoryUI::PrintEnd_content() {
    printing = false;
    printing_str_with_new_line.clear();
    DebugLog(fmt::format("Story.PrintEnd_content() => printing_str : {}", printing_str));
    // An empty printing_str marks a line already completed, so a repeated call stops here and
    // leaves the text and the next-line sign alone.
    if (printing_str.empty()) return;  // completed before
    const std::string whole = WithSubstitutions(printing_str, _DataStorageManager.GetOwnerName());
    DebugLog(fmt::format("Story.PrintEnd_content() => printing_str_with_new_line : {}", whole));
    if (dialog_content_text) dialog_content_text->text = whole;
    printing_str.clear();
    printing_str_with_new_line.clear();
    ShowPanel(next_dialog_UI, true);
    timer = 0;
    printing_index_timer = printing_index_record = 0;
}

void StoryUI::Next_Dialog() {
    // A running event refuses taps, so the story cannot move on before a companion has joined or
    // the name is registered.
    if (eventing) return;
    ShowPanel(next_dialog_UI, false);
    const int count = static_cast<int>(choosing_story.story_contents.size());
    // A story without lines ends here; the index below would otherwise be clamped to -1.
    if (count == 0) {
        fe::Log::Write("(ERROR) choosing_story.story_contents.count > 0");
        EndStory();
        return;
    }
    // A tap during typing completes the current line and does not advance. The next line needs
    // another tap.
    if (printing) {
        printEnd();
        return;
    }
    ++dialog_index;
    if (dialog_index >= count) {
        // Puts the index back on the last line, as it may hold the far larger skip value.
        dialog_index = count - 1;
        EndStory();
    }
    ShowDialog();
}

// The name line cannot be skipped: the registration would go on past the end of the lines.
void StoryUI::Btn_SkipDialogs() {
    if (eventing || NamePending()) return;
    // Next_Dialog adds one before it compares with the line count, so kSkipIndex must lie beyond
    // the lines of a story and below the largest int. If the line is still being typed, this call
    // completes it and the next tap ends the story.
    dialog_index = kSkipIndex;
    Next_Dialog();
}

// ---- end events ----------------------------------------------------------------------------------------

// Events never run in a replay from the story list. An event the game does not know would hold the story
// for ever: it is logged and the line ends as one without an event.
bool StoryUI::print_End_Event() {
    // Returning false tells printEnd that no event started and that it must complete the line
    // itself.
    if (printing_end_event.empty() || storylist_storying) return false;
    if (!IsKnownEndEvent(printing_end_event)) {
        fe::Log::Write(fmt::format("(ERROR) Story.print_End_Event() => unknown end_event, none run : {}",
                                   printing_end_event));
        return false;
    }
    eventing = true;
    StartCoroutine(DelayShowEvent(printing_end_event, kEventDelaySeconds));
    return true;
}

// The name is taken by value because the coroutine goes on after its caller has returned; a
// reference to printing_end_event could by then show another line's event.
fe::Routine StoryUI::DelayShowEvent(std::string event_str, float delay_time) {
    co_await fe::WaitForSeconds(delay_time);
    RunEvent(event_str);
}

void StoryUI::RunEvent(const std::string& event_str) {
    if (event_str == kRegisterNameEvent) {
        // Taps stay refused until the name is registered.
        ShowPanel(register_name_UI, true);
        ShowPanel(dialog_ui_obj, false);
        PrintEnd_content();
        return;
    }
    AddFriendEvent(FriendOfEvent(event_str));
    // Completing the line turns typing off, so the first tap accepted after the event leads to the
    // next line.
    PrintEnd_content();
    eventing = false;
}

// Level 0 means the companion is not owned yet. The join is stored at once as level 1, while the
// popup waits in end_story_action until EndStory; a second join in the same story replaces that
// action.
void StoryUI::AddFriendEvent(int friend_id) {
    if (friend_id < 1 || _DataStorageManager.GetFriendLevel(friend_id) != 0) return;  // owned already
    _DataStorageManager.SetFriendLevel(friend_id, 1);
    // Only the last join of a story shows its popup.
    end_story_action = [friend_id] { MapServices::Current().newFriendShow(friend_id); };
}

// ---- the end -------------------------------------------------------------------------------------------

void StoryUI::EndStory() {
    LogFlags("Story.EndStory() => show_menuplay_ui : ");
    // Must come before choosing_story is emptied, since the key is made from its stage. The
    // refresh after it copies the new flag into the list, so the story is not chosen for play
    // again.
    fe::Prefs::SetInt(StoryManager::HasReadKey(choosing_story.stage_no), 1);
    if (_StoryManager) _StoryManager->UpdateStoryHasReadByPlayerPref();

    // The action is taken out of the member and the member cleared before it runs, as a moved-from
    // function is left in an unspecified state.
    std::function<void()> action = std::move(end_story_action);
    end_story_action = nullptr;
    choosing_story = Story{};
    // Must run before newFriendShowing is asked below: a popup opened here makes the stage menu
    // wait for its OK.
    if (action) action();

    MapServices& services = MapServices::Current();
    if (!show_menuplay_ui) {
        ShowPanel(menuplay_UI, false);
    } else if (services.newFriendShowing()) {
        // Captures the menu reference and not this, so the OK action does not depend on the story
        // player still being there.
        services.newFriendSetOkAction([menu = menuplay_UI] {
            if (menu) menu->SetActive(true);
        });
    } else {
        ShowPanel(menuplay_UI, true);
    }

    if (show_setting_ui) {
        ShowPanel(setting_UI, true);
        services.settingsOpenStoryList();
        if (LevelsMap* map = _LinkManager ? _LinkManager->LevelsMap.get() : nullptr)
            if (map->transform().childCount() > 0)
                map->transform().GetChild(0)->gameObject().SetActive(false);
    } else {
        ShowPanel(setting_UI, false);
    }

    // A scene without the level-up screen has nothing to wait for: the map takes over at once, as after a
    // stage that leaves no level-up, rather than staying switched off for a screen that never closes.
    if (show_levelup_ui && !level_up_UI) {
        show_levelup_ui = false;
        enable_MapCtrl = true;
    }
    ShowPanel(level_up_UI, show_levelup_ui);
    // When the level-up screen opens, neither the map nor the game state is touched here.
    if (!show_levelup_ui) {
        if (MapCtrl* map = _LinkManager ? _LinkManager->MapCtrl.get() : nullptr)
            map->SetEnabled(enable_MapCtrl);
        // Before a stage enable_MapCtrl is false, so the map is switched off and the game state
        // stays as it is.
        if (enable_MapCtrl) SetGameStatus(GameState::Map);
    }

    // Clearing the modes stops Update from typing and taking taps, and makes a following
    // ShowDialog return at once.
    storying = storylist_storying = register_storying = false;
    ShowPanel(story_mode_UI, false);
    ShowPanel(next_dialog_UI, false);
}

// ---- the story panel -----------------------------------------------------------------------------------

void StoryEnableEvent::ShowStageIcons(bool shown) const {
    // The icons are expected under the first child of the levels map, so the order of its children
    // matters. Without a map or a child nothing happens.
    const LevelsMap* map = _LinkManager ? _LinkManager->LevelsMap.get() : nullptr;
    if (map && map->transform().childCount() > 0) map->transform().GetChild(0)->gameObject().SetActive(shown);
}

// Hiding and showing hang on this object being enabled and disabled, so the icons come back
// however it is closed.
void StoryEnableEvent::OnEnable() {
    ShowStageIcons(false);
}

void StoryEnableEvent::OnDisable() {
    ShowStageIcons(true);
}

}  // namespace game
