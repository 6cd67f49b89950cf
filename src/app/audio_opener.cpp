/*
 * Hands the backend and its log lines from the opening thread to the caller through one future,
 * which is polled and then emptied once.
 */
#include "app/audio_opener.h"

#include <chrono>

#include "engine/audio.h"
#include "engine/context.h"

namespace tb {

AudioOpener::AudioOpener(OpenFn open)
    : opening_(std::async(std::launch::async, [open = std::move(open)] {
        // Declared before the log, whose sink writes into it by reference.
        Result result;
        // The context's log belongs to the main thread; lines are kept and written there.
        Log log([&result](LogLevel level, std::string_view line) { result.lines.emplace_back(level, line); });
        result.backend = open(log);
        return result;
      })) {}

AudioOpener::~AudioOpener() {
  if (opening_.valid()) opening_.wait();
}

bool AudioOpener::installWhenReady(Context& context) {
  if (installed_) return true;
  if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  // get() leaves the future invalid, so installed_ has to turn later calls away before they reach
  // wait_for.
  Result result = opening_.get();
  for (const auto& [level, line] : result.lines) context.log().write(level, line);
  if (result.backend) context.audio().setBackend(std::move(result.backend));
  installed_ = true;
  return true;
}

}  // namespace tb
