// What the rings game ships: its preset as the game is sold, a theme collection in which every
// theme has a ring colour and a distinct mark for every colour the game can put in play (so
// "Current theme has not enough ring colors" never shows), the line effect, and its name and
// how-to-play card in every language.
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "core/effect_template.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "games/rings/ring_cell_template.h"
#include "games/rings/ring_mark.h"
#include "games/rings/rings_controller.h"
#include "games/rings/rings_settings.h"
#include "persistence/user_progress.h"
#include "support/test_context.h"
#include "themes/theme_controller.h"
#include "themes/themes_collection.h"

namespace tb {
namespace {

TEST(RingsAssets, ThePresetIsTheGameAsSold) {
  Context ctx(test::testOptions());
  const auto preset = ctx.resources().json("Games/rings");
  // The lines below dereference the preset, so the test stops here when it is absent.
  ASSERT_TRUE(preset);
  EXPECT_EQ((*preset)["id"], "rings");
  EXPECT_EQ((*preset)["title"], "Rings");
  EXPECT_EQ((*preset)["controller"], "GameController_Rings");
  EXPECT_EQ((*preset)["price"]["value"], 100);
  const auto& board = (*preset)["board"];
  EXPECT_EQ(board["bricksCount"], nlohmann::ordered_json({3, 3}));
  const RingsSettings s = RingsSettings::FromBoard(board, ctx.log());
  EXPECT_EQ(s.startColorsCount, 3);
  EXPECT_EQ(s.colorsCount, 8);
  // Five thresholds lead from the 3 starting colours to the full 8, one colour each. A change to
  // either count or to this list has to keep the three in step.
  EXPECT_EQ(s.scoresForUpgrade, (std::vector<std::int32_t>{50, 150, 400, 800, 1500}));
  ASSERT_EQ(s.colorsProbabilities.size(), 8u);
  for (float w : s.colorsProbabilities) EXPECT_EQ(w, s.colorsProbabilities.front()) << "equal weights";
  // FromBoard is handed the log, so an empty log also shows that it had nothing to report about
  // the shipped board.
  EXPECT_TRUE(ctx.log().lines().empty());

  const auto catalog = ctx.resources().json("Games/Catalog");
  ASSERT_TRUE(catalog);
  EXPECT_EQ((*catalog)["games"].back(), "rings") << "the rings game pages last";
  EXPECT_TRUE(EffectTemplate::Load(ctx.resources(), "LineVFX", ctx.log()));
}

TEST(RingsAssets, EveryThemeHasAColourAndADistinctMarkForEveryColourInPlay) {
  Context ctx(test::testOptions());
  const auto collection = ThemesCollection::Load(ctx.resources(), ctx.log(),
                                                 std::string(ThemesCollection::kResourcePrefix) + "rings");
  ASSERT_TRUE(collection);
  EXPECT_GE(collection->themes.size(), 4u);
  constexpr std::size_t kColours = 8;  // the preset's colorsCount
  for (const auto& theme : collection->themes) {
    SCOPED_TRACE(theme->name);
    EXPECT_GE(theme->spriteColors.size(), kColours);
    // This is an assertion, unlike the check above it, because the loop below indexes the marks up
    // to 7 and would read past the end of a shorter list.
    ASSERT_GE(theme->ringMarks.size(), kColours);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < kColours; ++i) {
      EXPECT_TRUE(RingMarkNamed(theme->ringMarks[i])) << "\"" << theme->ringMarks[i] << "\" is not a mark";
      // The insertion reports false when the name is already in the set, which is how a repeated
      // mark is found.
      EXPECT_TRUE(seen.insert(theme->ringMarks[i]).second)
          << "two colours share the mark " << theme->ringMarks[i];
    }
  }
}

TEST(RingsAssets, EveryColourPaintsInEveryShippedTheme) {
  Context ctx(test::testOptions());
  // Set before the cell is made and the themes are fetched, so that GetThemes returns the themes
  // of this game.
  UserProgress::Current(ctx).SetCurrentGameId("rings");
  World world(ctx);
  RingCellTemplate t;
  t.size = {200, 200};
  RingsController& cell = t.Instantiate(world.root(), "Cell");
  world.frame();
  auto& themes = ThemeController::Instance(ctx);
  for (const auto& theme : themes.GetThemes()) {
    themes.SetCurrentTheme(theme);
    for (int c = 0; c < 8; ++c) {
      // Pairs each colour with its predecessor: 0 gives {0, 7, -1}, 1 gives {1, 0, -1}, and 7
      // gives {7, 6, -1}. Over the eight rounds every colour is painted in both the big and the
      // middle slot. The slots are written directly, because Merge would leave a taken slot as it
      // is.
      cell.ringStates = {c, c == 0 ? 7 : c - 1, -1};
      // Writing the slots directly repaints nothing, so the paint is asked for by hand.
      cell.UpdateColors(*theme);
    }
  }
  EXPECT_FALSE(ctx.log().contains(RingsController::kNotEnoughColors));
}

TEST(RingsAssets, EveryLanguageNamesTheGameAndExplainsIt) {
  Context ctx(test::testOptions());
  const auto languages = ctx.resources().names("Languages/");
  ASSERT_GE(languages.size(), 8u);
  for (const auto& name : languages) {
    SCOPED_TRACE(name);
    const auto text = ctx.resources().text(name);
    ASSERT_TRUE(text);
    std::set<std::string> keys;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
      const auto eq = line.find('=');
      // A key counts only if text follows the first equals sign. A line "rings_name=" has its sign
      // at index 10 and a length of 11, so it is skipped and the language fails as if the key were
      // absent.
      if (eq != std::string::npos && eq + 1 < line.size()) keys.insert(line.substr(0, eq));
    }
    EXPECT_TRUE(keys.contains("rings_name"));
    EXPECT_TRUE(keys.contains("rings_howto"));
  }
}

}  // namespace
}  // namespace tb
