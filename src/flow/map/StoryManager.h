// The stories of the game scene: each a list of lines for before or after one stage, the read flags
// they share by stage, the choice of the story to play, and the reader of the story table the scene
// loads them from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace game {

// One line of a story.
struct Dialog {
    int         csv_index = 0;     // the line of the story table it came from
    int         friend_index = 0;  // 1 to 8: that companion's picture at its level; 0: speeker_spr
    fe::Sprite  speeker_spr;
    std::string speeker_name;   // shown as written
    std::string story_content;  // "@" a line break, "O" the player's name
    std::string end_event;      // run once the line is typed out; empty for none
};

struct Story {
    std::string         title;
    int                 stage_no = 0;  // 0: no story
    bool                has_read = false;
    bool                after_stage_clear = false;  // plays after the stage is won, else before it
    std::vector<Dialog> story_contents;
};

// A background and the stages (both ends included) it serves.
struct StoryBackgroundInfo {
    int        level_lower_limit = 0;
    int        level_upper_limit = 0;
    fe::Sprite bg_sprite;
};

class StoryManager final : public fe::Behaviour {
  public:
    // The registration story first, then the stories of the stages; set in the scene.
    std::vector<Story> stories;

    void OnEnable() override;

    // The last unread story of the kind asked for: before stage_no, or after stage_no - 1 (after a win
    // the current stage is already the next one). None: an empty story (stage_no 0).
    Story GetStoryContent(int stage_no, bool before_stage) const;
    // For a replay: the last story of that stage whatever its kind or read flag.
    Story GetStoryContent(int stage_no) const;

    void UpdateStoryHasReadByPlayerPref();
    void Reset_story_has_read();
    void Btn_Reset_story_has_read();

    // The read flag's key: shared by every story of the stage.
    static std::string HasReadKey(int stage_no);
};

// The story table: a header row, then one row per line, in playing order. Consecutive rows with the
// same title, stage and kind make one story. Columns: "title", "stage_no", "after_stage_clear" (0 or
// 1), "friend_index" (0 to 8), "speaker_sprite", "speaker_name", "text", "end_event".
struct StoryTable {
    std::vector<Story> stories;
    std::string        error;  // empty when the table was read; else why, and no story is kept
};
StoryTable ReadStoryTable(std::string_view text);

}  // namespace game
