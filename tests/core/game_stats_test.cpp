// The rules of a game's figures, without a board: what a new game, a move and a game over add,
// the chart's last 30 scores, sums that stop at the top of the range, a game under way counted
// as played, and the time played taken in whole seconds from the clock.
#include "core/game_stats.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/play_time.h"

namespace tb {
namespace {

// The top of the range the figures are stored in. A sum that went past it would be signed
// overflow, which C++ leaves undefined.
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

TEST(GameStatsTest, ASeriesOfGamesGivesItsFigures) {
  GameStats stats;
  // A finished game, one abandoned by New game, a finished one, and one under way.
  CountNewGame(stats);
  CountHowFar(stats, 5);
  CountCoins(stats, 2);
  CountGameOver(stats, 120);
  CountNewGame(stats);
  CountHowFar(stats, 7);
  // A new game with no game over before it: the second game stays counted as played, adds nothing
  // to the finished figures, and still leaves its 7 as the highest.
  CountNewGame(stats);
  CountHowFar(stats, 3);
  CountCoins(stats, 1);
  CountGameOver(stats, 80);
  CountNewGame(stats);
  CountSeconds(stats, 61);
  EXPECT_EQ(stats.gamesPlayed, 4);
  EXPECT_EQ(stats.gamesFinished, 2);
  EXPECT_EQ(stats.finishedScoreSum, 200);
  EXPECT_EQ(stats.highest, 7) << "the furthest ever, not the last game's";
  EXPECT_EQ(stats.coinsEarned, 3);
  EXPECT_EQ(stats.secondsPlayed, 61);
  EXPECT_EQ(stats.lastScores, (std::vector<std::int32_t>{120, 80}));
  // Only finished games count: (120 + 80) / 2 = 100, although four were played.
  EXPECT_DOUBLE_EQ(stats.AverageScore(), 100.0);
  EXPECT_DOUBLE_EQ(GameStats{}.AverageScore(), 0.0) << "no finished game has no average to divide";
}

TEST(GameStatsTest, TheChartKeepsTheLastThirtyScoresOldestFirst) {
  GameStats stats;
  for (std::int32_t score = 1; score <= 35; ++score) {
    CountNewGame(stats);
    CountGameOver(stats, score);
  }
  ASSERT_EQ(stats.lastScores.size(), GameStats::kChartGames);
  // 35 scores into 30 places push out the oldest five, 1 to 5, so the chart starts at 6.
  EXPECT_EQ(stats.lastScores.front(), 6);
  EXPECT_EQ(stats.lastScores.back(), 35);
  EXPECT_EQ(stats.gamesFinished, 35);
  // The sum is 630 and still holds the five scores that have left the chart.
  EXPECT_EQ(stats.finishedScoreSum, 35 * 36 / 2) << "the average counts every game, not only the charted";
}

TEST(GameStatsTest, SumsStopAtTheTopOfTheRange) {
  struct Case {
    const char* what;
    std::function<void(GameStats&)> count;
    // A pointer to member lets one loop preset and check a different figure for each case.
    std::int32_t GameStats::*figure;
  };
  const Case cases[] = {
      {"games played", [](GameStats& s) { CountNewGame(s); }, &GameStats::gamesPlayed},
      {"finished scores", [](GameStats& s) { CountGameOver(s, 100); }, &GameStats::finishedScoreSum},
      {"coins", [](GameStats& s) { CountCoins(s, 100); }, &GameStats::coinsEarned},
      {"seconds", [](GameStats& s) { CountSeconds(s, 100); }, &GameStats::secondsPlayed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameStats stats;
    // Keeps games played at or above games finished when the game-over case counts one.
    stats.gamesPlayed = kMost;
    stats.*c.figure = kMost;
    c.count(stats);
    EXPECT_EQ(stats.*c.figure, kMost);
  }
}

// Equal counts mean the game under way has not been counted, so 3 and 3 become 4. With 5 played
// and 2 finished it is taken as counted already, and nothing is added.
TEST(GameStatsTest, AGameUnderWayIsOneOfTheGamesPlayed) {
  struct Case {
    const char* what;
    std::int32_t played, finished, expected;
  };
  const Case cases[] = {
      {"figures kept from this launch on", 0, 0, 1},
      {"every game dealt so far finished", 3, 3, 4},
      {"the game under way is already counted", 5, 2, 5},
      {"at the top of the range", kMost, kMost, kMost},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameStats stats;
    stats.gamesPlayed = c.played;
    stats.gamesFinished = c.finished;
    CountGameInProgress(stats);
    EXPECT_EQ(stats.gamesPlayed, c.expected);
    EXPECT_EQ(stats.gamesFinished, c.finished);
  }
}

// The remainders carry over: 1.5 s gives 1 and leaves 0.5, the next 2.25 s make 2.75 and give 2,
// and the 0.5 s up to the stop make 1.25 and give 1. The last 0.25 never fills a second.
TEST(PlayTimeTest, CountsWholeSecondsOfTheClockAndKeepsTheRestForTheNextCount) {
  PlayTime time;
  EXPECT_EQ(time.Take(50.0), 0) << "not started: nothing runs";
  time.Start(10.0);
  EXPECT_EQ(time.Take(10.25), 0);
  EXPECT_EQ(time.Take(11.5), 1) << "the quarter second before adds up with the next";
  EXPECT_EQ(time.Take(13.75), 2);
  time.Stop(14.25);
  EXPECT_EQ(time.Take(100.0), 1) << "what ran up to the stop still counts, nothing after it";
  EXPECT_EQ(time.Take(200.0), 0);
}

}  // namespace
}  // namespace tb
