// The statistics card of the shown game: its figures (games played and finished, best and
// average score, the game's own measure of how far the player got, coins earned, time played)
// on tiles, and the chart of the last finished games, or a line saying there is none yet. It is
// drawn from a StatsFigures value alone; each time the card opens it asks its source for the
// figures of the game on the screen.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "shell/stats_figures.h"

namespace tb {

class LangText;
class Node;
class StatsChart;

// One figure of the card: its tile's node name, its label in the language files (and in
// English until they are read), and how its value is written.
struct StatsFigureRow {
  const char* name;
  const char* textId;  // empty: the game names it (StatsFigures::highestText)
  const char* english;
  std::string (*value)(const StatsFigures&);
};
inline constexpr std::size_t kStatsFigureRows = 7;
const std::array<StatsFigureRow, kStatsFigureRows>& StatsFigureRows();

class StatsCard final : public Behaviour {
 public:
  struct Parts {
    std::array<Node*, kStatsFigureRows> values{};  // the value text of each row, in row order
    LangText* measureLabel = nullptr;              // the label of the game's own measure
    StatsChart* chart = nullptr;
    Node* chartArea = nullptr;      // the chart with its caption and legend
    Node* noGames = nullptr;        // "No finished game yet", in the chart's place
    Node* legendCurrent = nullptr;  // the legend's entry for the game in progress
  };
  using Source = std::function<StatsFigures()>;

  StatsCard(Parts parts, Source source) : parts_(parts), source_(std::move(source)) {}

  void Show(const StatsFigures& figures);

 protected:
  void onEnable() override;

 private:
  Parts parts_;
  Source source_;
};

}  // namespace tb
