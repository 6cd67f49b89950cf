// Whole games played by script, for the tests that link the app: a running application driven by
// the script runner with every command kept as a script line and every dump kept as its output
// line, the real binary run on such a script, and a value read back from a store file with SQLite
// itself. Header-only, since only the app's tests link the app.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/wait.h>

#include "app/application.h"
#include "app/screenshooter.h"
#include "app/script_runner.h"
#include "support/stored_value.h"
#include "support/temp_dir.h"

namespace tb::test {

struct ScriptedGame {
  explicit ScriptedGame(const AppOptions& options) : app(options), shots(app), runner(app, shots, out) {}

  void Run(const std::string& line) {
    std::string error;
    EXPECT_TRUE(runner.execute(line, error)) << line << ": " << error;
    script += line + "\n";
  }
  nlohmann::json Dump() {
    out.str("");
    Run("dump");
    std::string line = out.str();
    if (!line.empty()) line.pop_back();
    dumps.push_back(line);
    return nlohmann::json::parse(line);
  }
  // Every dump line, in order, as the binary prints them.
  std::string Output() const {
    std::string text;
    for (const auto& d : dumps) text += d + "\n";
    return text;
  }

  Application app;
  Screenshooter shots;
  std::ostringstream out;
  ScriptRunner runner;
  std::string script;              // every command run, one per line
  std::vector<std::string> dumps;  // every dump line, in order
  int moves = 0;
};

// Runs `binary` headless on a script; its standard output, or nullopt when it did not exit with 0.
inline std::optional<std::string> RunBinary(const std::string& binary, std::uint64_t seed,
                                            const std::string& script, const std::string& prefs,
                                            const std::string& errors) {
  const std::string command = "'" + binary + "' --headless --seed " + std::to_string(seed) + " --prefs '" +
                              prefs + "' --script '" + script + "' 2>'" + errors + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (std::size_t n = 0; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

// The game `played` has played, replayed by `binary` from its script twice, each time on a fresh
// store that `prepare` sets up: both runs must print exactly what the game printed, and `check`
// then looks at each store.
inline void ExpectTheBinaryReplays(const std::string& binary, std::uint64_t seed, const ScriptedGame& played,
                                   const TempDir& dir,
                                   const std::function<void(const std::string& prefs)>& prepare,
                                   const std::function<void(const std::string& prefs)>& check) {
  const std::string script = dir.file("replay.txt");
  std::ofstream(script) << played.script;
  std::optional<std::string> outputs[2];
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    const std::string prefs = dir.file("replay" + std::to_string(run) + ".sqlite");
    if (prepare) prepare(prefs);
    outputs[run] =
        RunBinary(binary, seed, script, prefs, dir.file("replay-stderr" + std::to_string(run) + ".txt"));
    ASSERT_TRUE(outputs[run]) << "tindlebox failed; see its standard error";
    if (check) check(prefs);
  }
  EXPECT_EQ(*outputs[0], *outputs[1]) << "the same seed gives the same game";
  EXPECT_EQ(*outputs[0], played.Output()) << "and the same game as in process";
}

}  // namespace tb::test
