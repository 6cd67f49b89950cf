// What a game's undo history costs where the player waits for it: opening it (a board does at
// every start, undo and redo) and taking a step back, each with the full 500 steps stored.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "core/move_history.h"
#include "engine/context.h"
#include "persistence/user_progress.h"

namespace {

tb::ContextOptions options(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / "tindlebox-bench";
  std::filesystem::create_directories(dir);
  const auto path = dir / name;
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(path.string() + suffix);
  tb::ContextOptions o;
  o.prefsPath = path.string();
  o.logSink = [](tb::LogLevel, std::string_view) {};
  return o;
}

// A 7 x 7 board's record as a game stores it, its score `n`.
tb::MoveStep step(int n) {
  std::string field;
  for (int i = 0; i < 49; ++i) field += (i ? "," : "") + std::to_string((i * 7 + n) % 9);
  tb::GameStats stats;
  stats.gamesPlayed = 3;
  stats.lastScores = {120, 340};
  stats.gamesFinished = 2;
  return {"{\"score\":" + std::to_string(n) + ",\"topScore\":900,\"field\":[" + field +
              "],\"isGameOver\":false,\"themeId\":\"pathmove_classic\",\"nextBricks\":[1,2,4]}",
          static_cast<std::uint64_t>(n) * 977, n % 5 == 0 ? 1 : 0, stats};
}

void fill(tb::Context& ctx) {
  tb::MoveHistory history(ctx.prefs(), tb::UserProgress::Current(ctx), "pathmove");
  for (int n = 0; n < tb::MoveHistory::kMostSteps; ++n) history.Push(step(n));
}

void BM_OpeningAFullHistory(benchmark::State& state) {
  tb::Context ctx(options("history-open.sqlite"));
  fill(ctx);
  for (auto _ : state) {
    tb::MoveHistory history(ctx.prefs(), tb::UserProgress::Current(ctx), "pathmove");
    benchmark::DoNotOptimize(history.UndoCount());
  }
}
BENCHMARK(BM_OpeningAFullHistory)->Unit(benchmark::kMicrosecond);

// One undo as the board takes it: the history opened, one step back, then forward again so every
// round starts from the same place.
void BM_AStepBackAndForwardInAFullHistory(benchmark::State& state) {
  tb::Context ctx(options("history-step.sqlite"));
  fill(ctx);
  for (auto _ : state) {
    tb::MoveHistory history(ctx.prefs(), tb::UserProgress::Current(ctx), "pathmove");
    benchmark::DoNotOptimize(history.Undo());
    benchmark::DoNotOptimize(history.Redo());
  }
}
BENCHMARK(BM_AStepBackAndForwardInAFullHistory)->Unit(benchmark::kMicrosecond);

}  // namespace
