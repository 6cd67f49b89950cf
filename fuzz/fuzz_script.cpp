// The headless script runner on a real screen: any text as a script, line by line. Whatever the
// lines, the game never crashes. Two kinds of line are left out because they are about time and
// files, not input handling: screenshots (which would write files named by the input) and
// requests for more than a few seconds of frames (which only make a run slow).
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "app/application.h"
#include "app/screenshooter.h"
#include "app/script_runner.h"

namespace {

constexpr std::size_t kMaxLines = 40;
constexpr double kMaxSeconds = 3;

// A line the fuzzer may run: no screenshot, at most a few seconds of time.
bool allowed(const std::string& line) {
  std::istringstream in(line);
  std::string command, argument;
  in >> command >> argument;
  if (command == "screenshot") return false;
  if (command == "frames" || command == "wait") {
    const double limit = command == "frames" ? kMaxSeconds * 60 : kMaxSeconds;
    try {
      if (std::stod(argument) > limit) return false;
    } catch (...) {
      // Not a number: the runner says so; that is what is being tested.
    }
  }
  return true;
}

}  // namespace

// The game logs to standard error (its start-up line, every mistake in a script); thousands of
// runs a second would bury the fuzzer's own report, which the sanitizers write directly.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::cerr.rdbuf(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string script;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line) && lines < kMaxLines; ++lines) {
    if (!allowed(line)) return -1;  // not worth adding to the corpus
    script += line + "\n";
  }
  tb::AppOptions options;
  options.prefsPath = ":memory:";
  options.seed = 1;
  options.headless = true;
  tb::Application app(options);
  tb::Screenshooter shots(app);
  std::ostringstream out;
  tb::ScriptRunner runner(app, shots, out);
  std::istringstream lines_in(script);
  std::string error;
  runner.run(lines_in, error);
  return 0;
}
