// The game played headless, move by move, as a player would: the game scene opened on a stage
// file (as `ferrumo --stage-file` opens it), each swap a drag injected through the harness, and
// each move timed until the falling cycle gives touch back. Shared by ferrumo-sim and the move
// benchmark.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Swap.h"
#include "engine/headless/Harness.h"
#include "powerups/BoostType.h"

namespace game {
class LevelManager;
}

namespace sim {

enum class Shows { Skip, Play };

// The one place the shows setting reaches the game: today the stage controller's switch, later
// the debug settings' skip_all_puzzle_animation.
void        ApplyShows(game::LevelManager& level, Shows shows);
const char* ShowsName(Shows shows);

// The stage score, wherever the game keeps it.
int StageScore();

// CPU seconds this process has used so far.
double CpuSeconds();

struct MoveResult {
    Swap swap;
    bool kept = false;     // the game took the swap (it cost a move)
    bool settled = false;  // touch came back within the bound
    int  score = 0;        // the stage score once the move settled
    long frames = 0;       // from the press until touch came back
};

class HeadlessPlay {
  public:
    struct Options {
        std::string   stageFile;
        std::uint64_t seed = 1;
        Shows         shows = Shows::Play;
        // A move whose falling cycle has not given touch back after this much virtual time stalls.
        double settleSeconds = 120;
        // Called after the drag of every move is released, for tests that need to hold the cycle.
        std::function<void(game::LevelManager&)> afterRelease;
        // The companion the stage is played with (1 to 8); 0 plays without one.
        int friendId = 0;
    };

    explicit HeadlessPlay(Options options);
    ~HeadlessPlay();
    HeadlessPlay(const HeadlessPlay&) = delete;
    HeadlessPlay& operator=(const HeadlessPlay&) = delete;

    // The stage text was taken; its board is built as the stage is prepared, on the first frame.
    bool                opened() const;
    game::LevelManager& level() const;

    // Until the board is in play, at most the settle bound; false when it never got there.
    bool WaitForPlay();
    // One drag and the wait for touch to come back.
    MoveResult Play(const Swap& swap);
    // One more of the tool granted, then used on the cell (row, col) as a player would: a tap on its
    // icon, a touch on the cell, the Use button; and the wait for touch to come back. False when the
    // stage has no icon of that tool or touch never came back.
    bool UseTool(game::BoostType kind, int row, int col);
    // Nothing left to play: the game left its playing state, or a moves stage has no move left.
    bool StageOver() const;
    // Runs the pre-win sequence (bonus stripes, specials set off, banner) to the win, at most the
    // settle bound; false when it never got there.
    bool FinishStage();

    long   frames() const { return frames_; }
    double virtualSeconds() const;
    // Wall seconds of every frame stepped, when the caller wants them (for the benchmark).
    void SetFrameTimes(std::vector<float>* sink) { frameTimes_ = sink; }

  private:
    void        Step();
    fe::Vector2 ScreenOf(int col, int row) const;
    bool        TouchBack() const;

    Options             options_;
    fe::Harness         harness_;
    double              startTime_ = 0;
    long                frames_ = 0;
    std::vector<float>* frameTimes_ = nullptr;
};

}  // namespace sim
