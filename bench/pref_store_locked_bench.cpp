// How long a save holds up a frame: a preference-store write on a free file, and one while
// another program holds the file's write lock (the write is kept and retried later, so it must
// return within a few milliseconds instead of waiting for the lock).
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "engine/log.h"
#include "engine/pref_store.h"

namespace {

std::string scratchFile(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / "tindlebox-bench";
  std::filesystem::create_directories(dir);
  const auto path = dir / name;
  std::filesystem::remove(path);
  return path.string();
}

void BM_WriteToAFreeFile(benchmark::State& state) {
  tb::Log log([](tb::LogLevel, std::string_view) {});
  tb::PrefStore store(scratchFile("free.sqlite"), log);
  int n = 0;
  for (auto _ : state) store.setString("UserProgress", "{\"coins\":" + std::to_string(++n) + "}");
}
BENCHMARK(BM_WriteToAFreeFile)->Unit(benchmark::kMillisecond);

void BM_WriteWhileAnotherProgramHoldsTheLock(benchmark::State& state) {
  tb::Log log([](tb::LogLevel, std::string_view) {});
  const std::string path = scratchFile("locked.sqlite");
  tb::PrefStore store(path, log);
  store.setInt("created", 1);
  sqlite3* other = nullptr;
  sqlite3_open(path.c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  int n = 0;
  for (auto _ : state) store.setString("UserProgress", "{\"coins\":" + std::to_string(++n) + "}");
  state.counters["kept"] = static_cast<double>(store.pendingWrites());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_WriteWhileAnotherProgramHoldsTheLock)->Unit(benchmark::kMillisecond);

}  // namespace
