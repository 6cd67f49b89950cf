// Whole games stepped back and forth through their undo history: every move taken back shows
// the board it was made on, every move brought back the board it made; the same move made again
// after an undo draws the same luck; a coin is taken back with its move, a purchase never; an
// ended game and a new game are undone like any move; and the history outlives a relaunch.
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include "support/stored_value.h"
#include "support/test_assets.h"
#include "support/whole_game.h"

namespace tb::test {
namespace {

// What a moment of the game shows, less what undo keeps as it is (the best score) and what
// says how the moment was reached (frames, the history's counts) or where things stand on screen.
nlohmann::json Moment(nlohmann::json dump) {
  for (const char* key : {"frame", "texts", "layout", "undo", "redo", "topScore", "busy", "timeScale"})
    dump.erase(key);
  // The figures go back with the step too, but for the time played and the best score.
  if (dump.contains("stats")) {
    dump["stats"].erase("secondsPlayed");
    dump["stats"].erase("bestScore");
  }
  return dump;
}

// How the undo and redo controls show, as "undo redo" ("lit dimmed", say), in the next frame:
// a step a move pushes at its end is shown from the frame after it.
std::string Controls(ScriptedGame& played) {
  played.Run("frames 1");
  return played.ControlShown("undo") + " " + played.ControlShown("redo");
}

nlohmann::json Step(ScriptedGame& played, const char* command) {
  played.Run(command);
  played.Run("settle");
  return played.Dump();
}

// Enough for any theme in the shop.
constexpr std::int32_t kPurse = 200;

// The shipped assets, with the preset of game `id` dropping a coin at every chance it gives (a
// merge, a placed figure, a cleared line), so a test need not hope for one.
std::unique_ptr<TestAssets> AssetsWithACoinAtEveryChance(const std::string& id) {
  const std::string games = std::string(TB_ASSETS_DIR) + "/Games/";
  const auto catalog = nlohmann::json::parse(std::ifstream(games + "Catalog.json"))["games"];
  auto assets = std::make_unique<TestAssets>(catalog.get<std::vector<std::string>>());
  auto preset = nlohmann::json::parse(std::ifstream(games + id + ".json"));
  preset["board"]["coinProbability"] = 1.0;
  assets->AddPreset(id, preset.dump());
  return assets;
}

// Buys the first theme of the shown game that is not the player's yet, through the shop, and
// plays it. The theme's name.
std::string BuyATheme(ScriptedGame& played, const nlohmann::json& dump) {
  const auto& themes = dump["themes"];
  const auto locked =
      std::find_if(themes.begin(), themes.end(), [](const auto& t) { return !t["available"]; });
  if (locked == themes.end()) {
    ADD_FAILURE() << "every theme of " << dump["game"] << " is the player's already";
    return {};
  }
  played.Run("press themes");
  played.Run("press theme-" + std::to_string(locked - themes.begin()));
  played.Run("press theme-buy");
  played.Run("press theme-play");
  played.Run("settle");
  return (*locked)["name"];
}

bool Owns(const nlohmann::json& dump, const std::string& theme) {
  return std::any_of(dump["themes"].begin(), dump["themes"].end(),
                     [&](const auto& t) { return t["name"] == theme && t["available"]; });
}

}  // namespace

void ExpectUndoAndRedoRetrace(const WholeGame& game, int moves) {
  ScriptedGame played(game);
  played.Run("settle");
  std::vector<nlohmann::json> path{played.Dump()};
  EXPECT_EQ(path[0]["undo"], 0) << "a new player's first game starts the history";
  EXPECT_EQ(Controls(played), "dimmed dimmed");
  for (int m = 0; m < moves && !path.back()["gameOver"]; ++m) {
    const nlohmann::json before = path.back();
    if (!game.next(played, before)) break;
    played.Run("settle");
    const nlohmann::json after = played.Dump();
    if (Moment(after) == Moment(before)) continue;  // a tap that changed nothing is no step
    SCOPED_TRACE("move " + std::to_string(path.size()));
    // Taken back and made again: the same refill, piece and coin.
    const nlohmann::json undone = Step(played, "undo");
    EXPECT_EQ(Moment(undone), Moment(before)) << "the undo shows the board the move was made on";
    EXPECT_EQ(undone["topScore"], after["topScore"]) << "the best stays the best reached";
    ASSERT_TRUE(game.next(played, undone));
    played.Run("settle");
    const nlohmann::json again = played.Dump();
    EXPECT_EQ(Moment(again), Moment(after)) << "the same move after an undo has the same outcome";
    path.push_back(again);
  }
  ASSERT_GT(path.size(), 2u) << "the game took moves";
  EXPECT_EQ(Controls(played), "lit dimmed") << "nothing is after the last move";
  const auto top = path.back()["topScore"];

  for (std::size_t i = path.size() - 1; i > 0; --i) {
    SCOPED_TRACE("undo to move " + std::to_string(i - 1));
    const auto dump = Step(played, "undo");
    EXPECT_EQ(Moment(dump), Moment(path[i - 1]));
    EXPECT_EQ(dump["undo"], static_cast<int>(i - 1));
    EXPECT_EQ(dump["redo"], static_cast<int>(path.size() - i));
    EXPECT_EQ(dump["topScore"], top);
  }
  EXPECT_EQ(Controls(played), "dimmed lit") << "at the game's start";
  EXPECT_EQ(Moment(Step(played, "undo")), Moment(path[0])) << "nothing is before the game's start";
  for (std::size_t i = 1; i < path.size(); ++i) {
    SCOPED_TRACE("redo to move " + std::to_string(i));
    const auto dump = Step(played, "redo");
    EXPECT_EQ(Moment(dump), Moment(path[i]));
    EXPECT_EQ(dump["redo"], static_cast<int>(path.size() - 1 - i));
  }
  EXPECT_EQ(Step(played, "redo")["redo"], 0) << "nothing is after the last move";
  EXPECT_EQ(Controls(played), "lit dimmed");
}

void ExpectACoinIsTakenBackButNotAPurchase(const WholeGame& game, int moves) {
  const auto assets = AssetsWithACoinAtEveryChance(game.id);
  const ScopedEnv useThem("TINDLEBOX_ASSETS", assets->path().c_str());
  ScriptedGame played(game, kPurse);
  played.Run("settle");
  nlohmann::json before = played.Dump();
  nlohmann::json after = before;
  for (int m = 0; after["coins"] <= before["coins"]; ++m) {
    ASSERT_LT(m, moves) << "no move of " << moves << " dropped a coin, with a coin at every chance";
    ASSERT_FALSE(after["gameOver"]) << "the game ended before a move dropped a coin";
    before = after;
    ASSERT_TRUE(game.next(played, before)) << "no move left before a coin dropped";
    played.Run("settle");
    after = played.Dump();
  }
  const int dropped = after["coins"].get<int>() - before["coins"].get<int>();
  {
    SCOPED_TRACE("the move taken back and made again");
    const auto undone = Step(played, "undo");
    EXPECT_EQ(undone["board"], before["board"]);
    EXPECT_EQ(undone["coins"], before["coins"]) << "the move's coin is taken back";
    EXPECT_EQ(played.CoinsShown(), undone["coins"].dump()) << "and the counter shows it";
  }
  // What redo brings back is the move's moment as it settled (a falling brick may have fallen on
  // since the dump after the move, while its coin flew).
  const auto redone = Step(played, "redo");
  EXPECT_EQ(redone["score"], after["score"]);
  EXPECT_EQ(redone["coins"], after["coins"]) << "redo brings the coin again";
  EXPECT_EQ(played.CoinsShown(), redone["coins"].dump());

  const std::string theme = BuyATheme(played, redone);
  const auto bought = played.Dump();
  ASSERT_TRUE(Owns(bought, theme)) << "the theme was bought";
  ASSERT_LT(bought["coins"], redone["coins"]) << "and paid for";
  EXPECT_EQ(bought["undo"], redone["undo"]) << "a purchase is no move";
  {
    SCOPED_TRACE("the move taken back after a purchase");
    const auto undone = Step(played, "undo");
    EXPECT_EQ(undone["board"], before["board"]);
    EXPECT_EQ(undone["coins"], bought["coins"].get<int>() - dropped)
        << "the move's coin is taken back, the price stays paid";
    EXPECT_EQ(played.CoinsShown(), undone["coins"].dump());
    EXPECT_TRUE(Owns(undone, theme)) << "the purchase is not undone";
    EXPECT_EQ(undone["theme"], theme) << "nor the theme the player chose";
    const auto stored = nlohmann::json::parse(StoredValue(played.prefs(), "UserProgress").value_or("{}"));
    EXPECT_EQ(stored["coins"], undone["coins"]);
    EXPECT_NE(std::find(stored["purchasedItems"].begin(), stored["purchasedItems"].end(), theme),
              stored["purchasedItems"].end())
        << "the store keeps the purchase too";
  }
  const auto again = Step(played, "redo");
  EXPECT_EQ(again["board"], redone["board"]);
  EXPECT_EQ(again["coins"], bought["coins"]);
  EXPECT_EQ(played.CoinsShown(), again["coins"].dump());
  EXPECT_TRUE(Owns(again, theme));
}

void ExpectUndoBringsBackEndedAndReplacedGames(const WholeGame& game) {
  ScriptedGame played(game);
  const nlohmann::json over = PlayToGameOver(played, game);
  ASSERT_TRUE(over["gameOver"]);
  ASSERT_GE(played.dumps.size(), 2u);
  const nlohmann::json lastMove = nlohmann::json::parse(played.dumps[played.dumps.size() - 2]);
  {
    SCOPED_TRACE("undo after game over");
    const auto undone = Step(played, "undo");
    EXPECT_FALSE(undone["gameOver"]) << "the card goes";
    EXPECT_EQ(Moment(undone), Moment(lastMove)) << "the board before the last move comes back";
    const auto redone = Step(played, "redo");
    EXPECT_EQ(Moment(redone), Moment(over)) << "and redo ends the game again";
  }
  {
    SCOPED_TRACE("undo of New game");
    const auto undone = Step(played, "undo");
    const auto fresh = Step(played, "press restart");
    EXPECT_EQ(fresh["score"], 0);
    EXPECT_EQ(fresh["redo"], 0);
    const auto back = Step(played, "undo");
    EXPECT_EQ(Moment(back), Moment(undone)) << "undo right after New game brings back the game it replaced";
    EXPECT_EQ(Moment(Step(played, "redo")), Moment(fresh));
  }
}

void ExpectTheHistoryOutlivesARelaunch(const WholeGame& game, int moves) {
  ScriptedGame played(game);
  played.Run("settle");
  std::vector<nlohmann::json> path{played.Dump()};
  for (int m = 0; m < moves && !path.back()["gameOver"]; ++m) {
    if (!game.next(played, path.back())) break;
    played.Run("settle");
    auto dump = played.Dump();
    if (Moment(dump) != Moment(path.back())) path.push_back(std::move(dump));
  }
  ASSERT_GE(path.size(), 3u);
  played.Run("undo");
  played.Relaunch(game.seed + 1);
  played.Run("settle");
  const auto resumed = played.Dump();
  EXPECT_EQ(Moment(resumed), Moment(path[path.size() - 2]));
  EXPECT_EQ(resumed["undo"], static_cast<int>(path.size() - 2));
  EXPECT_EQ(resumed["redo"], 1);
  EXPECT_EQ(Moment(Step(played, "undo")), Moment(path[path.size() - 3])) << "undo goes on after the relaunch";
  EXPECT_EQ(Moment(Step(played, "redo")), Moment(path[path.size() - 2]));
  const auto redone = Step(played, "redo");
  EXPECT_EQ(Moment(redone), Moment(path.back())) << "and so does redo";
}

void ExpectUndoKeysWaitForTheMove(const WholeGame& game) {
  ScriptedGame played(game);
  played.Run("settle");
  std::vector<nlohmann::json> path{played.Dump()};
  while (path.size() < 3) {
    ASSERT_TRUE(game.next(played, path.back()));
    played.Run("settle");
    auto dump = played.Dump();
    if (Moment(dump) != Moment(path.back())) path.push_back(std::move(dump));
  }
  // A third move, and two undos pressed while it may still run: it settles, then both are taken.
  ASSERT_TRUE(game.next(played, path.back()));
  played.Run("key u");
  played.Run("key ctrl+z");
  played.Run("settle");
  played.Run("frames 3");
  const auto undone = played.Dump();
  EXPECT_EQ(Moment(undone), Moment(path[1])) << "the move and the one before are taken back";
  EXPECT_EQ(undone["redo"], 2);
  played.Run("key ctrl+y");
  played.Run("frames 3");
  EXPECT_EQ(Moment(played.Dump()), Moment(path[2]));
  played.Run("key y");
  played.Run("key ctrl+shift+z");
  played.Run("frames 3");
  EXPECT_EQ(played.Dump()["redo"], 0) << "Y and Ctrl+Shift+Z redo too";
  played.Run("key z");
  played.Run("frames 3");
  EXPECT_EQ(played.Dump()["redo"], 0) << "Z alone is no undo";
}

}  // namespace tb::test
