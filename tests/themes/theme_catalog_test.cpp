// The authored themes themselves: every collection in the asset catalog loads cleanly, follows
// the shop's rules (first theme free, at most 8, ids unique across games), and every number can
// be read on its brick and every control's text on its button (WCAG AA, 4.5:1) — checked on the
// real files, where such faults live.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/log.h"
#include "support/colour_science.h"
#include "support/test_context.h"
#include "themes/chart_colors.h"
#include "themes/control_colors.h"
#include "themes/plain_theme.h"
#include "themes/set_theme_color.h"
#include "themes/themes_collection.h"

namespace tb {
namespace {

constexpr double kMinContrast = 4.5;

double hueDistance(double a, double b) {
  const double d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

// Label i is drawn on brick i; each table is clamped on its own, so the shorter one's last
// entry meets the rest of the longer one.
void expectReadableBricks(const ThemePreset& theme) {
  const std::size_t n = std::max(theme.labelColors.size(), theme.spriteColors.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Color& label = theme.labelColors[std::min(i, theme.labelColors.size() - 1)];
    const Color& brick = theme.spriteColors[std::min(i, theme.spriteColors.size() - 1)];
    EXPECT_GE(test::Contrast(label, brick), kMinContrast) << theme.name << ": number of colour index " << i;
  }
}

// The shell's buttons (new game, paging, buy) draw their text and icons in label colour 0 on
// button colour 0.
void expectReadableControls(const ThemePreset& theme) {
  EXPECT_GE(test::Contrast(theme.labelColors.front(), theme.buttonColors.front()), kMinContrast)
      << theme.name << ": a button's text on the button";
}

void expectReadableText(const ThemePreset& theme) {
  EXPECT_GE(test::Contrast(theme.text, theme.backgroundColor), kMinContrast)
      << theme.name << ": text on the background";
  EXPECT_GE(test::Contrast(theme.text, theme.fieldColor), kMinContrast) << theme.name << ": text on the field";
}

struct CatalogTheme {
  std::string collection;
  std::shared_ptr<ThemePreset> theme;
};

class ThemeCatalogTest : public ::testing::Test {
 protected:
  ThemeCatalogTest() {
    for (const auto& name : ctx.resources().names(ThemesCollection::kResourcePrefix)) {
      collectionNames.push_back(name);
      const auto before = ctx.log().lines().size();
      auto collection = ThemesCollection::Load(ctx.resources(), ctx.log(), name);
      const std::vector<std::string> lines(ctx.log().lines().begin() + static_cast<std::ptrdiff_t>(before),
                                           ctx.log().lines().end());
      logs[name] = lines;
      if (collection) collections[name] = *collection;
    }
  }

  std::vector<CatalogTheme> allThemes() const {
    std::vector<CatalogTheme> out;
    for (const auto& [name, collection] : collections) {
      for (const auto& theme : collection.themes) out.push_back({name, theme});
    }
    return out;
  }

  Context ctx{test::testOptions()};
  std::vector<std::string> collectionNames;
  std::map<std::string, ThemesCollection> collections;
  std::map<std::string, std::vector<std::string>> logs;
};

TEST_F(ThemeCatalogTest, EveryCollectionLoadsWithoutComplaint) {
  ASSERT_FALSE(collectionNames.empty());
  for (const auto& name : collectionNames) {
    EXPECT_TRUE(collections.count(name)) << name << " did not load";
    EXPECT_TRUE(logs[name].empty()) << name << ": " << (logs[name].empty() ? "" : logs[name].front());
  }
}

TEST_F(ThemeCatalogTest, CollectionsFollowTheShopRules) {
  std::map<std::string, std::string> owner;  // theme id -> collection
  for (const auto& [name, collection] : collections) {
    ASSERT_FALSE(collection.themes.empty()) << name;
    EXPECT_LE(collection.themes.size(), 8u) << name << ": the shop shows at most 8 themes";
    EXPECT_EQ(collection.themes.front()->price.value, 0) << name << ": the default theme must be free";
    for (const auto& theme : collection.themes) {
      EXPECT_GE(theme->price.value, 0) << theme->name;
      const auto [it, fresh] = owner.emplace(theme->name, name);
      EXPECT_TRUE(fresh) << theme->name << " is listed by " << it->second << " and " << name
                         << "; ids are item ids and must be unique";
    }
  }
}

TEST_F(ThemeCatalogTest, EveryNumberAndControlIsReadable) {
  for (const auto& [collection, theme] : allThemes()) {
    SCOPED_TRACE(collection);
    expectReadableBricks(*theme);
    expectReadableControls(*theme);
    expectReadableText(*theme);
    for (const Color& c : theme->spriteColors) EXPECT_EQ(c.a, 1.0f) << theme->name << ": bricks are opaque";
  }
}

TEST_F(ThemeCatalogTest, NeighbouringBricksDifferInHueAndLightness) {
  constexpr double kMinLightness = 10;  // CIE L*
  constexpr double kMinHue = 20;        // degrees, between two coloured bricks
  constexpr double kGrey = 15;          // chroma below which a brick has no hue to speak of
  for (const auto& [collection, theme] : allThemes()) {
    const auto& ramp = theme->spriteColors;
    for (std::size_t i = 1; i < ramp.size(); ++i) {
      const test::Lch a = test::ToLch(ramp[i - 1]), b = test::ToLch(ramp[i]);
      EXPECT_GE(std::fabs(a.l - b.l), kMinLightness) << theme->name << ": bricks " << i - 1 << " and " << i;
      if (a.c >= kGrey && b.c >= kGrey) {
        EXPECT_GE(hueDistance(a.h, b.h), kMinHue) << theme->name << ": bricks " << i - 1 << " and " << i;
      } else {
        EXPECT_FALSE(a.c < kGrey && b.c < kGrey) << theme->name << ": two greys side by side at " << i;
      }
    }
  }
}

// Bricks that meet on the ramp (a merge turns one into the next) must not be told apart by
// their numbers alone.
TEST_F(ThemeCatalogTest, NeighbouringBricksAreClearlyDifferentColours) {
  for (const auto& [collection, theme] : allThemes()) {
    const auto& ramp = theme->spriteColors;
    for (std::size_t i = 1; i < ramp.size(); ++i) {
      EXPECT_GE(test::LabDistance(ramp[i - 1], ramp[i]), test::kClearlyDifferent)
          << theme->name << ": bricks " << i - 1 << " and " << i;
    }
  }
}

// WCAG's rule for controls and indicators: 3:1 against what is behind them, for the page dots
// on the background and for one of the keyboard highlight's two outlines on every brick colour
// and on the empty cells.
TEST_F(ThemeCatalogTest, EveryIndicatorStandsOutFromWhatIsBehindIt) {
  constexpr double kNonText = 3.0;
  namespace cc = control_colors;
  const auto colour = [](const ThemePreset& theme, SetThemeColor::ColorType type) {
    return *SetThemeColor::Pick(theme, type);
  };
  for (const auto& [collection, theme] : allThemes()) {
    SCOPED_TRACE(theme->name);
    EXPECT_GE(test::Contrast(colour(*theme, cc::kPageDot), colour(*theme, cc::kPageDotBehind)), kNonText)
        << "page dot";
    const Color inner = colour(*theme, cc::kHighlightInner), outer = colour(*theme, cc::kHighlightOuter);
    std::vector<Color> under = theme->spriteColors;
    under.push_back(theme->emptyColor);
    for (std::size_t i = 0; i < under.size(); ++i) {
      EXPECT_GE(std::max(test::Contrast(inner, under[i]), test::Contrast(outer, under[i])), kNonText)
          << "keyboard highlight over "
          << (i + 1 < under.size() ? "brick colour " + std::to_string(i) : "an empty cell");
    }
  }
}

// The statistics chart is drawn on its card (the field colour): every bar, the average line and
// the outline of the game in progress at 3:1 at least, and the best bar another colour than the
// rest, in every theme, the dark and the colour-blind ones included.
TEST_F(ThemeCatalogTest, EveryMarkOfTheStatisticsChartStandsOutFromItsCard) {
  for (const auto& [collection, theme] : allThemes()) {
    SCOPED_TRACE(theme->name);
    const ChartColors chart = ChartColorsOf(*theme);
    const struct {
      const char* what;
      Color colour;
    } marks[] = {{"bar", chart.bar}, {"best bar", chart.best}, {"average line", chart.average},
                 {"game in progress", chart.current}};
    for (const auto& mark : marks) {
      EXPECT_GE(test::Contrast(mark.colour, theme->fieldColor), kChartContrast) << mark.what;
      EXPECT_EQ(mark.colour.a, 1.0f) << mark.what;
    }
    EXPECT_GE(test::LabDistance(chart.best, chart.bar), test::kClearlyDifferent) << "the best bar stands apart";
  }
}

TEST_F(ThemeCatalogTest, DarkThemesAvoidPureWhiteText) {
  const Color white{1, 1, 1, 1};
  for (const auto& [collection, theme] : allThemes()) {
    if (test::RelativeLuminance(theme->backgroundColor) > 0.05) continue;
    EXPECT_NE(theme->text.withAlpha(1), white) << theme->name;
    for (const Color& c : theme->labelColors) EXPECT_NE(c.withAlpha(1), white) << theme->name;
  }
}

// Dad 11 counts up from 1 with colour index n - 1; the goal is 11, so its ramps reach past it,
// and it offers at least four themes, among them a dark one and a free colour-blind-safe one.
TEST_F(ThemeCatalogTest, Dad11HasFourThemesWithLongRamps) {
  const std::string name = std::string(ThemesCollection::kResourcePrefix) + "dad11";
  ASSERT_TRUE(collections.count(name));
  const auto& themes = collections[name].themes;
  EXPECT_GE(themes.size(), 4u);
  bool dark = false;
  for (const auto& theme : themes) {
    EXPECT_GE(theme->spriteColors.size(), 12u) << theme->name;
    EXPECT_GE(theme->labelColors.size(), 12u) << theme->name;
    dark = dark || test::RelativeLuminance(theme->backgroundColor) < 0.02;
  }
  EXPECT_TRUE(dark) << "no theme with a near-black background";
  const auto safe =
      std::find_if(themes.begin(), themes.end(), [](const auto& t) { return t->name == "dad11_clear"; });
  ASSERT_NE(safe, themes.end()) << "the colour-blind-safe theme";
  EXPECT_EQ((*safe)->price.value, 0) << "nobody should have to earn a readable board";
}

TEST(PlainTheme, IsFreeAndReadable) {
  const auto theme = makePlainTheme();
  EXPECT_EQ(theme->price.value, 0);
  EXPECT_FALSE(theme->buttonColors.empty());
  expectReadableBricks(*theme);
  expectReadableText(*theme);
}

}  // namespace
}  // namespace tb
