// The theme shop on the real screen with Dad 11's themes: the tiles, try-on and its revert on
// closing, buying, and a collection with a broken theme.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/pref_store.h"
#include "persistence/game_state.h"
#include "screen_fixture.h"
#include "shell/theme_panel.h"
#include "shell/theme_preview.h"
#include "support/temp_dir.h"
#include "themes/theme_controller.h"

namespace tb {
namespace {

class ThemeShopTest : public test::ScreenFixture {
 protected:
  ThemeController& themes() { return ThemeController::Instance(*ctx); }
  std::string Current() { return themes().CurrentTheme()->name; }
  // Reads the saved record itself, not the controller, so a test can tell the theme on screen from
  // the one that was kept. It gives three answers: a marker when there is no record, an empty
  // string when the record has no theme id, and otherwise the id.
  std::string StoredTheme() {
    const auto text = ctx->prefs().getString("dad11");
    return text.empty() ? "(nothing stored)" : nlohmann::json::parse(text).value("themeId", "");
  }
  // Asks for the mark's own flag, which does not depend on whether the shop around it is open.
  bool CheckOn(int tile) { return world->find("theme-" + std::to_string(tile))->find("Check")->activeSelf(); }
  std::string TilePrice(int tile) {
    return world->find("theme-" + std::to_string(tile))->find("Price")->text()->text;
  }
};

TEST_F(ThemeShopTest, OpeningShowsOneTilePerThemeTheCheckMarkAndThePlayButton) {
  Build();
  ASSERT_TRUE(Press("themes"));
  // Looks at eight tile nodes, of which only the first four, one for each theme, may be visible.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Visible("theme-" + std::to_string(i)), i < 4) << i;
  EXPECT_TRUE(CheckOn(0));
  EXPECT_FALSE(CheckOn(2));
  EXPECT_TRUE(Visible("theme-play"));
  EXPECT_FALSE(Visible("ThemeBuyArea"));
  EXPECT_EQ(TilePrice(0), "") << "free";
  EXPECT_EQ(TilePrice(2), "100");
}

TEST_F(ThemeShopTest, TryingALockedThemeRepaintsAndOffersItAndClosingRevertsAndStoresTheLastAvailable) {
  Build();
  Press("themes");
  ASSERT_TRUE(Press("theme-1"));  // free: becomes the last available theme
  ASSERT_TRUE(Press("theme-2"));  // 100 coins, not owned
  EXPECT_EQ(Current(), "dad11_night");
  EXPECT_EQ(world->find("Background")->image()->color, themes().CurrentTheme()->backgroundColor)
      << "repainted";
  EXPECT_TRUE(CheckOn(2));
  EXPECT_FALSE(CheckOn(1));
  EXPECT_FALSE(Visible("theme-play"));
  // The buy area appears for any locked theme tried on here, but its button needs the coins: 0 is
  // short of the price of 100.
  EXPECT_TRUE(Visible("ThemeBuyArea"));
  EXPECT_FALSE(Visible("theme-buy")) << "0 coins";
  // Not even the free theme picked just before has been stored yet; that happens on closing.
  EXPECT_EQ(StoredTheme(), "") << "a try-on stores nothing";

  ASSERT_TRUE(Press("close"));
  // Closing goes back to the free theme-1 picked along the way, not to the theme the shop opened
  // with.
  EXPECT_EQ(Current(), "dad11_clear");
  EXPECT_EQ(StoredTheme(), "dad11_clear");
  EXPECT_FALSE(Visible("ThemeShop"));
}

TEST_F(ThemeShopTest, TryOnThenCloseRevertsToTheThemeInUseAndStoresNothingNew) {
  Build();
  Press("themes");
  Press("theme-3");
  Press("close");
  // Only a locked theme was tried, so there is no later available choice to fall back on.
  EXPECT_EQ(Current(), "dad11_classic");
  EXPECT_EQ(StoredTheme(), "dad11_classic") << "the theme in use when the shop opened";
  EXPECT_FALSE(progress().IsItemPurchased("dad11_ocean"));
}

TEST_F(ThemeShopTest, BuyingTakesThePriceRecordsOnceAndMakesItTheGamesTheme) {
  // Enough for the price of 150 once, leaving 110.
  progress().SetCoins(260);
  Build();
  for (int i = 0; i < 3; ++i) {  // a shop opened several times registers its purchase handler once
    Press("themes");
    Press("close");
  }
  Press("themes");
  Press("theme-3");
  ASSERT_TRUE(Press("theme-buy"));
  EXPECT_EQ(progress().Coins(), 110);
  const auto stored = nlohmann::json::parse(ctx->prefs().getString("UserProgress"));
  // Compared as a whole array, so an item recorded twice by a repeated handler would fail here.
  EXPECT_EQ(stored["purchasedItems"], nlohmann::json::array({"dad11_ocean"}));
  EXPECT_EQ(StoredTheme(), "dad11_ocean");
  EXPECT_EQ(TilePrice(3), "");
  EXPECT_TRUE(Visible("theme-play"));
  EXPECT_FALSE(Visible("ThemeBuyArea"));
  Press("theme-play");
  EXPECT_EQ(Current(), "dad11_ocean");
  EXPECT_FALSE(Visible("ThemeShop"));
}

TEST_F(ThemeShopTest, APurchaseIsOneCommitOfTheLowerBalanceTheItemAndTheTheme) {
  progress().SetCoins(260);
  Build();
  Press("themes");
  Press("theme-3");
  std::vector<nlohmann::json> commits;  // the progress record as each commit left it
  // Hooked up after the try-on, so only commits made by the purchase are counted.
  ctx->prefs().onCommit(
      [&] { commits.push_back(nlohmann::json::parse(ctx->prefs().getString("UserProgress"))); });
  ASSERT_TRUE(Press("theme-buy"));
  // The callback holds a reference to the local vector, so it must be removed before the test ends
  // and a later commit can call it.
  ctx->prefs().onCommit(nullptr);
  ASSERT_EQ(commits.size(), 1u)
      << "a kill between two commits would leave the coins spent and the theme locked";
  EXPECT_EQ(commits.front()["coins"], 110);
  EXPECT_EQ(commits.front()["purchasedItems"], nlohmann::json::array({"dad11_ocean"}));
  EXPECT_EQ(StoredTheme(), "dad11_ocean");
}

// A theme that cannot be read keeps its tile (shown unavailable) so the others keep their places.
TEST_F(ThemeShopTest, ABrokenThemeKeepsItsTileAndCannotBeTriedOn) {
  test::TempDir dir;
  std::filesystem::copy(TB_ASSETS_DIR, dir.path(), std::filesystem::copy_options::recursive);
  // Overwrites one preset in the copied assets with JSON that parses but has a text for its price.
  // The copy must come first, as it creates the folder and would fail on a file already there.
  std::ofstream(dir.path() / "Themes" / "Presets" / "dad11_night.json") << R"({"price": "free"})";
  auto options = test::testOptions();
  options.assetsDir = dir.path();
  world.reset();  // a world goes before the context its boards store into
  ctx = std::make_unique<Context>(options);
  world = std::make_unique<World>(*ctx);
  Build();
  Press("themes");
  EXPECT_TRUE(Visible("theme-3")) << "the fourth theme stays fourth";
  EXPECT_TRUE(world->find("theme-2")->find("Unavailable")->activeSelf());
  EXPECT_FALSE(world->find("theme-3")->find("Unavailable")->activeSelf());
  // The press result is left unchecked; what counts is that the theme in use stays the same.
  Press("theme-2");
  EXPECT_EQ(Current(), "dad11_classic");
  EXPECT_TRUE(ctx->log().contains("dad11_night"));
}

}  // namespace
}  // namespace tb
