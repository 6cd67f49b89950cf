// A damaged store: a stored language, theme id or current game id that is unreadable or of the
// wrong type starts the screen on sensible defaults with a log line, and loses nothing else.
#include <string>

#include <gtest/gtest.h>

#include "core/base_game_controller.h"
#include "persistence/game_state.h"
#include "screen_fixture.h"
#include "shell/lang_resolver.h"
#include "themes/theme_controller.h"

namespace tb {
namespace {

using test::TestPreset;

// Store writes raw values past the classes that own them, so a test can plant what they would not
// save themselves. It has to run before Build, which starts the screen from the store.
class StoredBadInputTest : public test::ScreenFixture {
 protected:
  void Store(const std::string& key, const std::string& text) { ctx->prefs().setString(key, text); }
};

TEST_F(StoredBadInputTest, WrongTypedIdsStartOnDefaultsAndKeepTheRest) {
  // Only the game id has the wrong type; coins and purchases in the same record are valid and must
  // survive it.
  Store("UserProgress", R"({"coins": 42, "purchasedItems": ["paid"], "currentGameId": 5})");
  Store("two", R"({"score": 3, "topScore": 90, "field": [], "isGameOver": false, "themeId": 12})");
  // An integer under a key that should hold a text.
  ctx->prefs().setInt(std::string(LangResolver::PrefKey), 3);
  Build({TestPreset("one"), TestPreset("two"), TestPreset("paid", {PriceType::Coins, 10})});
  EXPECT_EQ(screen->CurrentBoard()->node().name(), "one");
  EXPECT_EQ(LangResolver::Instance(*ctx).Language(), "English");
  EXPECT_TRUE(ctx->log().contains("the stored language is not a text"));
  EXPECT_EQ(progress().Coins(), 42);
  EXPECT_TRUE(progress().IsItemPurchased("paid"));

  // Moves from "one" to "two", whose themeId of 12 must give way to the first theme in the list.
  Press("next");
  Frames(2);
  EXPECT_EQ(ThemeController::Instance(*ctx).CurrentTheme(),
            ThemeController::Instance(*ctx).GetThemes().front());
  EXPECT_EQ(progress().GetGameState<GameState>("two")->TopScore(), 90) << "the best score survives";
  Press("next");
  EXPECT_FALSE(screen->Locked()) << "the purchase survives";
}

TEST_F(StoredBadInputTest, AnUnknownStoredGameOpensTheFirstWithALogLineAndKeepsItsSave) {
  Store("UserProgress", R"({"coins": 7, "currentGameId": "retired"})");
  Store("retired", R"({"score": 5, "topScore": 50})");
  Build({TestPreset("one")});
  EXPECT_EQ(screen->CurrentBoard()->node().name(), "one");
  EXPECT_TRUE(ctx->log().contains(R"(no game "retired" here)"));
  // Compared as raw text, so even rewriting the save with equal values would fail.
  EXPECT_EQ(ctx->prefs().getString("retired"), R"({"score": 5, "topScore": 50})");
  EXPECT_EQ(progress().Coins(), 7);
}

TEST_F(StoredBadInputTest, AStoredLanguageThatIsNoNameFallsBackToEnglish) {
  // The last value, taken as a path, would lead to the English file; the expected log line shows
  // it was refused as a name.
  for (const char* stored : {"", "../../etc/passwd", "Engl\nish", "German/../English"}) {
    SCOPED_TRACE(stored);
    // A fresh context for each value keeps an earlier round's log line from satisfying this
    // round's check.
    world.reset();
    ctx = std::make_unique<Context>(test::testOptions());
    world = std::make_unique<World>(*ctx);
    Store(std::string(LangResolver::PrefKey), stored);
    Build();
    EXPECT_EQ(LangResolver::Instance(*ctx).Language(), "English");
    EXPECT_EQ(TextOf("Caption"), "SCORE");
    EXPECT_TRUE(ctx->log().contains("no language file"));
  }
}

}  // namespace
}  // namespace tb
