// A whole rings game played by a seeded script from a new board to game over: in process through
// the script runner, then by the real `tindlebox` binary running the same script twice. Each move
// drags the piece onto the first cell it fits, through `place-ring`; the end is checked in the
// SQLite file itself, and the same seed must give the same game every time.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "headless_options.h"
#include "support/scripted_game.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

constexpr std::uint64_t kSeed = 13;
constexpr int kMoveLimit = 3000;

AppOptions Options(const std::string& prefs) { return test::HeadlessOptions(kSeed, prefs); }

// A new player's store whose current game is the rings game.
void StartOnRings(const std::string& prefs) {
  Log log([](LogLevel, std::string_view) {});
  PrefStore store(prefs, log);
  // The rings game is sold for coins: this player has bought it.
  store.setString("UserProgress", R"({"purchasedItems":["rings"],"currentGameId":"rings"})");
}

struct RingsRun : test::ScriptedGame {
  explicit RingsRun(const std::string& prefs) : ScriptedGame((StartOnRings(prefs), Options(prefs))) {}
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
  const auto text = test::StoredValue(prefs, "rings");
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
  const auto progress = test::StoredValue(prefs, "UserProgress");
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

TEST(RingsWholeGame, PlaceRingSaysWhatIsWrong) {
  test::TempDir dir;
  RingsRun game(dir.file("prefs.sqlite"));
  game.Run("settle");
  const std::pair<const char*, const char*> cases[] = {
      {"place-ring 3 0", "cell (3, 0) is outside the 3 x 3 board"},
      {"place-ring 0 -1", "outside"},
      {"place-ring a 1", "two whole numbers"},
      {"place-ring 1 1x", "two whole numbers"},
  };
  for (const auto& [line, message] : cases) {
    std::string error;
    EXPECT_FALSE(game.runner.execute(line, error)) << line;
    EXPECT_NE(error.find(message), std::string::npos) << line << ": " << error;
  }
  EXPECT_EQ(game.Dump()["rings"], nlohmann::json(std::vector<std::vector<int>>(9, {-1, -1, -1})));
}

#ifdef TB_TINDLEBOX_BINARY

TEST(RingsWholeGame, TheBinaryPlaysTheSameGameTheSameWayTwice) {
  test::TempDir dir;
  RingsRun played(dir.file("in-process.sqlite"));
  const auto last = PlayToGameOver(played);
  ASSERT_TRUE(last["gameOver"]);
  test::ExpectTheBinaryReplays(TB_TINDLEBOX_BINARY, kSeed, played, dir, StartOnRings,
                               [&](const std::string& prefs) { ExpectStoredGameOver(prefs, last); });
}

#endif

}  // namespace
}  // namespace tb
