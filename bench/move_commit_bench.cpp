// What storing a move costs the frame it settles in: the game's record and the player's progress
// in one transaction, a save of what is already stored (skipped), and the checkpoint that copies
// the journal back into the file once the game rests.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/pref_store.h"

namespace {

std::string scratchFile(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / "tindlebox-bench";
  std::filesystem::create_directories(dir);
  const auto path = dir / name;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  return path.string();
}

// A 7 x 7 board's record as a game stores it, its score `n`.
std::string record(int n) {
  std::string field;
  for (int i = 0; i < 49; ++i) field += (i ? "," : "") + std::to_string((i * 7 + n) % 9);
  return "{\"score\":" + std::to_string(n) + ",\"topScore\":" + std::to_string(n) + ",\"field\":[" + field +
         "],\"isGameOver\":false,\"themeId\":\"pathmove_classic\",\"nextBricks\":[1,2,4]}";
}

std::string progress(int coins) {
  return "{\"coins\":" + std::to_string(coins) +
         ",\"purchasedItems\":[\"pathmove\"],\"purchaseInProgress\":[],\"currentGameId\":\"pathmove\"}";
}

void BM_AMoveIsOneCommitOfItsRecordAndTheProgress(benchmark::State& state) {
  tb::Log log([](tb::LogLevel, std::string_view) {});
  tb::PrefStore store(scratchFile("move.sqlite"), log);
  int n = 0;
  for (auto _ : state) {
    tb::PrefStore::Batch move(store);
    store.setString("pathmove", record(++n));
    store.setString("UserProgress", progress(n / 10));
  }
  state.counters["journal pages"] = store.journalPages();
}
BENCHMARK(BM_AMoveIsOneCommitOfItsRecordAndTheProgress)->Unit(benchmark::kMicrosecond);

void BM_ASaveOfWhatIsStored(benchmark::State& state) {
  tb::Log log([](tb::LogLevel, std::string_view) {});
  tb::PrefStore store(scratchFile("same.sqlite"), log);
  store.setString("pathmove", record(1));
  for (auto _ : state) store.setString("pathmove", record(1));
}
BENCHMARK(BM_ASaveOfWhatIsStored)->Unit(benchmark::kMicrosecond);

// The checkpoint after a hundred moves, which the game runs at rest instead of inside a commit.
void BM_CheckpointAfterAHundredMoves(benchmark::State& state) {
  tb::Log log([](tb::LogLevel, std::string_view) {});
  tb::PrefStore store(scratchFile("checkpoint.sqlite"), log);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 100; ++i) store.setString("pathmove", record(++n));
    state.ResumeTiming();
    store.checkpoint();
  }
}
BENCHMARK(BM_CheckpointAfterAHundredMoves)->Unit(benchmark::kMillisecond);

}  // namespace
