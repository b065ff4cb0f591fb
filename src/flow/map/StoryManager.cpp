// The story list: the choice of a story, the read flags in the plain preferences, and the story table.
#include "flow/map/StoryManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "engine/core/Csv.h"
#include "engine/storage/Prefs.h"
#include "foundation/storage/PlainPrefsKeys.h"

namespace game {

// Builds the key from the prefix and the stage number alone, so the title and the before/after
// kind play no part in it.
std::string StoryManager::HasReadKey(int stage_no) {
    return fmt::format("{}{}", plain_keys::StoryHasReadPrefix, stage_no);
}

// Replaces whatever has_read held in the list with the stored flags, which the choice for play
// relies on.
void StoryManager::OnEnable() {
    UpdateStoryHasReadByPlayerPref();
}

// Filters on the has_read copies in memory, not on the preferences. GetStoryContent(8, false)
// looks for an unread after-clear story of stage 7, GetStoryContent(8, true) for an unread
// before-stage story of stage 8. The loop has no break, so a later match replaces an earlier one.
Story StoryManager::GetStoryContent(int stage_no, bool before_stage) const {
    const int wanted = before_stage ? stage_no : stage_no - 1;
    Story     chosen;
    for (const Story& story : stories)
        if (story.stage_no == wanted && !story.has_read && story.after_stage_clear == !before_stage)
            chosen = story;
    return chosen;
}

Story StoryManager::GetStoryContent(int stage_no) const {
    Story chosen;
    for (const Story& story : stories)
        if (story.stage_no == stage_no) chosen = story;
    return chosen;
}

void StoryManager::UpdateStoryHasReadByPlayerPref() {
    for (Story& story : stories) story.has_read = fe::Prefs::GetInt(HasReadKey(story.stage_no)) == 1;
}

// Writes 0 to the preferences and leaves has_read in the list as it was until
// UpdateStoryHasReadByPlayerPref runs.
void StoryManager::Reset_story_has_read() {
    for (const Story& story : stories) fe::Prefs::SetInt(HasReadKey(story.stage_no), 0);
}

// The order matters: the reload copies the zeros just written into the list, so the stories can be
// chosen again at once.
void StoryManager::Btn_Reset_story_has_read() {
    Reset_story_has_read();
    UpdateStoryHasReadByPlayerPref();
}

// ---- the story table -----------------------------------------------------------------------------------

namespace {

// The order is fixed: ReadStoryTable checks the header against it and then takes the fields by
// index, 0 for the title up to 7 for the end event.
constexpr std::array<std::string_view, 8> kColumns = {"title",        "stage_no",       "after_stage_clear",
                                                      "friend_index", "speaker_sprite", "speaker_name",
                                                      "text",         "end_event"};
constexpr int                             kLastFriend = 8;

// Accepts a field only when the whole of it is a number that fits an int: "12" gives 12 and "-3"
// gives -3, while "12a", " 5" and an empty field give nothing.
std::optional<int> ReadInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

StoryTable Refused(int line, std::string_view why) {
    return {{}, fmt::format("line {}: {}", line, why)};
}

}  // namespace

StoryTable ReadStoryTable(std::string_view text) {
    const fe::CsvResult csv = fe::ReadCsv(text);
    if (!csv.ok()) return Refused(csv.error->line, csv.error->message);
    // The size test must come before std::equal, which walks as many fields as there are columns
    // and would run past a shorter header.
    if (csv.rows.empty() || csv.rows.front().fields.size() != kColumns.size() ||
        !std::equal(kColumns.begin(), kColumns.end(), csv.rows.front().fields.begin()))
        return Refused(1,
                       "the header must name the columns title,stage_no,after_stage_clear,friend_index,"
                       "speaker_sprite,speaker_name,text,end_event");

    StoryTable table;
    for (std::size_t r = 1; r < csv.rows.size(); ++r) {
        const fe::CsvRow& row = csv.rows[r];
        if (row.fields.size() == 1 && row.fields[0].empty()) continue;  // a blank line between stories
        if (row.fields.size() != kColumns.size())
            return Refused(row.line,
                           fmt::format("{} fields where {} are due", row.fields.size(), kColumns.size()));
        const std::optional<int> stage = ReadInt(row.fields[1]);
        const std::optional<int> after = ReadInt(row.fields[2]);
        const std::optional<int> friend_index = ReadInt(row.fields[3]);
        if (!stage) return Refused(row.line, "stage_no is no number");
        if (!after || (*after != 0 && *after != 1))
            return Refused(row.line, "after_stage_clear must be 0 or 1");
        if (!friend_index || *friend_index < 0 || *friend_index > kLastFriend)
            return Refused(row.line, "friend_index must be 0 to 8");

        const std::string& title = row.fields[0];
        const bool         afterClear = *after == 1;
        // Compares with the last story only, so rows titled A, A, B, A make three stories. A
        // skipped blank row does not split a story. The empty test comes first because back()
        // needs an element.
        if (table.stories.empty() || table.stories.back().title != title ||
            table.stories.back().stage_no != *stage || table.stories.back().after_stage_clear != afterClear)
            table.stories.push_back({title, *stage, false, afterClear, {}});
        Dialog line;
        line.csv_index = row.line;
        line.friend_index = *friend_index;
        if (!row.fields[4].empty()) line.speeker_spr = fe::Sprite::Named(row.fields[4]);
        line.speeker_name = row.fields[5];
        line.story_content = row.fields[6];
        line.end_event = row.fields[7];
        table.stories.back().story_contents.push_back(std::move(line));
    }
    return table;
}

}  // namespace game
