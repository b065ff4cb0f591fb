// The developer switches: which optional log lines are written, hotkeys, tuning values, time-scale
// factors and the store reset buttons. Everything starts off; a normal run never turns anything on.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "companions/FriendInfo.h"
#include "engine/input/Input.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

// What a hotkey asks of the stage controller, which acts on it.
enum class DebugHotkey {
    Win = 0,                     // state PreWinAnimations
    Lose = 1,                    // the limit becomes 1
    Nervous = 2,                 // the limit becomes 6
    MoveAnyway = 3,              // the hand tool is switched on
    HintEvent = 4,               // fall-direction hints every 0.1 s
    AdaptiveScreem = 5,          // the screen is fitted to the board again
    FriendSkillProgress = 6,     // the skill charge is set three short of full
    NoMatches = 7,               // the board is re-dealt as if it had no move
    NotShowPuzzleAnimation = 8,  // the skip-all-animations flag is toggled
};
inline constexpr int kDebugHotkeyCount = 9;

// One set per run: the game session owns it (GameSession::debugSettings) and the scene hub and the
// stage controller hold the same object; code reads it through Current(). A value made elsewhere (a
// test's, a tool's) is a separate set. Each log switch only decides whether its topic's optional
// lines are written; error lines are always written. No line a switch allows may hold a password, a
// uuid or a receipt: the login topic names steps and answers, never secrets.
struct DebugSettings {
    // The running App's set (GameSession::debugSettings).
    static DebugSettings& Current();

    // ---- free tuning values ------------------------------------------------------------------------
    float para_float_delay_start = 0;
    float para_float_1 = 0;
    float para_float_2 = 0;

    // ---- log switches ------------------------------------------------------------------------------
    bool combine = false;                        // the match-shape search
    bool destroy = false;                        // piece clearing
    bool immediately_DestroyItem = false;        // piece destruction
    bool immediately_DestroyBlock = false;       // a square's block destruction and the neighbours it hits
    bool immediately_DestroyMatchItem = false;   // destruction by a match
    bool immediately_DestroyMatchBlock = false;  // block destruction by a match
    bool fall = false;                           // falling: pieces, squares, the falling cycle
    bool friend_ = false;                        // companions ("friend" in the game's own words)
    bool friend_ani = false;                     // the companion's running figure
    bool friend_skill = false;                   // companion skills
    bool piggy_dex = false;                      // the companion book
    bool menu_play = false;                      // the pre-stage panel
    bool pre_failed = false;                     // the out-of-moves offer
    bool story = false;                          // the story player
    bool tutorial = false;                       // the tutorial
    bool map_icon = false;                       // the map avatar icon
    bool map_ctrl = false;                       // the world-map camera
    bool boost_item = false;                     // the choice of pre-stage boosts
    bool login_verification = false;             // the login and server checks
    bool target_count = false;                   // goal counting
    bool stage_create = false;                   // stage building
    bool adaptiveUI = false;                     // the screen fitting
    bool life_timer = false;                     // the lives timer
    bool AI = false;                             // the hint search
    bool show_log_immediately = false;           // print each board record as it is kept
    bool write_in_file = false;                  // writing logs to a file
    bool levels_map = false;                     // the stage map

    // ---- time-scale factors ------------------------------------------------------------------------
    float TimeScaleUI = 1;
    float TimeScaleItems = 1;
    float TimeScaleAnimation = 1;
    float TimeScale3DGround = 1;

    // The store the reset buttons write through (instances hold nothing of their own).
    DataStorageManager _DataStorageManager;

    // ---- hotkeys -----------------------------------------------------------------------------------
    // Off at start, unlike the switch asset of old: a key does nothing until a developer turns this on.
    bool    enableHotkeys = false;
    fe::Key Win = "F1";
    fe::Key Lose = "F2";
    fe::Key Nervous = "F3";
    fe::Key MoveAnyway = "F4";
    fe::Key HintEvent = "F5";
    fe::Key AdaptiveScreem = "F6";
    fe::Key FriendSkillProgress = "F7";
    fe::Key NoMatches = "F8";
    fe::Key NotShowPuzzleAnimation = "F9";

    // ---- store reset buttons -------------------------------------------------------------------------
    // The buttons rewrite the player's stages and companions: they act only while this is on.
    bool enableStoreButtons = false;
    int  stage_no = 1;  // the last stage Btn_StageProgress marks cleared

    // A log switch by its name, for tables of all of them.
    struct LogSwitch {
        std::string_view name;
        bool DebugSettings::*field;
    };
    static const std::array<LogSwitch, 27>& LogSwitches();

    // What the title scene does as it starts: every log switch, the hotkeys and the store buttons off.
    // The tuning values, the time-scale factors and stage_no keep their values.
    void TurnOffSwitches();
    bool AnyLogSwitchOn() const;

    // The hotkey whose key went down this frame, while the hotkeys are on; none otherwise.
    std::optional<DebugHotkey> HotkeyDown() const;
    const fe::Key&             KeyOf(DebugHotkey hotkey) const;

    // Clears the stars and score of every stage, puts the eight companions back to their starting
    // records, then marks stages 1 to stage_no cleared with 3 stars and a score of 99999. False, with a
    // log line and nothing changed, while the store buttons are off.
    bool Btn_StageProgress();
    // Records the area events after stages 90, 140 and 160; same guard.
    bool Btn_InitAllAreaClear();

    // The starting record of companion index (1 to 8), its current skill copied from the stored skill
    // table at level 1; another index gives a record with only that copy.
    FriendInfo GetInitFriendInfo(int index);
};

}  // namespace game
