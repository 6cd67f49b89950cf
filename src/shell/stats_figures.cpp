/*
 * Gathers counters and saved state into one plain value, then derives texts and chart shares from
 * that value alone. MakeStatsFigures() comes first; the other functions read no game state, and an
 * absent average or score under way stays an empty optional throughout.
 */
#include "shell/stats_figures.h"

#include <algorithm>
#include <cmath>

#include "persistence/game_state.h"

namespace tb {

StatsFigures MakeStatsFigures(const GameStats& stats, const GameState& state, std::string highestText) {
  StatsFigures f;
  f.gamesPlayed = stats.gamesPlayed;
  f.gamesFinished = stats.gamesFinished;
  f.bestScore = state.TopScore();
  // Left unset before the first finished game, which AverageText() shows as a dash and the chart
  // as no line.
  if (stats.gamesFinished > 0) f.averageScore = stats.AverageScore();
  f.highest = stats.highest;
  if (!highestText.empty()) f.highestText = std::move(highestText);
  f.coinsEarned = stats.coinsEarned;
  f.secondsPlayed = stats.secondsPlayed;
  // Only the newest games fit the chart, whatever length the record came with.
  const std::size_t shown = std::min(stats.lastScores.size(), GameStats::kChartGames);
  f.lastScores.assign(stats.lastScores.end() - static_cast<std::ptrdiff_t>(shown), stats.lastScores.end());
  if (!state.IsGameOver()) f.inProgress = state.Score();
  return f;
}

std::string PlayTimeText(std::int32_t seconds) {
  const std::int32_t s = std::max<std::int32_t>(seconds, 0);
  const auto twoDigits = [](std::int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (s < 3600) return std::to_string(s / 60) + ":" + twoDigits(s % 60);
  // The seconds are dropped here: 3725 gives "1:02", while 125 gives "2:05" by the line above.
  return std::to_string(s / 3600) + ":" + twoDigits(s / 60 % 60);
}

std::string AverageText(const StatsFigures& figures) {
  if (!figures.averageScore) return "\u2013";
  return std::to_string(std::llround(*figures.averageScore));
}

ChartValues ChartValuesOf(const StatsFigures& figures) {
  ChartValues values;
  // Scores are never negative; one that is draws as an empty bar rather than below the base.
  const auto height = [](double v) { return std::max(v, 0.0); };
  // The scale is the largest of the finished scores, the score under way and the average. Scores
  // of 50 and 100 with 200 under way become 0.25, 0.5 and 1.
  double top = 0;
  for (const std::int32_t s : figures.lastScores) top = std::max(top, height(s));
  if (figures.inProgress) top = std::max(top, height(*figures.inProgress));
  const double average = figures.averageScore ? height(*figures.averageScore) : 0.0;
  top = std::max(top, average);
  const auto share = [top, &height](double v) {
    // With nothing above 0 every share is 0, which avoids dividing by zero.
    return top > 0 ? static_cast<float>(height(v) / top) : 0.0f;
  };

  for (std::size_t i = 0; i < figures.lastScores.size(); ++i) {
    values.bars.push_back(share(figures.lastScores[i]));
    // The >= lets a later equal score win: 5, 9, 9 marks index 2.
    if (values.best < 0 || figures.lastScores[i] >= figures.lastScores[static_cast<std::size_t>(values.best)])
      values.best = static_cast<int>(i);
  }
  values.average = share(average);
  if (figures.inProgress) values.current = share(*figures.inProgress);
  return values;
}

}  // namespace tb
