// One frame of the whole screen, as headless play runs it, in every game: the walk over the
// scene, every update and sequence step, and the busy() question a settling script asks each
// frame. Headless play must run thousands of simulated seconds a wall second, so a frame must
// cost a few microseconds, however many inactive boards and panels the tree holds.
#include <array>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/application.h"
#include "engine/log.h"
#include "engine/pref_store.h"

namespace {

constexpr std::array<const char*, 7> kGames{"dad11",  "pathmove",  "hexagon", "falling",
                                            "blocks", "pairmerge", "rings"};

// A store where every game is bought and `id` is shown.
std::string StoreShowing(const std::string& id) {
  const auto path = std::filesystem::temp_directory_path() / ("tb-frame-walk-" + id + ".sqlite");
  std::filesystem::remove(path);
  nlohmann::json progress{{"currentGameId", id}, {"purchasedItems", kGames}};
  tb::Log quiet([](tb::LogLevel, std::string_view) {});
  tb::PrefStore(path.string(), quiet).setString("UserProgress", progress.dump());
  return path.string();
}

void BM_Frame(benchmark::State& state) {
  const std::string id = kGames[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(id);
  tb::AppOptions options;
  options.prefsPath = StoreShowing(id);
  options.seed = 3;
  options.headless = true;
  options.language = "English";
  tb::Application app(options);
  for (int i = 0; i < 120; ++i) app.frame();  // past the start and the first brick's drop
  for (auto _ : state) {
    app.frame();
    benchmark::DoNotOptimize(app.world().busy());
  }
  state.counters["simulated s per s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
  std::filesystem::remove(options.prefsPath);
}
BENCHMARK(BM_Frame)->DenseRange(0, kGames.size() - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
