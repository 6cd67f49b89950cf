/*
 * Turns one StatsFigures value into the card's texts and decides which of its parts are visible.
 * Enabling the card pulls figures from the source and hands them to Show, which walks the row
 * table and the value nodes in parallel. The chart is drawn last, once its area is active.
 */
#include "shell/stats_card.h"

#include "engine/node.h"
#include "shell/lang_text.h"
#include "shell/stats_chart.h"

namespace tb {
namespace {

std::string count(std::int32_t n) { return std::to_string(n); }

}  // namespace

const std::array<StatsFigureRow, kStatsFigureRows>& StatsFigureRows() {
  // Order matters: Show pairs row i with Parts::values[i]. The lambdas capture nothing, which lets
  // them convert to the row's plain function pointer.
  static const std::array<StatsFigureRow, kStatsFigureRows> kRows = {{
      {"GamesPlayed", "stats_games_played", "Games played",
       [](const StatsFigures& f) { return count(f.gamesPlayed); }},
      {"GamesFinished", "stats_games_finished", "Games finished",
       [](const StatsFigures& f) { return count(f.gamesFinished); }},
      {"BestScore", "stats_best_score", "Best score",
       [](const StatsFigures& f) { return count(f.bestScore); }},
      {"AverageScore", "stats_average_score", "Average score", &AverageText},
      {"Highest", "", "Highest brick", [](const StatsFigures& f) { return count(f.highest); }},
      {"CoinsEarned", "stats_coins_earned", "Coins earned",
       [](const StatsFigures& f) { return count(f.coinsEarned); }},
      {"TimePlayed", "stats_time_played", "Time played",
       [](const StatsFigures& f) { return PlayTimeText(f.secondsPlayed); }},
  }};
  return kRows;
}

// With an empty source the texts stay as they are.
void StatsCard::onEnable() {
  if (source_) Show(source_());
}

void StatsCard::Show(const StatsFigures& figures) {
  const auto& rows = StatsFigureRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (Node* value = parts_.values[i]; value && value->text()) value->text()->text = rows[i].value(figures);
  }
  // The label is resolved again only when the measure's identifier differs from the one it already
  // has.
  if (parts_.measureLabel && parts_.measureLabel->Identifier != figures.highestText) {
    parts_.measureLabel->Identifier = figures.highestText;
    parts_.measureLabel->Resolve();
  }
  // The list of last scores decides this, not gamesFinished: the chart area and the "no games"
  // line are exact opposites, so one replaces the other.
  const bool anyFinished = !figures.lastScores.empty();
  if (parts_.chartArea) parts_.chartArea->setActive(anyFinished);
  if (parts_.noGames) parts_.noGames->setActive(!anyFinished);
  if (parts_.legendCurrent) parts_.legendCurrent->setActive(figures.inProgress.has_value());
  if (anyFinished && parts_.chart) parts_.chart->Show(figures);
}

}  // namespace tb
