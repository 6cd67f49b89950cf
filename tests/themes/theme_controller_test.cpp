// The theme controller over a small asset folder with two games: what becomes current on launch,
// on a game switch and back, what a progress change that is no switch leaves alone, what is
// stored and when, and the plain fallback for a game whose themes cannot be read.
#include "themes/theme_controller.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "persistence/user_progress.h"
#include "theme_assets.h"
#include "themes/plain_theme.h"

namespace tb {
namespace {

using test::Json;

// Game "a" has themes a_light (free), a_dark, a_pop; game "b" has b_one (free) and b_two.
class ThemeControllerTest : public ::testing::Test {
 protected:
  // The files go to disk here, before launch() makes the first context. a_light and b_one take
  // themeJson's default price of 0; the other three cost 50, 100 and 70, so a test has to list
  // them as purchased to have the player own them.
  ThemeControllerTest() {
    assets.preset("a_light", test::themeJson("#a1"));
    assets.preset("a_dark", test::themeJson("#a2", 50));
    assets.preset("a_pop", test::themeJson("#a3", 100));
    assets.preset("b_one", test::themeJson("#b1"));
    assets.preset("b_two", test::themeJson("#b2", 70));
    assets.collection("a", {"a_light", "a_dark", "a_pop"});
    assets.collection("b", {"b_one", "b_two"});
  }

  // Launches with "a" as the current game; `stored` holds the stored game states by id, and
  // `purchased` the items bought.
  ThemeController& launch(const std::map<std::string, std::string>& stored = {},
                          const std::string& game = "a", const std::vector<std::string>& purchased = {}) {
    // Each launch lists the asset folder anew, so a test that loops over cases can add files
    // between rounds. Assigning the new context destroys the previous one, and with it goes the
    // validity of references taken from it.
    ctx = assets.context();
    // The preferences are filled before the first call to ThemeController::Instance on this
    // context, so the controller meets them as a save left by an earlier run.
    ctx->prefs().setString("UserProgress",
                           Json{{"currentGameId", game}, {"purchasedItems", purchased}}.dump());
    // A game's state is stored under the bare game id, so game "a" has the key "a" beside
    // "UserProgress".
    for (const auto& [id, text] : stored) ctx->prefs().setString(id, text);
    auto& controller = ThemeController::Instance(*ctx);
    // Connected once the controller exists, so the theme chosen on launch is not recorded, only
    // later announcements. The list is not emptied here: a test that launches repeatedly and
    // records changes must clear it between rounds.
    changes = controller.ThemeChanged.connect([this](const ThemePreset& t) { changed.push_back(t.name); });
    return controller;
  }
  // Looked up from ctx on each call, so after another launch it gives the progress of the new
  // context.
  UserProgress& progress() { return UserProgress::Current(*ctx); }
  static std::string state(const std::string& themeId) { return Json{{"themeId", themeId}}.dump(); }
  // Reads the stored text rather than asking UserProgress, so it shows what was really written. A
  // game without state and a state without a themeId both give "(none)".
  std::string storedThemeId(const std::string& game) const {
    return Json::parse(ctx->prefs().getString(game, "{}")).value("themeId", std::string("(none)"));
  }
  static std::vector<std::string> names(const std::vector<std::shared_ptr<ThemePreset>>& themes) {
    std::vector<std::string> out;
    out.reserve(themes.size());
    for (const auto& t : themes) out.push_back(t->name);
    return out;
  }

  // Declared before ctx, and so destroyed after it: the folder object outlives the context whose
  // catalog lists it.
  test::ThemeAssets assets;
  std::unique_ptr<Context> ctx;
  std::vector<std::string> changed;
  Connection changes;
};

TEST_F(ThemeControllerTest, FirstLaunchShowsTheFirstThemeAndStoresNothing) {
  auto& controller = launch();
  const std::string progressText = ctx->prefs().getString("UserProgress");
  EXPECT_EQ(controller.CurrentTheme()->name, "a_light");
  EXPECT_EQ(controller.CurrentGameId(), "a");
  EXPECT_EQ(names(controller.GetThemes()), (std::vector<std::string>{"a_light", "a_dark", "a_pop"}));
  // Falling back to the first theme is a choice of what to show, not a choice by the player, so it
  // must not create a state for the game.
  EXPECT_FALSE(ctx->prefs().hasKey("a"));
  EXPECT_EQ(ctx->prefs().getString("UserProgress"), progressText);
  EXPECT_FALSE(ctx->log().contains("Themes:"));
}

// A paid theme is stored only once it is bought; a stored one that never was (an edited or
// damaged save) gives way to the first theme the player has.
TEST_F(ThemeControllerTest, TheStoredThemeOfTheGameBecomesCurrentIfThePlayerHasIt) {
  struct Case {
    const char* stored;
    std::vector<std::string> purchased;
    const char* shown;
  };
  // In the third row a_pop costs 100 and nothing was bought, so a_light is shown. In the fourth,
  // owning a_dark does not unlock a_pop, and the fallback is still a_light, because it comes first
  // in the collection and is free.
  const Case cases[] = {
      {"a_pop", {"a_pop"}, "a_pop"},
      {"a_light", {}, "a_light"},
      {"a_pop", {}, "a_light"},
      {"a_pop", {"a_dark"}, "a_light"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " shows " + c.shown);
    auto& controller = launch({{"a", state(c.stored)}}, "a", c.purchased);
    EXPECT_EQ(controller.CurrentTheme()->name, c.shown);
    // The message is expected exactly when the shown theme differs from the stored one: in the
    // last two rows, and not in the first two.
    EXPECT_EQ(
        ctx->log().contains("the stored theme \"a_pop\" of game \"a\" was never bought; showing \"a_light\""),
        std::string(c.shown) != c.stored);
  }
}

TEST_F(ThemeControllerTest, AStoredIdNoLongerInTheCollectionFallsBackAndStaysStored) {
  auto& controller = launch({{"a", state("a_retired")}});
  EXPECT_EQ(controller.CurrentTheme()->name, "a_light");
  // The fallback affects the display only. Progress and the stored state both keep the unknown id,
  // so showing a_light does not overwrite the player's choice.
  EXPECT_EQ(progress().CurrentThemeId(), "a_retired");
  EXPECT_EQ(storedThemeId("a"), "a_retired");
}

TEST_F(ThemeControllerTest, PagingLoadsTheOtherGamesThemesAndPagingBackRestoresTheFirst) {
  struct Case {
    const char* bStored = nullptr;  // nullptr: game b has never run
    const char* bShows = nullptr;
  };
  // The stored b_gone is not in game b's collection, so the first theme, b_one, takes its place,
  // just as when b has no state at all.
  const Case cases[] = {{nullptr, "b_one"}, {"b_two", "b_two"}, {"b_gone", "b_one"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bStored ? c.bStored : "no state");
    std::map<std::string, std::string> stored{{"a", state("a_dark")}};
    if (c.bStored) stored["b"] = state(c.bStored);
    // Both a_dark and b_two have a price; without these purchases the controller would fall back
    // to a_light and b_one.
    auto& controller = launch(stored, "a", {"a_dark", "b_two"});
    ASSERT_EQ(controller.CurrentTheme()->name, "a_dark");

    // The test never tells the controller about the switch; it has to follow the change of game in
    // the progress.
    progress().SetCurrentGameId("b");
    EXPECT_EQ(controller.CurrentGameId(), "b");
    EXPECT_EQ(names(controller.GetThemes()), (std::vector<std::string>{"b_one", "b_two"}));
    EXPECT_EQ(controller.CurrentTheme()->name, c.bShows);
    // One entry per switch: the theme of the new game is announced once, with no theme in between.
    EXPECT_EQ(changed, (std::vector<std::string>{c.bShows}));

    progress().SetCurrentGameId("a");
    EXPECT_EQ(controller.CurrentTheme()->name, "a_dark");
    EXPECT_EQ(changed, (std::vector<std::string>{c.bShows, "a_dark"}));
    EXPECT_EQ(storedThemeId("a"), "a_dark");
    // The fixture's list lives through all the cases; without this the next one would start with
    // the names of this one and the comparisons would fail.
    changed.clear();
  }
}

TEST_F(ThemeControllerTest, ProgressChangesThatKeepTheGameReloadNothing) {
  struct Case {
    const char* what = nullptr;
    std::function<void(UserProgress&)> change;
  };
  const Case cases[] = {
      {"coins", [](UserProgress& p) { p.SetCoins(p.Coins() + 5); }},
      {"purchase", [](UserProgress& p) { p.OnItemPurchased("a_dark"); }},
      {"purchase progress", [](UserProgress& p) { p.SetItemPurchaseProgress("a_pop", 10); }},
      {"theme id", [](UserProgress& p) { p.SetCurrentThemeId("a_pop"); }},
      {"same game", [](UserProgress& p) { p.SetCurrentGameId("a"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& controller = launch({{"a", state("a_dark")}}, "a", {"a_dark"});
    // The vectors hold shared pointers, so comparing them later compares the theme objects, not
    // their names. A second read would make new objects and show up even with the same ids, and
    // holding the old ones keeps their addresses from being reused.
    const auto before = controller.GetThemes();
    const auto current = controller.CurrentTheme();
    c.change(progress());
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(controller.CurrentTheme(), current);
    EXPECT_EQ(controller.GetThemes(), before) << "the collection was read again";
  }
}

TEST_F(ThemeControllerTest, SettingTheCurrentThemeAgainStillAnnouncesItOnce) {
  auto& controller = launch();
  const auto theme = controller.CurrentTheme();
  // The controller does not skip a theme that is already current: listeners hear of it again.
  controller.SetCurrentTheme(theme);
  EXPECT_EQ(changed, (std::vector<std::string>{"a_light"}));
  EXPECT_EQ(controller.CurrentTheme(), theme);
}

TEST_F(ThemeControllerTest, SettingAThemeShowsItWithoutStoringIt) {
  auto& controller = launch({{"a", state("a_light")}});
  // a_dark costs 50 and was not bought, yet it can be shown: ownership is not a condition for
  // SetCurrentTheme.
  const auto dark = controller.GetThemes()[1];
  controller.SetCurrentTheme(dark);
  EXPECT_EQ(controller.CurrentTheme(), dark);
  EXPECT_EQ(changed, (std::vector<std::string>{"a_dark"}));
  EXPECT_EQ(storedThemeId("a"), "a_light");
}

TEST_F(ThemeControllerTest, ANullThemeIsRefused) {
  auto& controller = launch();
  const auto before = controller.CurrentTheme();
  controller.SetCurrentTheme(nullptr);
  EXPECT_EQ(controller.CurrentTheme(), before);
  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(ctx->log().contains("refused"));
}

TEST_F(ThemeControllerTest, SavingStoresTheThemeAsTheCurrentGamesTheme) {
  auto& controller = launch({{"a", state("")}});
  int updates = 0;
  // Connected before the theme is set, so the single update expected below covers both calls:
  // saving causes it, and setting adds none.
  auto counting = progress().ProgressUpdate.connect([&] { ++updates; });
  controller.SetCurrentTheme(controller.GetThemes()[2]);
  controller.SaveCurrentTheme();
  EXPECT_EQ(storedThemeId("a"), "a_pop");
  EXPECT_EQ(progress().CurrentThemeId(), "a_pop");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(changed, (std::vector<std::string>{"a_pop"})) << "saving is no change of theme";
}

TEST_F(ThemeControllerTest, GetThemesHandsOutACopy) {
  auto& controller = launch();
  auto copy = controller.GetThemes();
  // The themes themselves are shared; only the array is new.
  EXPECT_EQ(copy[1], controller.GetThemes()[1]);
  // Changes both an element and the length of the copy, so a shared array would show either way.
  copy[0] = copy[2];
  copy.pop_back();
  EXPECT_EQ(names(controller.GetThemes()), (std::vector<std::string>{"a_light", "a_dark", "a_pop"}));
}

TEST_F(ThemeControllerTest, BuyingRecordsTheThemeBeforeAnnouncingIt) {
  auto& controller = launch();
  const auto dark = controller.GetThemes()[1];
  EXPECT_FALSE(controller.IsThemePurchased(*dark));
  EXPECT_FALSE(controller.IsThemePurchased(*controller.GetThemes()[0])) << "free is not bought";

  std::vector<std::string> bought;
  // The checks inside run while the signal is being sent, so a listener can count on the purchase
  // being recorded, both through the controller and in the stored progress text.
  auto purchased = controller.ThemePurchased.connect([&](const ThemePreset& t) {
    bought.push_back(t.name);
    EXPECT_TRUE(controller.IsThemePurchased(t));
    EXPECT_NE(ctx->prefs().getString("UserProgress").find("a_dark"), std::string::npos);
  });
  controller.OnThemePurchased(dark);
  // Also proves that the listener ran; otherwise its checks would have been passed over in
  // silence.
  EXPECT_EQ(bought, (std::vector<std::string>{"a_dark"}));
  EXPECT_TRUE(controller.IsThemePurchased(*dark));
  // Buying does not switch to the theme.
  EXPECT_TRUE(changed.empty());
}

TEST_F(ThemeControllerTest, OneControllerPerContext) {
  auto& controller = launch();
  EXPECT_EQ(&ThemeController::Instance(*ctx), &controller);
}

TEST_F(ThemeControllerTest, AGameWithoutUsableThemesIsShownInThePlainTheme) {
  struct Case {
    const char* what = nullptr;
    std::function<void(const test::ThemeAssets&)> author;
  };
  // The cases share one folder and files stay in it, so the one without a collection must come
  // first; each later case overwrites the collection file of game c.
  const Case cases[] = {
      {"no collection", [](const test::ThemeAssets&) {}},
      {"not JSON",
       [](const test::ThemeAssets& a) { a.write("Themes/ThemesCollectionc.json", "{\"themes\": ["); }},
      {"no themes array",
       [](const test::ThemeAssets& a) { a.write("Themes/ThemesCollectionc.json", "{\"themes\": 3}"); }},
      {"empty list", [](const test::ThemeAssets& a) { a.collection("c", {}); }},
      {"only missing themes", [](const test::ThemeAssets& a) { a.collection("c", {"c_nowhere"}); }},
      {"only broken themes",
       [](const test::ThemeAssets& a) {
         // The price is a bare number instead of an object, and the colours are missing.
         a.preset("c_bad", Json{{"price", 0}});
         a.collection("c", {"c_bad"});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.author(assets);
    auto& controller = launch({}, "c");
    EXPECT_EQ(controller.CurrentTheme()->name, kPlainThemeName);
    EXPECT_EQ(names(controller.GetThemes()), (std::vector<std::string>{kPlainThemeName}));
    EXPECT_TRUE(ctx->log().contains("game \"c\" uses the built-in plain theme"));

    // The game's own themes come back with the next game that has them.
    progress().SetCurrentGameId("a");
    // The plain theme does not stick: a switch of game reads that game's collection as usual.
    EXPECT_EQ(controller.CurrentTheme()->name, "a_light");
  }
}

// A broken theme keeps its place, so the shop's tiles and the default theme stay where the
// collection put them; only a repeated id is dropped.
TEST_F(ThemeControllerTest, BrokenEntriesKeepTheirPlaceAndRepeatedOnesAreLeftOut) {
  // The price is well formed, but everything else a theme needs is absent, which lets the check
  // below show that the 5 is not carried over.
  assets.preset("a_bad", Json{{"price", {{"type", "Coins"}, {"value", 5}}}});
  assets.collection("a", {"a_light", "a_bad", "a_missing", "a_light", "a_pop"});
  auto& controller = launch();
  const auto themes = controller.GetThemes();
  // Five entries give four themes: the second a_light is dropped, while a_bad and a_missing hold
  // the second and third place under their own ids.
  EXPECT_EQ(names(themes), (std::vector<std::string>{"a_light", "a_bad", "a_missing", "a_pop"}));
  std::vector<bool> broken;
  for (const auto& theme : themes) broken.push_back(theme->broken_);
  EXPECT_EQ(broken, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(themes[1]->price.value, 0) << "a broken theme is never sold";
  EXPECT_TRUE(ctx->log().contains("theme \"a_bad\" is not usable"));
  EXPECT_TRUE(ctx->log().contains("no theme \"a_missing\""));
  EXPECT_TRUE(ctx->log().contains("lists \"a_light\" twice"));
}

TEST_F(ThemeControllerTest, ADefaultThemeThatIsNotFreeIsReported) {
  assets.collection("a", {"a_dark", "a_light"});
  auto& controller = launch();
  // With nothing stored, the first theme is shown even though it costs 50 and was not bought; the
  // free a_light behind it is not preferred, and the log reports the collection's mistake.
  EXPECT_EQ(controller.CurrentTheme()->name, "a_dark");
  EXPECT_TRUE(ctx->log().contains("is the game's default but is not free"));
}

}  // namespace
}  // namespace tb
