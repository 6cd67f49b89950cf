// What the statistics card shows of one game, as a plain value: the counted figures, the best
// score, the label of the game's own measure and the score of the game under way. The card is
// drawn from this alone, so it can be shown (and tested) for any figures without a board; the
// chart's bars are worked out from it here too, apart from how they are drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_stats.h"

namespace tb {

class GameState;

struct StatsFigures {
  std::int32_t gamesPlayed = 0;
  std::int32_t gamesFinished = 0;
  std::int32_t bestScore = 0;
  // The mean of the finished games' scores; none before the first game finishes.
  std::optional<double> averageScore;
  std::int32_t highest = 0;
  std::string highestText = "stats_highest_brick";  // the language files' label for `highest`
  std::int32_t coinsEarned = 0;
  std::int32_t secondsPlayed = 0;
  std::vector<std::int32_t> lastScores;    // finished games, oldest first, at most kChartGames
  std::optional<std::int32_t> inProgress;  // the score of the game under way, if one is
};

// The card's figures of a game from its counted figures and its saved state; a game that is not
// over is the game in progress.
StatsFigures MakeStatsFigures(const GameStats& stats, const GameState& state, std::string highestText);

// Time played as the player reads a clock: "m:ss" under an hour, "h:mm" from an hour on.
std::string PlayTimeText(std::int32_t seconds);
// The average rounded to a whole score, or a dash when no game has finished.
std::string AverageText(const StatsFigures& figures);

// The chart's bars as shares of its height (0 … 1), by one scale for all of them, the average
// line included, so that the tallest mark just fills it.
struct ChartValues {
  std::vector<float> bars;       // the finished games, oldest first
  int best = -1;                 // the bar marked best (the latest of the highest); -1 for none
  float average = 0;             // where the average line crosses
  std::optional<float> current;  // the game in progress, drawn after the last bar
};
ChartValues ChartValuesOf(const StatsFigures& figures);

}  // namespace tb
