// The hint search on a full 9 x 9 board (bench/stages/moves_9x9_plain.txt, dealt by its first fill):
// reading the board, the move the hint shows, and every move listed. The worst case is a board
// without moves, where every pattern is tried at every cell; a dealt board usually stops early.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/HintSearch.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "scenes/GameScene.h"

namespace {

constexpr int kSide = 9;

enum class Deal { Dealt, NoMove };

// The stage's board after its first fill; with NoMove every piece is recoloured to colour
// (col + 2 x row) mod 4, which leaves no line and no move.
class HintBoard {
  public:
    HintBoard(const std::uint64_t seed, const Deal deal) : harness_(fe::Harness::Options{seed, {}}) {
        const std::string file = std::string(FERRUMO_BENCH_STAGES) + "/moves_9x9_plain.txt";
        ok_ = game::BuildGameScene(fe::SceneManager::GetActiveScene(), file);
        level_ = game::LevelManager::THIS().get();
        ok_ = ok_ && level_ && harness_.RunUntil([this] { return !level_->dragBlocked; }, 600);
        if (!ok_ || deal == Deal::Dealt) return;
        for (int row = 0; row < kSide; ++row)
            for (int col = 0; col < kSide; ++col)
                if (game::Square* square = level_->GetSquare(col, row, false); square && square->item)
                    square->item->COLOR = (col + 2 * row) % 4;
    }
    bool                      ok() const { return ok_; }
    const game::LevelManager& level() const { return *level_; }

  private:
    fe::Harness         harness_;
    game::LevelManager* level_ = nullptr;
    bool                ok_ = false;
};

void BM_Read(benchmark::State& state) {
    const HintBoard board(1, Deal::Dealt);
    if (!board.ok()) return state.SkipWithError("the stage did not open");
    game::HintSearch search;
    for (auto _ : state) {
        search.Read(board.level());
        benchmark::ClobberMemory();
    }
}

// One whole search as the hint script runs it: the board read, then the hint's move.
void BM_FirstMove(benchmark::State& state, const Deal deal) {
    const HintBoard board(7, deal);
    if (!board.ok()) return state.SkipWithError("the stage did not open");
    game::HintSearch search;
    search.Read(board.level());
    state.counters["moves"] = search.FirstMove() ? 1 : 0;
    for (auto _ : state) {
        search.Read(board.level());
        benchmark::DoNotOptimize(search.FirstMove());
    }
}

void BM_AnyMove(benchmark::State& state, const Deal deal) {
    const HintBoard board(7, deal);
    if (!board.ok()) return state.SkipWithError("the stage did not open");
    game::HintSearch search;
    for (auto _ : state) {
        search.Read(board.level());
        benchmark::DoNotOptimize(search.AnyMove());
    }
}

// What a bot asks: every move, best first, into a list it keeps.
void BM_FindMoves(benchmark::State& state, const Deal deal) {
    const HintBoard board(7, deal);
    if (!board.ok()) return state.SkipWithError("the stage did not open");
    game::HintSearch            search;
    std::vector<game::HintMove> moves;
    search.Read(board.level());
    search.FindMoves(moves);
    state.counters["moves"] = static_cast<double>(moves.size());
    for (auto _ : state) {
        search.Read(board.level());
        search.FindMoves(moves);
        benchmark::DoNotOptimize(moves.data());
    }
}

BENCHMARK(BM_Read)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstMove, 9x9_no_move, Deal::NoMove)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstMove, 9x9_dealt, Deal::Dealt)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnyMove, 9x9_no_move, Deal::NoMove)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindMoves, 9x9_no_move, Deal::NoMove)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindMoves, 9x9_dealt, Deal::Dealt)->Unit(benchmark::kMicrosecond);

}  // namespace
