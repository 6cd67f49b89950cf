// The statistics card: the figures it is given as the player reads them (counts, the average, a
// clock of time played, the game's own measure), the chart's bars on one scale with the best
// one and the game in progress set apart, the words in place of an empty chart, and the card
// opening on the shown game with its time stopped and closing the ways any card closes.
#include "shell/stats_card.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input.h"
#include "persistence/game_state.h"
#include "screen_fixture.h"
#include "shell/stats_figures.h"
#include "shell/unicode_to_kruti_dev.h"
#include "support/temp_dir.h"
#include "themes/chart_colors.h"
#include "themes/theme_controller.h"

namespace tb {
namespace {

// Builds figures that agree with each other: the finished count and the sum are taken from the
// scores, and one more game counts as played, the one on the board. For {10, 20, 60} that is 3
// finished, 4 played and a sum of 90, so an average of 30. The other figures are fixed, so tests
// can compare them with literals.
GameStats Counted(std::vector<std::int32_t> scores) {
  GameStats s;
  s.gamesFinished = static_cast<std::int32_t>(scores.size());
  s.gamesPlayed = s.gamesFinished + 1;
  for (const auto v : scores) s.finishedScoreSum += v;
  // The move has to come after the size and the sum are read, since a moved-from vector can no
  // longer be relied on for either.
  s.lastScores = std::move(scores);
  s.highest = 9;
  s.coinsEarned = 12;
  // 754 s is 12 * 60 + 34, which the card shows as 12:34.
  s.secondsPlayed = 754;
  return s;
}

TEST(StatsFiguresTest, ComeFromTheCountedFiguresAndTheSavedState) {
  const struct {
    const char* what;
    bool over;
    // The score to expect for the game in progress: set while the game runs, empty once the state
    // says it is over, even though the state still holds a score of 35.
    std::optional<std::int32_t> inProgress;
  } cases[] = {{"a game under way", false, 35}, {"the game just ended", true, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state;
    state.SetScore(35);
    state.SetIsGameOver(c.over);
    const StatsFigures f = MakeStatsFigures(Counted({10, 20, 60}), state, "stats_rings_cleared");
    EXPECT_EQ(f.gamesPlayed, 4);
    EXPECT_EQ(f.gamesFinished, 3);
    // The counted scores include a 60, yet 35 is expected: the best comes from the saved state and
    // is not worked out from the list of finished games.
    EXPECT_EQ(f.bestScore, 35) << "the state's best";
    ASSERT_TRUE(f.averageScore);
    EXPECT_DOUBLE_EQ(*f.averageScore, 30.0);
    EXPECT_EQ(f.highest, 9);
    EXPECT_EQ(f.highestText, "stats_rings_cleared");
    EXPECT_EQ(f.coinsEarned, 12);
    EXPECT_EQ(f.secondsPlayed, 754);
    EXPECT_EQ(f.lastScores, (std::vector<std::int32_t>{10, 20, 60}));
    EXPECT_EQ(f.inProgress, c.inProgress);
  }
}

TEST(StatsFiguresTest, BeforeAnyGameFinishesThereIsNoAverageAndTheMeasureHasItsDefaultLabel) {
  GameState state;
  // With zero finished games the average is left unset instead of being divided by zero, and its
  // text becomes an en dash. An empty measure name selects the default label.
  const StatsFigures f = MakeStatsFigures(GameStats{}, state, "");
  EXPECT_FALSE(f.averageScore);
  EXPECT_EQ(AverageText(f), "\u2013");
  EXPECT_EQ(f.highestText, "stats_highest_brick");
}

TEST(StatsFiguresTest, TheChartKeepsOnlyTheNewestGamesItHasRoomFor) {
  std::vector<std::int32_t> scores;
  // Scores 1 to 35 overfill the chart. The list runs oldest first, so the cut is at the front: 6
  // to 35 remain, 30 games, and 1 to 5 are dropped.
  for (std::int32_t i = 1; i <= 35; ++i) scores.push_back(i);
  GameState state;
  const StatsFigures f = MakeStatsFigures(Counted(scores), state, "");
  ASSERT_EQ(f.lastScores.size(), GameStats::kChartGames);
  EXPECT_EQ(f.lastScores.front(), 6);
  EXPECT_EQ(f.lastScores.back(), 35);
}

// Below an hour the clock reads minutes:seconds, from 3600 s on it reads hours:minutes with the
// seconds dropped. So 3725 s (1 h 2 min 5 s) gives 1:02, and 61 s gives 1:01 in the same form. A
// negative time reads as 0:00.
TEST(StatsFiguresTest, TimePlayedAndTheAverageReadAsAPlayerExpects) {
  const struct {
    std::int32_t seconds;
    const char* shown;
  } times[] = {{0, "0:00"},
               {9, "0:09"},
               {61, "1:01"},
               {3599, "59:59"},
               {3600, "1:00"},
               {3725, "1:02"},
               {36000 + 59 * 60 + 59, "10:59"},
               {-5, "0:00"}};
  for (const auto& t : times) EXPECT_EQ(PlayTimeText(t.seconds), t.shown) << t.seconds << " s";
  StatsFigures f;
  // The average is rounded, not cut off: 41.5 gives 42, where truncation would give 41, and 41.49
  // stays at 41.
  f.averageScore = 41.5;
  EXPECT_EQ(AverageText(f), "42");
  f.averageScore = 41.49;
  EXPECT_EQ(AverageText(f), "41");
}

// Each value is divided by the largest among the finished scores, the average and the game in
// progress. With scores 10 and 40 and 80 in progress the scale is 80, so the bars are 0.125 and
// 0.5 and the current one is 1. An average of 50 over scores 10 and 20 sets the scale in the same
// way.
TEST(ChartValuesTest, BarsShareOneScaleWithTheAverageAndTheGameInProgress) {
  const struct {
    const char* what;
    std::vector<std::int32_t> scores;
    std::optional<double> average;
    std::optional<std::int32_t> inProgress;
    std::vector<float> bars;
    // Index into the bars, or -1 when there are none. Equal bests go to the later one, so {40, 10,
    // 40} gives 2.
    int best;
    float averageAt;
    // Empty means no game in progress, while 0 means one that has not scored yet; the two must
    // stay distinct.
    std::optional<float> current;
  } cases[] = {
      {"the tallest bar fills the chart",
       {10, 40, 20},
       70.0 / 3,
       std::nullopt,
       {0.25f, 1, 0.5f},
       1,
       70.0f / 3 / 40,
       std::nullopt},
      {"a game in progress above them all sets the scale",
       {10, 40},
       25.0,
       80,
       {0.125f, 0.5f},
       1,
       25.0f / 80,
       1.0f},
      {"of equal bests the latest is marked", {40, 10, 40}, 30.0, 0, {1, 0.25f, 1}, 2, 0.75f, 0.0f},
      {"an average over older, better games stays on the chart",
       {10, 20},
       50.0,
       std::nullopt,
       {0.2f, 0.4f},
       1,
       1.0f,
       std::nullopt},
      {"scores of nothing draw no bar and divide by nothing", {0, 0}, 0.0, 0, {0, 0}, 1, 0, 0.0f},
      {"no finished game", {}, std::nullopt, 5, {}, -1, 0, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StatsFigures f;
    f.lastScores = c.scores;
    f.averageScore = c.average;
    f.inProgress = c.inProgress;
    const ChartValues v = ChartValuesOf(f);
    // Fatal on a mismatch, because the loop below indexes both vectors by the expected size.
    ASSERT_EQ(v.bars.size(), c.bars.size());
    for (std::size_t i = 0; i < c.bars.size(); ++i) EXPECT_FLOAT_EQ(v.bars[i], c.bars[i]) << "bar " << i;
    EXPECT_EQ(v.best, c.best);
    EXPECT_NEAR(v.average, c.averageAt, 1e-6);
    EXPECT_EQ(v.current.has_value(), c.current.has_value());
    // Both must hold a value before either is dereferenced; a mismatch has already been reported
    // by the check above.
    if (c.current && v.current) {
      EXPECT_FLOAT_EQ(*v.current, *c.current);
    }
  }
}

class StatsCardTest : public test::ScreenFixture {
 protected:
  // The behaviour sits on the inner Card node, not on the StatsCard node around it. Tests use it
  // to call Show with figures of their own. Build must have run first, as the lookups are
  // dereferenced unchecked.
  StatsCard& Card() {
    Node* card = world->find("StatsCard")->find("Card");
    return *card->getBehaviour<StatsCard>();
  }
  Node& Chart() { return *world->find("StatsCard")->find("Chart"); }
  // A node that does not exist counts as not shown, and so does an active one under a hidden
  // parent.
  bool Shown(const std::string& name) {
    Node* n = world->find("StatsCard")->find(name);
    return n && n->activeInHierarchy();
  }
  std::string ValueOf(const std::string& tile) {
    return world->find("StatsCard")->find(tile)->find("Value")->text()->text;
  }
  std::string CaptionOf(const std::string& tile) {
    return world->find("StatsCard")->find(tile)->find("Caption")->text()->text;
  }
  // Looks up a node for every place in the chart and dereferences it, so unused bars have to exist
  // and be inactive, not be absent.
  int BarsShown() {
    int n = 0;
    for (std::size_t i = 0; i < GameStats::kChartGames; ++i)
      n += Chart().find("Bar" + std::to_string(i))->activeInHierarchy() ? 1 : 0;
    return n;
  }
};

TEST_F(StatsCardTest, OpensOnTheShownGameWithItsTimeStopped) {
  Build();
  ASSERT_TRUE(Press("stats"));
  ASSERT_TRUE(Shown("Card"));
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_EQ(world->find("StatsCard")->find("Heading")->text()->text, "Dad 11");
  EXPECT_EQ(CaptionOf("GamesPlayed"), "Games played");
  EXPECT_EQ(CaptionOf("Highest"), "Highest brick");
  EXPECT_EQ(ValueOf("TimePlayed"), "0:00");
  ASSERT_TRUE(Press("stats-close"));
  EXPECT_FALSE(Shown("Card"));
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(StatsCardTest, WithNoFinishedGameItSaysSoInsteadOfDrawingAnEmptyChart) {
  Build();
  ASSERT_TRUE(Press("stats"));
  StatsFigures f;
  // Everything else keeps its default, so there is a score in progress but no finished game and no
  // average.
  f.inProgress = 12;
  // Replaces the figures on the card that is already open.
  Card().Show(f);
  EXPECT_TRUE(Shown("NoFinishedGame"));
  EXPECT_EQ(world->find("StatsCard")->find("NoFinishedGame")->text()->text, "No finished game yet");
  // A game in progress alone is not enough for a chart, even though it has a value that could be
  // drawn.
  EXPECT_FALSE(Shown("Chart"));
  EXPECT_FALSE(Shown("Legend"));
  EXPECT_EQ(ValueOf("AverageScore"), "\u2013");
}

TEST_F(StatsCardTest, ShowsTheFiguresAndChartsTheFinishedGames) {
  Build();
  ASSERT_TRUE(Press("stats"));
  GameState state;
  // 25 is below the best finished score of 50, which tells the two bests apart: the BestScore tile
  // shows the state's 25, the chart's label shows the 50 of its tallest bar.
  state.SetScore(25);
  const StatsFigures f = MakeStatsFigures(Counted({10, 50, 40}), state, "stats_rings_cleared");
  Card().Show(f);
  Frames(1);
  EXPECT_EQ(ValueOf("GamesPlayed"), "4");
  EXPECT_EQ(ValueOf("GamesFinished"), "3");
  EXPECT_EQ(ValueOf("BestScore"), "25");
  // 100 / 3 is 33.33, shown as 33.
  EXPECT_EQ(ValueOf("AverageScore"), "33");
  EXPECT_EQ(ValueOf("Highest"), "9");
  EXPECT_EQ(CaptionOf("Highest"), "Most rings cleared") << "the game names its own measure";
  EXPECT_EQ(ValueOf("CoinsEarned"), "12");
  EXPECT_EQ(ValueOf("TimePlayed"), "12:34");

  EXPECT_FALSE(Shown("NoFinishedGame"));
  EXPECT_EQ(BarsShown(), 3);
  // The expected colours are derived from the current theme, so the checks do not depend on one
  // palette.
  const ChartColors colors = ChartColorsOf(*ThemeController::Instance(*ctx).CurrentTheme());
  const auto colourOf = [&](const std::string& name) { return Chart().find(name)->graphic()->color; };
  EXPECT_EQ(colourOf("Bar0"), colors.bar);
  EXPECT_EQ(colourOf("Bar1"), colors.best) << "the best bar is set apart";
  EXPECT_EQ(colourOf("Bar2"), colors.bar);
  EXPECT_EQ(Chart().find("BestScore")->text()->text, "50");
  // Position plus height gives the upper edge of a bar that is placed by its foot, so tops can be
  // compared directly.
  const auto top = [&](const std::string& name) {
    const RectTransform& r = Chart().find(name)->rect();
    return r.anchoredPosition.y + r.sizeDelta.y;
  };
  EXPECT_GT(top("Bar1"), top("Bar2"));
  EXPECT_GT(top("Bar2"), top("Bar0"));
  EXPECT_GT(Chart().find("Bar1")->rect().anchoredPosition.x, Chart().find("Bar0")->rect().anchoredPosition.x)
      << "oldest on the left";
  ASSERT_TRUE(Shown("Current")) << "the game in progress";
  EXPECT_GT(Chart().find("Current")->rect().anchoredPosition.x,
            Chart().find("Bar2")->rect().anchoredPosition.x);
  EXPECT_LT(colourOf("Current").a, 1.0f) << "drawn lighter";
  // The average of 33.3 lies between the scores 10 and 40, so its line must run above the top of
  // Bar0 and below that of Bar2.
  const float averageY = Chart().find("Average")->rect().anchoredPosition.y;
  EXPECT_GT(averageY, top("Bar0"));
  EXPECT_LT(averageY, top("Bar2"));
  EXPECT_TRUE(Shown("LegendCurrent"));

  // The same card for a game that has just ended: no bar for a game in progress.
  state.SetIsGameOver(true);
  // Shown again without closing, so the bar and legend entry left by the previous figures must be
  // hidden and the game's own caption must give way to the default.
  Card().Show(MakeStatsFigures(Counted({10, 50, 40}), state, ""));
  EXPECT_FALSE(Shown("Current"));
  EXPECT_FALSE(Shown("LegendCurrent"));
  EXPECT_EQ(CaptionOf("Highest"), "Highest brick");
}

// Its labels are fixed texts like every card's: in Hindi with a legacy font configured they are
// converted for it, while the numbers stay digits in the ordinary font.
TEST_F(StatsCardTest, InHindiWithALegacyFontItsLabelsTakeTheLegacyPath) {
  test::TempDir dir;
  // The content is no real font; the test looks at the label's text and style flag, not at drawn
  // glyphs.
  std::ofstream(dir.path() / "legacy.ttf") << "font";
  auto options = test::testOptions();
  options.systemLanguage = "Hindi";
  options.legacyDevanagariFont = dir.file("legacy.ttf");
  // The old world has to go before its context, which the next assignment destroys.
  world.reset();
  ctx = std::make_unique<Context>(options);
  world = std::make_unique<World>(*ctx);
  Build();
  ASSERT_TRUE(Press("stats"));
  const Node& caption = *world->find("StatsCard")->find("GamesPlayed")->find("Caption");
  EXPECT_EQ(caption.text()->text,
            UnicodeToKrutiDev("\u0916\u0947\u0932\u0947 \u0917\u090f \u0916\u0947\u0932"));
  EXPECT_TRUE(caption.text()->style.legacyFont);
  const Node& value = *world->find("StatsCard")->find("GamesPlayed")->find("Value");
  EXPECT_EQ(value.text()->text, "1") << "the game on the board is one played";
  EXPECT_FALSE(value.text()->style.legacyFont);
}

// The statistics and how-to-play cards put away alike: by their control, a tap beside the card
// or Escape; a tap on the card itself, or a shortcut key for a control under it, keeps it open.
TEST_F(StatsCardTest, CardsCloseByTheirControlATapOutsideOrEscape) {
  // The veil is the node whose activity tells whether the card is open; the control is the button
  // that closes it.
  const struct {
    const char* open;
    const char* veil;
    const char* control;
  } cards[] = {{"stats", "StatsCard", "stats-close"}, {"help", "HowToPlay", "got-it"}};
  enum class Way { Control, TapOutside, Escape };
  // Built once for all six rounds, so each way of closing must also leave a screen on which the
  // next card can open.
  Build();
  for (const auto& card : cards) {
    for (const Way way : {Way::Control, Way::TapOutside, Way::Escape}) {
      SCOPED_TRACE(std::string(card.open) + " closed by " + std::to_string(static_cast<int>(way)));
      ASSERT_TRUE(Press(card.open));
      Node& veil = *world->find(card.veil);
      ClickAt(*world, CanvasCentre(*veil.find("Card")));
      Frames(1);
      ASSERT_TRUE(veil.activeInHierarchy()) << "a tap on the card is the card's";
      for (const Key shortcut : {Key::N, Key::M}) {
        ctx->input().pressKey(shortcut);
        Frames(1);
        ASSERT_TRUE(veil.activeInHierarchy()) << "the shortcut keys reach no control under a card";
      }
      switch (way) {
        case Way::Control:
          ASSERT_TRUE(Press(card.control));
          break;
        case Way::TapOutside:
          // This point must lie outside both cards; on a card the tap would keep it open.
          ClickAt(*world, {360, 40});
          Frames(1);
          break;
        case Way::Escape:
          ctx->input().pressKey(Key::Escape);
          Frames(1);
          break;
      }
      EXPECT_FALSE(veil.activeInHierarchy());
      EXPECT_EQ(timeScale(), 1.0f);
    }
  }
}

}  // namespace
}  // namespace tb
