// Whole games as the statistics count them: a series of games played by script (one finished,
// one left by New game, one resumed after a relaunch and finished) must leave exactly the figures
// and the chart such a series makes, stored as the dump shows them; and the moves that undo takes
// back (a game over, a New game, a coin) are taken out of the figures, and redo brings them back.
#include <algorithm>
#include <iostream>

#include <gtest/gtest.h>

#include "support/stored_value.h"
#include "support/whole_game.h"

namespace tb::test {
namespace {

nlohmann::json Settled(ScriptedGame& played, const char* command) {
  played.Run(command);
  played.Run("settle");
  return played.Dump();
}

// The record's own members in a dump's figures: less what the card works out from them.
nlohmann::json Members(nlohmann::json stats) {
  for (const char* key : {"average", "bestScore", "inProgress", "chart"}) stats.erase(key);
  return stats;
}

// What every dump's figures hold whatever was played: the card's values agree with the record,
// the best and the game under way are the state's.
void ExpectTheCardsValues(const nlohmann::json& dump) {
  const auto& stats = dump["stats"];
  EXPECT_EQ(stats["chart"], stats["lastScores"]);
  EXPECT_EQ(stats["bestScore"], dump["topScore"]);
  if (dump["gameOver"]) {
    EXPECT_TRUE(stats["inProgress"].is_null()) << "an ended game is not in progress";
  } else {
    EXPECT_EQ(stats["inProgress"], dump["score"]);
  }
  const int finished = stats["gamesFinished"];
  const double average = finished > 0 ? stats["finishedScoreSum"].get<double>() / finished : 0.0;
  EXPECT_DOUBLE_EQ(stats["average"].get<double>(), average);
}

}  // namespace

int HighestNumberOnTheBoard(const nlohmann::json& dump) {
  int highest = 0;
  for (int n : dump["board"]) highest = std::max(highest, n);
  return highest;
}

void ExpectTheFiguresFollowAScriptedSeries(const WholeGame& game, const HowFarInDump& howFar) {
  ScriptedGame played(game);
  played.Run("settle");
  const auto first = played.Dump();
  EXPECT_EQ(first["stats"]["gamesPlayed"], 1) << "a new player's first game is dealt";
  EXPECT_EQ(first["stats"]["gamesFinished"], 0);
  EXPECT_TRUE(first["stats"]["chart"].empty()) << "no finished game, no bar";

  // One game to its end.
  const auto over = PlayToGameOver(played, game);
  ASSERT_TRUE(over["gameOver"]);
  const int firstScore = over["score"];
  EXPECT_EQ(over["stats"]["gamesPlayed"], 1);
  EXPECT_EQ(over["stats"]["gamesFinished"], 1);
  EXPECT_EQ(over["stats"]["lastScores"], nlohmann::json::array({firstScore}));
  EXPECT_EQ(over["stats"]["finishedScoreSum"], firstScore);
  EXPECT_EQ(over["stats"]["coinsEarned"], over["coins"].get<int>() - first["coins"].get<int>())
      << "every coin the game dropped";
  EXPECT_GT(over["stats"]["secondsPlayed"], 0) << "a whole game takes time";
  int seconds = 0, highest = 0;
  for (const auto& line : played.dumps) {
    const auto dump = nlohmann::json::parse(line);
    ExpectTheCardsValues(dump);
    EXPECT_GE(dump["stats"]["secondsPlayed"], seconds) << "the time played only grows";
    EXPECT_GE(dump["stats"]["highest"], highest) << "the furthest reached only grows";
    if (howFar) {
      EXPECT_GE(dump["stats"]["highest"], howFar(dump)) << "as far as the board got";
    }
    seconds = dump["stats"]["secondsPlayed"];
    highest = dump["stats"]["highest"];
  }

  // The next launch deals the next game, which is left after two moves by New game: played, not
  // finished.
  played.Relaunch(game.seed + 1);
  auto dump = Settled(played, "settle");
  EXPECT_EQ(dump["stats"]["gamesPlayed"], 2);
  EXPECT_EQ(dump["stats"]["inProgress"], 0);
  for (int m = 0; m < 2 && !dump["gameOver"]; ++m) {
    ASSERT_TRUE(game.next(played, dump));
    played.Run("settle");
    dump = played.Dump();
  }
  const auto abandoned = Settled(played, "press restart");
  EXPECT_EQ(abandoned["stats"]["gamesPlayed"], 3);
  EXPECT_EQ(abandoned["stats"]["gamesFinished"], 1) << "a game left by New game did not finish";
  EXPECT_EQ(abandoned["stats"]["lastScores"], nlohmann::json::array({firstScore}));

  // The third is under way at a relaunch, and goes on being the same game.
  ASSERT_TRUE(game.next(played, abandoned));
  played.Run("settle");
  const auto beforeQuit = played.Dump();
  played.Relaunch(game.seed + 2);
  played.Run("settle");
  const auto resumed = played.Dump();
  EXPECT_EQ(resumed["stats"]["gamesPlayed"], 3) << "a resumed game is no new game";
  auto figures = Members(resumed["stats"]), expected = Members(beforeQuit["stats"]);
  EXPECT_GE(figures["secondsPlayed"], expected["secondsPlayed"]) << "the time played is kept at quit";
  figures.erase("secondsPlayed");
  expected.erase("secondsPlayed");
  EXPECT_EQ(figures, expected) << "the figures outlive the relaunch";

  const auto end = PlayToGameOver(played, game);
  ASSERT_TRUE(end["gameOver"]);
  const int secondScore = end["score"];
  const auto& stats = end["stats"];
  EXPECT_EQ(stats["gamesPlayed"], 3);
  EXPECT_EQ(stats["gamesFinished"], 2);
  EXPECT_EQ(stats["lastScores"], nlohmann::json::array({firstScore, secondScore})) << "oldest first";
  EXPECT_EQ(stats["finishedScoreSum"], firstScore + secondScore);
  EXPECT_DOUBLE_EQ(stats["average"].get<double>(), (firstScore + secondScore) / 2.0);
  EXPECT_EQ(stats["bestScore"], std::max(firstScore, secondScore));
  ExpectTheCardsValues(end);

  // The store holds what the dump shows; the time since the last move is written later.
  const auto text = StoredValue(played.prefs(), "stats." + game.id);
  ASSERT_TRUE(text) << "the figures are stored under stats.<id>";
  auto stored = nlohmann::json::parse(*text);
  auto shown = Members(stats);
  EXPECT_LE(stored["secondsPlayed"], shown["secondsPlayed"]);
  stored.erase("secondsPlayed");
  shown.erase("secondsPlayed");
  EXPECT_EQ(stored, shown);

  // The card's own restart deals the fourth game: a tap reaches it, whatever the game shows
  // beside its board.
  const auto& reachable = end["layout"]["controls"];
  ASSERT_TRUE(reachable.contains("play-again")) << "the game-over card's restart takes taps: " << reachable.dump();
  const auto again = Settled(played, "press play-again");
  EXPECT_FALSE(again["gameOver"]);
  EXPECT_EQ(again["score"], 0);
  EXPECT_EQ(again["stats"]["gamesPlayed"], 4);
  EXPECT_EQ(again["stats"]["gamesFinished"], 2);
}

void ExpectUndoTakesMovesOutOfTheFigures(const WholeGame& game) {
  ScriptedGame played(game);
  const auto first = Settled(played, "settle");
  const auto fresh = Settled(played, "press restart");
  EXPECT_EQ(fresh["stats"]["gamesPlayed"], first["stats"]["gamesPlayed"].get<int>() + 1);
  const auto back = Settled(played, "undo");
  EXPECT_EQ(back["stats"]["gamesPlayed"], first["stats"]["gamesPlayed"])
      << "an undone new game was not played";
  EXPECT_EQ(Settled(played, "redo")["stats"]["gamesPlayed"], fresh["stats"]["gamesPlayed"]);

  const auto over = PlayToGameOver(played, game);
  ASSERT_TRUE(over["gameOver"]);
  ASSERT_GE(played.dumps.size(), 2u);
  const auto lastMove = nlohmann::json::parse(played.dumps[played.dumps.size() - 2]);
  EXPECT_EQ(over["stats"]["gamesFinished"], lastMove["stats"]["gamesFinished"].get<int>() + 1);
  const auto undone = Settled(played, "undo");
  EXPECT_EQ(undone["stats"]["gamesFinished"], lastMove["stats"]["gamesFinished"])
      << "an undone game over is no longer finished";
  EXPECT_EQ(undone["stats"]["lastScores"], lastMove["stats"]["lastScores"]);
  EXPECT_EQ(undone["stats"]["bestScore"], over["topScore"]) << "the best stays the best reached";
  EXPECT_EQ(undone["stats"]["inProgress"], lastMove["score"]);
  EXPECT_GE(undone["stats"]["secondsPlayed"], over["stats"]["secondsPlayed"]) << "the time is not taken back";
  const auto redone = Settled(played, "redo");
  EXPECT_EQ(redone["stats"]["gamesFinished"], over["stats"]["gamesFinished"]) << "redo finishes it again";
  EXPECT_EQ(redone["stats"]["lastScores"], over["stats"]["lastScores"]);

  // Coins: every move's coins are in the figures, and taken out with the move, in the game the
  // next launch deals.
  played.Relaunch(game.seed + 1);
  auto before = Settled(played, "settle");
  for (int m = 0; m < game.moveLimit && !before["gameOver"]; ++m) {
    ASSERT_TRUE(game.next(played, before));
    played.Run("settle");
    const auto after = played.Dump();
    const int dropped = after["coins"].get<int>() - before["coins"].get<int>();
    EXPECT_EQ(after["stats"]["coinsEarned"].get<int>() - before["stats"]["coinsEarned"].get<int>(), dropped);
    if (dropped > 0) {
      const auto taken = Settled(played, "undo");
      EXPECT_EQ(taken["stats"]["coinsEarned"], before["stats"]["coinsEarned"])
          << "an undone coin is not earned";
      EXPECT_EQ(Settled(played, "redo")["stats"]["coinsEarned"], after["stats"]["coinsEarned"]);
      return;
    }
    before = after;
  }
  std::cout << "no move of this game dropped a coin to take back\n";
}

}  // namespace tb::test
