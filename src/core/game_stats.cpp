#include "core/game_stats.h"

#include <algorithm>

#include "engine/saturating.h"

namespace tb {

void CountNewGame(GameStats& stats) { stats.gamesPlayed = SaturatingAdd(stats.gamesPlayed, 1); }

void CountGameInProgress(GameStats& stats) {
  // Games finished and the one under way; at the top of the range there is no more to count.
  stats.gamesPlayed = std::max(stats.gamesPlayed, SaturatingAdd(stats.gamesFinished, 1));
}

void CountGameOver(GameStats& stats, std::int32_t score) {
  score = std::max<std::int32_t>(score, 0);
  stats.gamesFinished = SaturatingAdd(stats.gamesFinished, 1);
  // A game ends only after it was dealt; a record kept from before a game was counted still
  // never shows more finished than played.
  stats.gamesPlayed = std::max(stats.gamesPlayed, stats.gamesFinished);
  stats.finishedScoreSum = SaturatingAdd(stats.finishedScoreSum, score);
  stats.lastScores.push_back(score);
  if (stats.lastScores.size() > GameStats::kChartGames) {
    stats.lastScores.erase(stats.lastScores.begin(),
                           stats.lastScores.end() - static_cast<std::ptrdiff_t>(GameStats::kChartGames));
  }
}

void CountHowFar(GameStats& stats, std::int32_t howFar) { stats.highest = std::max(stats.highest, howFar); }

void CountCoins(GameStats& stats, std::int32_t coins) {
  if (coins > 0) stats.coinsEarned = SaturatingAdd(stats.coinsEarned, coins);
}

void CountSeconds(GameStats& stats, std::int32_t seconds) {
  if (seconds > 0) stats.secondsPlayed = SaturatingAdd(stats.secondsPlayed, seconds);
}

}  // namespace tb
