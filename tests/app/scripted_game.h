// Playing a whole game by script, as the whole-game tests of every game do: one running game
// driven by the script runner that keeps every command as a script line and every dump, the
// stored value of a key read from the SQLite file itself, and the real binary run on a script.
#pragma once

#include <cstdio>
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
#include "headless_options.h"

namespace tb::test {

// The stored value under `key` in a preference store file, read with SQLite itself.
inline std::optional<std::string> StoredValue(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return std::nullopt;
  }
  std::optional<std::string> value;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

// One running game driven by the script runner, every command kept as a script line.
struct GameRun {
  GameRun(const std::string& prefs, std::uint64_t seed)
      : app(HeadlessOptions(seed, prefs)), shots(app), runner(app, shots, out) {}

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

  Application app;
  Screenshooter shots;
  std::ostringstream out;
  ScriptRunner runner;
  std::string script;              // every command run, one per line
  std::vector<std::string> dumps;  // every dump line, in order
  int moves = 0;
};

#ifdef TB_TINDLEBOX_BINARY

// Runs the binary on a script; its standard output, or nullopt when it did not exit with 0.
inline std::optional<std::string> RunBinary(const std::string& script, const std::string& prefs,
                                            const std::string& errors, std::uint64_t seed) {
  const std::string command = "'" TB_TINDLEBOX_BINARY "' --headless --seed " + std::to_string(seed) +
                              " --prefs '" + prefs + "' --script '" + script + "' 2>'" + errors + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (std::size_t n = 0; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

#endif

}  // namespace tb::test
