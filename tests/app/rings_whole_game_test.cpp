// A whole rings game played by a seeded script from a new board to game over: in process through
// the script runner, then by the real `tindlebox` binary running the same script twice. Each move
// drags the piece onto the first cell it fits, through `place-ring`; the end is checked in the
// SQLite file itself, and the same seed must give the same game every time.
#include <cstdio>
#include <fstream>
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
#include "engine/log.h"
#include "engine/pref_store.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

constexpr std::uint64_t kSeed = 13;
constexpr int kMoveLimit = 3000;

AppOptions Options(const std::string& prefs) {
  AppOptions o;
  o.prefsPath = prefs;
  o.seed = kSeed;
  o.headless = true;
  return o;
}

// A new player's store whose current game is the rings game.
void StartOnRings(const std::string& prefs) {
  Log log([](LogLevel, std::string_view) {});
  PrefStore store(prefs, log);
  store.setString("UserProgress", R"({"currentGameId":"rings"})");
}

std::optional<std::string> StoredValue(const std::string& path, const std::string& key) {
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

struct RingsRun {
  explicit RingsRun(const std::string& prefs)
      : app((StartOnRings(prefs), Options(prefs))), shots(app), runner(app, shots, out) {}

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
  std::string script;
  std::vector<std::string> dumps;
  int moves = 0;
};

// The first cell, in board order, whose slots are free for every ring of the piece.
std::optional<int> FirstFit(const nlohmann::json& dump) {
  const auto piece = dump["nextRing"].get<std::vector<int>>();
  if (piece.size() != 3) return std::nullopt;
  const auto cells = dump["rings"].get<std::vector<std::vector<int>>>();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    bool fits = true;
    for (std::size_t s = 0; s < 3; ++s) fits = fits && (piece[s] == -1 || cells[i][s] == -1);
    if (fits) return static_cast<int>(i);
  }
  return std::nullopt;
}

nlohmann::json PlayToGameOver(RingsRun& game) {
  game.Run("settle");
  for (; game.moves < kMoveLimit; ++game.moves) {
    auto dump = game.Dump();
    if (dump["gameOver"]) return dump;
    const auto cell = FirstFit(dump);
    if (!cell) {
      ADD_FAILURE() << "the piece fits nowhere, but the game is not over: " << game.dumps.back();
      return dump;
    }
    const int rows = dump["rows"];
    game.Run("place-ring " + std::to_string(*cell / rows) + " " + std::to_string(*cell % rows));
    game.Run("settle");
  }
  ADD_FAILURE() << "no game over after " << kMoveLimit << " moves";
  return game.Dump();
}

void ExpectStoredGameOver(const std::string& prefs, const nlohmann::json& last) {
  const auto text = StoredValue(prefs, "rings");
  ASSERT_TRUE(text) << "the game is stored under its id";
  const auto stored = nlohmann::json::parse(*text);
  EXPECT_EQ(stored["isGameOver"], true);
  EXPECT_EQ(stored["score"], last["score"]);
  EXPECT_EQ(stored["topScore"], last["topScore"]);
  EXPECT_EQ(stored["colors"], last["colors"]);
  ASSERT_EQ(stored["rings"].size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(stored["rings"][i]["State"], last["rings"][i]);
    for (int v : stored["rings"][i]["State"]) EXPECT_GE(v, 0) << "every slot was stored full";
  }
  const auto progress = StoredValue(prefs, "UserProgress");
  ASSERT_TRUE(progress);
  EXPECT_EQ(nlohmann::json::parse(*progress)["coins"], last["coins"]);
  EXPECT_EQ(nlohmann::json::parse(*progress)["currentGameId"], "rings");
}

TEST(RingsWholeGame, ASeededScriptPlaysFromANewBoardToGameOver) {
  test::TempDir dir;
  const std::string prefs = dir.file("prefs.sqlite");
  RingsRun game(prefs);
  const auto last = PlayToGameOver(game);
  const auto first = nlohmann::json::parse(game.dumps.front());
  EXPECT_EQ(first["game"], "rings");
  EXPECT_EQ(first["score"], 0);
  EXPECT_EQ(first["colors"], 3);
  for (const auto& cell : first["rings"]) EXPECT_EQ(cell, nlohmann::json({-1, -1, -1})) << "a new board";
  ASSERT_TRUE(last["gameOver"]);
  EXPECT_TRUE(last["busy"]) << "an ended game ignores the piece";
  EXPECT_GT(last["score"], 0);
  ExpectStoredGameOver(prefs, last);
}

#ifdef TB_TINDLEBOX_BINARY

std::optional<std::string> RunBinary(const std::string& script, const std::string& prefs,
                                     const std::string& errors) {
  const std::string command = "'" TB_TINDLEBOX_BINARY "' --headless --seed " + std::to_string(kSeed) +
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

TEST(RingsWholeGame, TheBinaryPlaysTheSameGameTheSameWayTwice) {
  test::TempDir dir;
  RingsRun played(dir.file("in-process.sqlite"));
  const auto last = PlayToGameOver(played);
  ASSERT_TRUE(last["gameOver"]);
  const std::string script = dir.file("rings.txt");
  std::ofstream(script) << played.script;
  std::string expected;
  for (const auto& d : played.dumps) expected += d + "\n";

  std::optional<std::string> outputs[2];
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    const std::string prefs = dir.file("run" + std::to_string(run) + ".sqlite");
    StartOnRings(prefs);
    outputs[run] = RunBinary(script, prefs, dir.file("stderr" + std::to_string(run) + ".txt"));
    ASSERT_TRUE(outputs[run]) << "tindlebox failed; see its standard error";
    ExpectStoredGameOver(prefs, last);
  }
  EXPECT_EQ(*outputs[0], *outputs[1]) << "the same seed gives the same game";
  EXPECT_EQ(*outputs[0], expected) << "and the same game as in process";
}

#endif

}  // namespace
}  // namespace tb
