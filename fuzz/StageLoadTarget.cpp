// fuzz_stage_load: a stage text all the way onto the board, as `ferrumo --stage-file` opens it: parse,
// board construction, the fly-in and first fill, then a few drags through the harness. Every move must
// give touch back within the settle bound; a board that never settles is a finding.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "HeadlessPlay.h"
#include "SwapChooser.h"
#include "board/LevelManager.h"
#include "board/StageText.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"

namespace {

// Virtual seconds a move (or the fly-in and first fill) may take before it counts as never settling:
// a sound move on the shipped stages takes a few seconds with shows played, and a two-colour cascade that
// runs to the falling cycle's pass limit with every show played takes over a minute (as the simulator
// allows).
constexpr double kSettleSeconds = 120;
constexpr int    kMoves = 4;

std::uint64_t Fnv1a(const std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// A drag the bot would not choose: any cell, any direction (off the board included).
sim::Swap AnySwap(const game::LevelManager& level, const std::uint64_t draw) {
    sim::Swap swap;
    swap.row = static_cast<int>(draw % static_cast<std::uint64_t>(level.maxRows));
    swap.col = static_cast<int>((draw / 16) % static_cast<std::uint64_t>(level.maxCols));
    swap.dir = static_cast<sim::SwapDir>((draw / 256) % 4);
    return swap;
}

std::string Where(const sim::Swap& swap, const int move) {
    return "move " + std::to_string(move) + " (" + sim::SwapText(swap) + ")";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    {
        // Refused texts never reach a board; the parser's own target covers them far faster.
        fe::RandomStream random(1);
        if (!game::ParseStageText(text, 0, random).ok()) return 0;
    }
    const std::uint64_t hash = Fnv1a(text);
    {
        sim::HeadlessPlay play({fuzz::WriteScratchFile("stage.txt", text).string(),
                                hash,
                                hash % 4 == 0 ? sim::Shows::Play : sim::Shows::Skip,
                                kSettleSeconds,
                                {}});
        fuzz::Expect(play.opened(), "a text the parser takes is refused by the stage controller");
        if (!play.WaitForPlay())
            fuzz::Finding("the board never came into play after its fly-in and first fill");

        for (int move = 0; move < kMoves && !play.StageOver(); ++move) {
            std::optional<sim::Swap> swap;
            if (move % 2 == 1) swap = sim::ChooseFirstLineSwap(play.level());
            if (!swap) swap = AnySwap(play.level(), hash >> (8 * move));
            const sim::MoveResult result = play.Play(*swap);
            if (!result.settled) fuzz::Finding(Where(*swap, move) + " never settled");
        }
    }
    // The platform stand-ins outlive the game: what one input left in them (the analytics events the
    // stage sent, the videos' listeners) goes with it, so that no input looks to libFuzzer as if it
    // leaked, which would make it play every input twice.
    fe::Platform::Reset();
    return 0;
}
