// The statistics card's chart: one bar per finished game, oldest on the left, the best bar in
// its own colour with its score over it, a dashed line across at the average, and the game in
// progress as a lighter, outlined bar after the last one. Bars keep one width from a handful of
// games up to the full thirty, so a short history reads as short rather than stretched.
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "themes/set_chart_color.h"

namespace tb {

class Node;
struct StatsFigures;

// One of the chart's marks, anchored at its parent's lower-left corner and standing on its own
// lower edge: a bar (rounded; the game in progress lighter inside an outline) or, for the
// average, a plain strip. The legend shows the same marks.
Node& MakeChartMark(Node& parent, const std::string& name, SetChartColor::Part part);

class StatsChart final : public Behaviour {
 public:
  // The room it has on its node, in canvas units (the node is sized to it).
  explicit StatsChart(Vec2 size) : size_(size) {}

  void Show(const StatsFigures& figures);

  // Room over the tallest bar for the best score's number.
  static constexpr float kMarkRoom = 34;
  // Fewer games than this still get bars of this many slots' width.
  static constexpr int kMinSlots = 12;

 protected:
  void awake() override;

 private:
  Vec2 size_;
  std::vector<Node*> bars_;
  Node* current_ = nullptr;
  Node* average_ = nullptr;
  Node* bestScore_ = nullptr;
};

}  // namespace tb
