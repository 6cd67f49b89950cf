// A whole seeded game of falling bricks played by the real `tindlebox` binary from a new board to
// game over, steered the ways a player steers: arrow keys, taps on the column strips, a swipe and
// a tap on the pad beside the board. The end is checked in the SQLite file itself, and the same
// seed must play the same game twice.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/wait.h>

#include "support/stored_value.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

constexpr int kSeed = 7;
constexpr int kMoves = 150;

// The game binary sits at the top of the build folder, above this test's own executable.
std::optional<std::filesystem::path> FindBinary() {
  std::error_code ec;
  auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  for (; !ec && !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    const auto candidate = dir / "tindlebox";
    if (std::filesystem::is_regular_file(candidate)) return candidate;
  }
  return std::nullopt;
}

bool Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A store in which falling bricks is the current game (the board shown at start).
void SeedStore(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_TRUE(Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"));
  EXPECT_TRUE(Exec(db, R"(INSERT INTO prefs VALUES ('UserProgress', '{"currentGameId": "falling"}'))"));
  sqlite3_close(db);
}

using test::StoredValue;

// Every move steers one way or another and drops; after each, the board rests and is dumped. The
// pad lies left of the board (the game area starts at x = 20, the board's panel near x = 120).
std::string Script() {
  std::string s = "settle\ndump\n";
  for (int i = 0; i < kMoves; ++i) {
    switch (i % 5) {
      case 0:
        s += "key left\nkey down\n";
        break;
      case 1:
        s += "tap-cell " + std::to_string(i * 3 % 5) + " 0\n";
        break;
      case 2:
        s += "key right\nkey right\nkey down\n";
        break;
      case 3:
        s += "down 30 600\ndrag 115 600\nup 115 600\ntap 60 600\n";
        break;
      default:
        s += "tap-cell 2 0\n";
        break;
    }
    s += "settle\ndump\n";
  }
  return s;
}

std::optional<std::string> RunBinary(const std::filesystem::path& binary, const std::string& script,
                                     const std::string& prefs, const std::string& errors) {
  const std::string command = "'" + binary.string() + "' --headless --seed " + std::to_string(kSeed) +
                              " --prefs '" + prefs + "' --script '" + script + "' 2>'" + errors + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  std::array<char, 4096> buffer{};
  for (std::size_t n = 0; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    output.append(buffer.data(), n);
  const int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

std::vector<nlohmann::json> Dumps(const std::string& output) {
  std::vector<nlohmann::json> out;
  std::size_t start = 0;
  for (std::size_t end = 0; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    out.push_back(nlohmann::json::parse(output.substr(start, end - start)));
  }
  return out;
}

TEST(FallingWholeGameTest, TheBinaryPlaysASeededGameToGameOverTheSameWayTwice) {
  const auto binary = FindBinary();
  ASSERT_TRUE(binary) << "no tindlebox binary above " << std::filesystem::read_symlink("/proc/self/exe");
  test::TempDir dir;
  const std::string script = dir.file("game.txt");
  std::ofstream(script) << Script();

  std::optional<std::string> outputs[2];
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    const std::string prefs = dir.file("run" + std::to_string(run) + ".sqlite");
    SeedStore(prefs);
    outputs[run] = RunBinary(*binary, script, prefs, dir.file("stderr" + std::to_string(run) + ".txt"));
    ASSERT_TRUE(outputs[run]) << "tindlebox failed; see its standard error";
    const auto dumps = Dumps(*outputs[run]);
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kMoves + 1));

    const auto& first = dumps.front();
    EXPECT_EQ(first["game"], "falling");
    EXPECT_EQ(first["score"], 0);
    EXPECT_FALSE(first["gameOver"]);
    EXPECT_EQ(first["currentBrick"], (nlohmann::json{2, 6}));
    std::vector<int> bottom;
    for (std::size_t x = 0; x < 5; ++x) bottom.push_back(first["board"][x * 7]);
    std::sort(bottom.begin(), bottom.end());
    EXPECT_EQ(bottom, (std::vector<int>{2, 4, 8, 16, 32}));

    std::size_t over = 0;
    while (over < dumps.size() && !dumps[over]["gameOver"]) ++over;
    ASSERT_LT(over, dumps.size()) << "no game over after " << kMoves << " moves";
    const auto& last = dumps.back();
    EXPECT_GT(last["score"], 0);
    EXPECT_TRUE(last["busy"]);
    EXPECT_FALSE(last["falling"]);
    EXPECT_NE(last["board"][static_cast<std::size_t>(2 * 7 + 6)], 0) << "the spawn cell is occupied";
    for (std::size_t i = over; i < dumps.size(); ++i) {
      EXPECT_EQ(dumps[i]["board"], dumps[over]["board"]) << "nothing moves after the end (dump " << i << ")";
    }
    for (std::size_t i = 1; i < over; ++i) {
      EXPECT_FALSE(dumps[i]["busy"]) << "every move rests with the next brick falling (dump " << i << ")";
      EXPECT_GE(dumps[i]["score"], dumps[i - 1]["score"]);
    }

    const auto stored = StoredValue(prefs, "falling");
    ASSERT_TRUE(stored) << "the game is stored under its id";
    const auto state = nlohmann::json::parse(*stored);
    EXPECT_EQ(state["isGameOver"], true);
    EXPECT_EQ(state["score"], last["score"]);
    EXPECT_EQ(state["topScore"], last["topScore"]);
    EXPECT_EQ(state["field"], last["board"]);
    EXPECT_EQ(state["nextBrick"], last["nextBrick"]);
    const auto progress = StoredValue(prefs, "UserProgress");
    ASSERT_TRUE(progress);
    EXPECT_EQ(nlohmann::json::parse(*progress)["coins"], last["coins"]);
    EXPECT_EQ(nlohmann::json::parse(*progress)["currentGameId"], "falling");
  }
  EXPECT_EQ(*outputs[0], *outputs[1]) << "the same seed plays the same game";
}

}  // namespace
}  // namespace tb
