// A screenshot of the whole 720 x 1280 screen: drawing it with the software renderer and
// encoding the PNG, the two halves of every `screenshot` a script or a test takes.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/application.h"
#include "app/screenshooter.h"

namespace {

void BM_Screenshot(benchmark::State& state) {
  tb::AppOptions options;
  options.prefsPath = ":memory:";
  options.seed = 3;
  options.headless = true;
  options.language = "English";
  tb::Application app(options);
  app.frame();
  tb::Screenshooter shooter(app);
  const auto path = (std::filesystem::temp_directory_path() / "tb-screenshot-bench.png").string();
  std::string error;
  for (auto _ : state) {
    if (!shooter.save(path, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::error_code ec;
  state.counters["PNG bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
  std::filesystem::remove(path, ec);
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

}  // namespace
