// How the player is doing in one game, over every game of it played since these figures were
// first kept: games dealt and finished, the finished games' scores (the last 30 for the chart,
// and their sum for the average), the furthest the player got (the game says what that is: its
// highest brick, say), the coins its moves dropped and the time it was played.
//
// Stored as one record per game under "stats.<id>", in the transaction of the move, new game or
// game over that changes it. Each step of the undo history keeps the figures as they were after
// its move, so an undo takes the move out of them again; the time played is the player's time
// and is not taken back.
//
// The rules that change the figures are the Count… functions below, written once for every game:
// the board calls them at its moments (a new game dealt, a move settled, the game over) and never
// changes a figure itself. Every sum stops at the largest figure rather than wrapping.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct GameStats {
  static constexpr std::string_view KeyPrefix = "stats.";
  // Finished games the chart shows, the newest last.
  static constexpr std::size_t kChartGames = 30;

  std::int32_t gamesPlayed = 0;          // games dealt, the one in progress included
  std::int32_t gamesFinished = 0;        // games that reached their end
  std::int32_t finishedScoreSum = 0;     // of every finished game; saturates rather than wraps
  std::int32_t highest = 0;              // the furthest reached, in the game's own measure
  std::int32_t coinsEarned = 0;          // coins the game's moves dropped (taken back ones not)
  std::int32_t secondsPlayed = 0;        // time the board ran with nothing over it
  std::vector<std::int32_t> lastScores;  // the last kChartGames finished games, oldest first

  // The mean score of the finished games; 0 when none has finished.
  double AverageScore() const {
    return gamesFinished > 0 ? static_cast<double>(finishedScoreSum) / gamesFinished : 0.0;
  }

  template <class V>
  void visit(V& v) {
    v("gamesPlayed", gamesPlayed);
    v("gamesFinished", gamesFinished);
    v("finishedScoreSum", finishedScoreSum);
    v("highest", highest);
    v("coinsEarned", coinsEarned);
    v("secondsPlayed", secondsPlayed);
    v("lastScores", lastScores);
  }

  static std::string KeyOf(const std::string& gameId) { return std::string(KeyPrefix) + gameId; }

  friend bool operator==(const GameStats&, const GameStats&) = default;
};

// A new game is dealt: one more game played.
void CountNewGame(GameStats& stats);
// A game in progress is always one of the games played: a game already under way when the
// figures were first kept (or after a damaged record started them anew) counts as one.
void CountGameInProgress(GameStats& stats);
// The game in progress reached its end with `score`: one more finished, its score in the sum
// and, as the newest, on the chart (which keeps the last kChartGames).
void CountGameOver(GameStats& stats, std::int32_t score);
// The board has got `howFar` in the game's own measure; the furthest ever stays.
void CountHowFar(GameStats& stats, std::int32_t howFar);
// A move dropped `coins`.
void CountCoins(GameStats& stats, std::int32_t coins);
// The board ran `seconds` more.
void CountSeconds(GameStats& stats, std::int32_t seconds);

}  // namespace tb
