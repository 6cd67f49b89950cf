// Builds the statistics card: a veil and a card with the game's name, "Statistics", a tile per
// figure and the chart with its caption and legend. A portrait screen stacks the tiles over the
// chart; a landscape one sets them side by side, so neither is shrunk to fit the other's shape.
// Time stands still while it is open (its veil pauses it); it closes by its control, a tap
// outside it or Escape.
#include <algorithm>
#include <map>
#include <string>

#include "engine/button.h"
#include "engine/node.h"
#include "shell/game_text.h"
#include "shell/lang_text.h"
#include "shell/panel.h"
#include "shell/panel_dismiss.h"
#include "shell/screen_layout.h"
#include "shell/screen_views.h"
#include "shell/stats_card.h"
#include "shell/stats_chart.h"
#include "shell/toggle.h"
#include "shell/ui_factory.h"
#include "themes/set_chart_color.h"

namespace tb {
namespace {

constexpr float kMargin = 32;
constexpr float kTileHeight = 92;
constexpr float kTileGap = 12;
constexpr int kTileColumns = 2;
constexpr float kLegendTextSize = 22;

// Where the card's parts go, in the card's units (origin at its lower-left corner).
struct StatsCardPlan {
  Vec2 card;
  LayoutBox heading;
  LayoutBox caption;
  Vec2 tilesTopLeft;
  float tilesWidth = 0;
  LayoutBox chartCaption;
  LayoutBox chart;
  LayoutBox legend;
};

// Under the heading and caption (as on the how-to-play card) the tiles, then the chart; in
// landscape the chart stands to the tiles' right, and the heading beside the close control
// rather than under it, so the height goes to the figures.
StatsCardPlan PlanFor(bool landscape) {
  StatsCardPlan p;
  p.card = landscape ? Vec2{1200, 620} : Vec2{656, 1010};
  const float headingY = p.card.y - (landscape ? 60.0f : 124.0f);
  const float besideClose = landscape ? 208.0f : 48.0f;
  p.heading = {{p.card.x / 2, headingY}, {p.card.x - besideClose, 64}};
  p.caption = {{p.card.x / 2, headingY - 62}, {p.card.x - std::max(besideClose, 80.0f), 44}};
  const float bodyTop = headingY - 102;
  if (landscape) {
    p.tilesTopLeft = {kMargin, bodyTop};
    p.tilesWidth = 552;
    const float left = kMargin + p.tilesWidth + kMargin, width = p.card.x - kMargin - left;
    const float x = left + width / 2;
    p.chartCaption = {{x, bodyTop - 18}, {width, 36}};
    p.legend = {{x, 52}, {width, 40}};
    const float chartTop = bodyTop - 46, chartBottom = 88;
    p.chart = {{x, (chartTop + chartBottom) / 2}, {width, chartTop - chartBottom}};
  } else {
    const float width = p.card.x - 2 * kMargin, x = p.card.x / 2;
    p.tilesTopLeft = {kMargin, bodyTop};
    p.tilesWidth = width;
    p.chartCaption = {{x, 340}, {width, 36}};
    p.legend = {{x, 44}, {width, 40}};
    p.chart = {{x, 196}, {width, 240}};
  }
  return p;
}

// A figure's tile: its label over its value; returns the value's text node.
Node& FigureTile(Node& card, const StatsFigureRow& row, Vec2 centre, Vec2 size, LangText*& label) {
  Node& tile = MakePanel(card, row.name, centre, size, SetThemeColor::ColorType::Background, 0, 0.22f);
  Node& caption =
      MakeText(tile, "Caption", {row.english, 24, true}, {size.x / 2, size.y - 24}, {size.x - 20, 28});
  label = &caption.addBehaviour<LangText>(row.textId);
  return MakeText(tile, "Value", {"0", 40, true}, {size.x / 2, 30}, {size.x - 20, 44});
}

// One entry of the legend: a small sample of the mark and what it stands for.
Node& LegendEntry(Node& legend, const std::string& name, const char* textId, const char* english, float x,
                  float width, SetChartColor::Part part, Vec2 sample) {
  Node& entry = legend.createChild(name);
  entry.rect().anchorMin = entry.rect().anchorMax = {0, 0};
  entry.rect().anchoredPosition = {x + width / 2, legend.rect().sizeDelta.y / 2};
  entry.rect().sizeDelta = {width, legend.rect().sizeDelta.y};
  Node& swatch = MakeChartMark(entry, "Sample", part);
  swatch.rect().anchoredPosition = {18, (entry.rect().sizeDelta.y - sample.y) / 2};
  swatch.rect().sizeDelta = sample;
  TextSpec spec{english, kLegendTextSize, false, HAlign::Left};
  Localize(MakeText(entry, "Label", spec, {44 + (width - 44) / 2, entry.rect().sizeDelta.y / 2},
                    {width - 44, entry.rect().sizeDelta.y}),
           textId);
  return entry;
}

}  // namespace

void BuildStatsCard(Node& root, Toggle& showToggle, const ScreenLayout& layout,
                    const std::map<std::string, std::string>& titles, std::function<StatsFigures()> figures) {
  const StatsCardPlan plan = PlanFor(layout.landscape);
  const Vec2 card = plan.card;
  Node& content = MakeVeil(root, "StatsCard");
  Node& panel = MakePanel(content, "Card", ScreenLayout::kPortraitCanvas * 0.5f, card,
                          SetThemeColor::ColorType::Field, 0, 0.06f);
  Node& close = MakeIconControl(panel, "stats-close", "Icons/close", {card.x - 52, card.y - 52}, 72);
  close.getBehaviour<SetThemeColor>()->colorType = SetThemeColor::ColorType::Background;
  auto& closeButton = close.addBehaviour<Button>();
  MakeText(panel, "Heading", {"", kCardTitleSize, true}, plan.heading.centre, plan.heading.size)
      .addBehaviour<GameText>("_name", "", titles);
  Localize(MakeText(panel, "Caption", {"Statistics", kCardSubtitleSize, true}, plan.caption.centre,
                    plan.caption.size),
           "stats_title");

  StatsCard::Parts parts;
  const auto& rows = StatsFigureRows();
  const float tileWidth = (plan.tilesWidth - (kTileColumns - 1) * kTileGap) / kTileColumns;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int column = static_cast<int>(i) % kTileColumns, row = static_cast<int>(i) / kTileColumns;
    // A last figure alone on its row takes the row's whole width.
    const bool alone = i + 1 == rows.size() && column == 0;
    const Vec2 size{alone ? plan.tilesWidth : tileWidth, kTileHeight};
    const Vec2 centre{
        plan.tilesTopLeft.x + (alone ? plan.tilesWidth / 2
                                     : static_cast<float>(column) * (tileWidth + kTileGap) + tileWidth / 2),
        plan.tilesTopLeft.y - static_cast<float>(row) * (kTileHeight + kTileGap) - kTileHeight / 2};
    LangText* label = nullptr;
    parts.values[i] = &FigureTile(panel, rows[i], centre, size, label);
    if (!*rows[i].textId) parts.measureLabel = label;
  }

  // The chart, its caption and its legend show and hide together.
  Node& chartArea = panel.createChild("ChartArea");
  chartArea.rect().stretch();
  Localize(MakeText(chartArea, "ChartCaption", {"Last 30 games", 26, true}, plan.chartCaption.centre,
                    plan.chartCaption.size),
           "stats_last_games");
  Node& chart = chartArea.createChild("Chart");
  chart.rect().anchorMin = chart.rect().anchorMax = {0, 0};
  chart.rect().anchoredPosition = plan.chart.centre;
  parts.chart = &chart.addBehaviour<StatsChart>(plan.chart.size);
  parts.chartArea = &chartArea;

  Node& legend = chartArea.createChild("Legend");
  legend.rect().anchorMin = legend.rect().anchorMax = {0, 0};
  legend.rect().anchoredPosition = plan.legend.centre;
  legend.rect().sizeDelta = plan.legend.size;
  const float entry = plan.legend.size.x / 3;
  LegendEntry(legend, "LegendBest", "stats_legend_best", "Best", 0, entry, SetChartColor::Part::Best,
              {24, 24});
  LegendEntry(legend, "LegendAverage", "stats_legend_average", "Average", entry, entry,
              SetChartColor::Part::Average, {28, 4});
  parts.legendCurrent = &LegendEntry(legend, "LegendCurrent", "stats_legend_current", "This game", 2 * entry,
                                     entry, SetChartColor::Part::CurrentFill, {24, 24});

  TextSpec none{"No finished game yet", kCardSubtitleSize};
  Node& noGames = MakeText(panel, "NoFinishedGame", none, {plan.chart.centre.x, plan.chart.centre.y + 40},
                           {plan.chart.size.x, 120});
  noGames.text()->style.wrap = true;
  Localize(noGames, "stats_no_finished");
  parts.noGames = &noGames;

  panel.addBehaviour<StatsCard>(parts, std::move(figures));
  content.addBehaviour<PanelDismiss>(showToggle);
  root.createChild("StatsPanel")
      .addBehaviour<Panel>(&showToggle, std::vector<Button*>{&closeButton}, &content);
  content.setActive(false);
}

}  // namespace tb
