/*
 * Builds every node of the chart once in awake() and afterwards only places, resizes, recolours
 * and hides them, so Show() can run again and again without creating anything. awake() must have
 * run first, as it fills the node pointers that Show() dereferences. ChartValuesOf() turns the
 * figures into shares of the chart's height, and Show() turns those shares into canvas units.
 */
#include "shell/stats_chart.h"

#include <algorithm>
#include <string>

#include "core/game_stats.h"
#include "engine/node.h"
#include "shell/stats_figures.h"
#include "themes/set_chart_color.h"

namespace tb {
namespace {

constexpr float kBaseline = 3;      // the axis under the bars
constexpr float kStub = 4;          // a score of 0 still shows where its game stands
constexpr float kBarShare = 0.64f;  // of a slot; the rest is the gap to the next bar
constexpr float kDash = 12;
constexpr float kDashGap = 8;
constexpr float kLine = 3;
constexpr float kOutline = 3;
constexpr float kBarRadius = 0.2f;
constexpr Vec2 kScoreBox{140, 30};

}  // namespace

// The pivot is the middle of the lower edge, so callers give a mark's bottom centre as its
// position and its height grows upwards.
Node& MakeChartMark(Node& parent, const std::string& name, SetChartColor::Part part) {
  using Part = SetChartColor::Part;
  const auto shaped = [](Node& n, Shape shape, Part colour) -> Node& {
    auto& image = n.setGraphic<Image>();
    image.shape = shape;
    image.radius = colour == Part::Average ? 0.0f : kBarRadius;
    image.raycastTarget = false;
    n.addBehaviour<SetChartColor>(colour);
    return n;
  };
  Node& n = parent.createChild(name);
  n.rect().anchorMin = n.rect().anchorMax = {0, 0};
  n.rect().pivot = {0.5f, 0};
  shaped(n, part == Part::Average ? Shape::Rect : Shape::RoundedRect, part);
  // The outline is a stretched child, so it follows whatever size Show() gives the bar and needs
  // no handling there.
  if (part == Part::CurrentFill) {
    Node& edge = n.createChild("Edge");
    edge.rect().stretch();
    shaped(edge, Shape::Outline, Part::Current).image()->thickness = kOutline;
  }
  return n;
}

void StatsChart::awake() {
  Node& chart = node();
  chart.rect().sizeDelta = size_;
  Node& axis = MakeChartMark(chart, "Baseline", SetChartColor::Part::Average);
  axis.rect().anchoredPosition = {size_.x / 2, 0};
  axis.rect().sizeDelta = {size_.x, kBaseline};
  // All bars exist up front, the same number to which MakeStatsFigures() cuts the history; Show()
  // hides the ones it has no score for.
  for (std::size_t i = 0; i < GameStats::kChartGames; ++i) {
    bars_.push_back(&MakeChartMark(chart, "Bar" + std::to_string(i), SetChartColor::Part::Bar));
  }
  current_ = &MakeChartMark(chart, "Current", SetChartColor::Part::CurrentFill);

  // Dashes, so the line is not taken for the top of a bar where it crosses one.
  average_ = &chart.createChild("Average");
  average_->rect().anchorMin = average_->rect().anchorMax = {0, 0};
  average_->rect().pivot = {0, 0.5f};
  average_->rect().sizeDelta = {size_.x, kLine};
  // Only whole dashes are laid, one every 20 units: at a width of 100 they start at 0, 20, 40, 60
  // and 80, and the last ends at 92.
  for (float x = 0; x + kDash <= size_.x; x += kDash + kDashGap) {
    Node& dash = MakeChartMark(*average_, "Dash", SetChartColor::Part::Average);
    // Moves the pivot to the left corner, so that x is the dash's left edge and not its middle.
    dash.rect().pivot = {0, 0};
    dash.rect().anchoredPosition = {x, 0};
    dash.rect().sizeDelta = {kDash, kLine};
  }

  bestScore_ = &chart.createChild("BestScore");
  bestScore_->rect().anchorMin = bestScore_->rect().anchorMax = {0, 0};
  bestScore_->rect().pivot = {0.5f, 0};
  bestScore_->rect().sizeDelta = kScoreBox;
  auto& text = bestScore_->setGraphic<Text>();
  text.style.size = 24;
  text.style.bold = true;
  bestScore_->addBehaviour<SetChartColor>(SetChartColor::Part::Best);
}

void StatsChart::Show(const StatsFigures& figures) {
  const ChartValues values = ChartValuesOf(figures);
  // The game in progress takes a slot too. Five finished games and one under way make 6, so the
  // width is still split into 12 slots; from 13 on the slots get narrower.
  const int used = static_cast<int>(values.bars.size()) + (values.current ? 1 : 0);
  const float slot = size_.x / static_cast<float>(std::max(used, kMinSlots));
  // Height of a bar with share 1. For a chart 237 high it is 237 - 34 - 3 = 200, so a share of 0.5
  // gives 100 units and a share of 0 the stub of 4.
  const float room = size_.y - kMarkRoom - kBaseline;
  const auto height = [room](float share) { return std::max(kStub, share * room); };
  const auto place = [&](Node& bar, int index, float share) {
    bar.rect().anchoredPosition = {(static_cast<float>(index) + 0.5f) * slot, kBaseline};
    bar.rect().sizeDelta = {slot * kBarShare, height(share)};
  };

  for (std::size_t i = 0; i < bars_.size(); ++i) {
    Node& bar = *bars_[i];
    const bool shown = i < values.bars.size();
    bar.setActive(shown);
    if (!shown) continue;
    place(bar, static_cast<int>(i), values.bars[i]);
    const bool best = static_cast<int>(i) == values.best;
    // The best bar is set apart by its colour, which a theme change keeps.
    bar.getBehaviour<SetChartColor>()->SetPart(best ? SetChartColor::Part::Best : SetChartColor::Part::Bar);
  }

  current_->setActive(values.current.has_value());
  if (values.current) place(*current_, static_cast<int>(values.bars.size()), *values.current);

  average_->setActive(figures.averageScore.has_value());
  // Uses the bars' scale but without the stub's minimum, so a low average can lie below the top of
  // a stub.
  average_->rect().anchoredPosition = {0, kBaseline + values.average * room};

  bestScore_->setActive(values.best >= 0);
  if (values.best >= 0) {
    // The same index serves the score and its bar, as ChartValuesOf() keeps values.bars in the
    // order of lastScores.
    const auto best = static_cast<std::size_t>(values.best);
    bestScore_->text()->text = std::to_string(figures.lastScores[best]);
    // Over its bar, but kept inside the chart at either end.
    const float x =
        std::clamp((static_cast<float>(best) + 0.5f) * slot, kScoreBox.x / 2, size_.x - kScoreBox.x / 2);
    // Even over a full-height bar the box ends 2 units below the chart's top, since kMarkRoom is
    // 34 and the gap and box take 32. The clamp needs a chart at least 140 wide, or its lower
    // bound would pass the upper.
    bestScore_->rect().anchoredPosition = {x, kBaseline + height(values.bars[best]) + 2};
  }
}

}  // namespace tb
