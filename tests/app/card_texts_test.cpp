// Every text on the cards and panels, in every language, is set at the size its kind of text
// has and fits its box there: nothing is shrunk to fit, so a card reads the same from one
// language and one game to the next. Measured with the real fonts, as the game draws them.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/game_registry.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene_queries.h"
#include "engine/world.h"
#include "persistence/user_progress.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/sdl_offscreen.h"
#include "platform/sdl/sdl_renderer.h"
#include "shell/lang_resolver.h"
#include "shell/main_screen.h"
#include "support/stuck_board.h"
#include "support/test_context.h"

namespace tb {
namespace {

// SetUp makes one offscreen screen per test, used only to measure text. Open then builds a new
// game for each language, Press steers it to a card by clicking named controls, and ExpectTextsFit
// measures what that card shows.
class CardTextsTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can use screen_ without
  // checking it.
  void SetUp() override {
    std::string error;
    const auto fonts = FontFinder::fromEnvironment().find(quiet_, &error);
    ASSERT_TRUE(fonts) << error;
    screen_ = SdlOffscreen::create(*fonts, nullptr, quiet_, &error, 720, 1280);
    ASSERT_NE(screen_, nullptr) << error;
  }

  // A fresh screen in `language`, on a store prepared by `store`.
  void Open(const std::string& language, const std::function<void(Context&)>& store = {}) {
    // The old world refers to the old context, so it has to go before the next line replaces that
    // context.
    world_.reset();
    ctx_ = std::make_unique<Context>(test::testOptions());
    // The language and the prepared store are written before the screen is built, so the screen
    // starts from them as from an earlier run.
    ctx_->prefs().setString(std::string(LangResolver::PrefKey), language);
    if (store) store(*ctx_);
    RegisterAllGames(GameRegistry::Of(*ctx_));
    world_ = std::make_unique<World>(*ctx_);
    mainScreen_ = std::make_unique<MainScreen>(*ctx_, *world_);
    mainScreen_->Build();
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame();
  }
  // The control is clicked at its centre on the canvas, as a player would. A missing one fails the
  // test but returns from Press alone, so the caller carries on.
  void Press(const std::string& name) {
    Node* control = FindVisibleNode(*world_, name);
    ASSERT_NE(control, nullptr) << name;
    ClickAt(*world_, CanvasCentre(*control));
    Frames(2);
  }

  // Every shown text under the node named `card`, set at its own size in its own box.
  void ExpectTextsFit(const std::string& card, const std::string& situation) {
    Node* root = FindVisibleNode(*world_, card);
    ASSERT_NE(root, nullptr) << card << " in " << situation;
    // Counted so that a card showing no text at all fails instead of passing with nothing
    // measured.
    int texts = 0;
    walk(*root, [&](const Node& n) {
      const Text* text = n.text();
      if (!text || text->text.empty()) return;
      ++texts;
      DrawItem item;
      item.shape = Shape::Text;
      item.text = text->text;
      item.textStyle = text->style;
      const auto corners = n.worldCorners();
      // Corners 0 and 2 lie opposite each other, so their midpoint is the centre and their
      // distance along each axis the size. Corners at (100, 200) and (300, 260) give a centre of
      // (200, 230) and a size of 200 by 60; fabs makes their order irrelevant.
      item.center = (corners[0] + corners[2]) * 0.5f;
      item.size = {std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y)};
      // The renderer reports the size it would really draw at, so any shrinking shows as a smaller
      // number than the style's. The style size is rounded to whole pixels first: 27.6 has to come
      // out as 28.
      EXPECT_EQ(screen_->renderer().text().pixelSizeFor(item, screen_->viewport()),
                std::lround(text->style.size))
          << situation << ": \"" << text->text << "\" (" << n.name() << ") does not fit its box";
    });
    EXPECT_GT(texts, 0) << situation;
  }

  // Stops at an inactive node, so nothing below it is measured either.
  static void walk(const Node& n, const std::function<void(const Node&)>& visit) {
    if (!n.activeInHierarchy()) return;
    visit(n);
    for (std::size_t i = 0; i < n.childCount(); ++i) walk(n.child(i), visit);
  }

  // The names as the language preference stores them; a language is covered only once it is listed
  // here.
  static std::vector<std::string> Languages() {
    return {"English", "German", "French", "Brazilian", "Dutch", "Spanish", "Italian", "Hindi"};
  }

  // Drops every message. It is declared before screen_, which was created with it, and so is
  // destroyed after it.
  Log quiet_{[](LogLevel, std::string_view) {}};
  std::unique_ptr<SdlOffscreen> screen_;
  std::unique_ptr<Context> ctx_;
  std::unique_ptr<World> world_;
  std::unique_ptr<MainScreen> mainScreen_;
};

TEST_F(CardTextsTest, EveryGamesHowToPlayCardFitsInEveryLanguage) {
  for (const auto& language : Languages()) {
    Open(language);
    // The number of games comes from the screen itself, so a newly registered game is covered
    // without a change here.
    const std::size_t games = mainScreen_->Presets().size();
    for (std::size_t i = 0; i < games; ++i) {
      const std::string game = mainScreen_->CurrentPreset()->id;
      Press("help");
      ExpectTextsFit("HowToPlay", language + ", " + game);
      Press("got-it");
      Press("next");
    }
  }
}

TEST_F(CardTextsTest, TheLockedCardTheShopAndTheLanguageListFitInEveryLanguage) {
  for (const auto& language : Languages()) {
    // The same cards are measured with an empty purse and with 500 coins, in case their texts
    // depend on what the player can pay.
    for (const int coins : {0, 500}) {
      const std::string situation = language + " with " + std::to_string(coins) + " coins";
      Open(language, [coins](Context& ctx) {
        UserProgress::Current(ctx).SetCoins(coins);
        UserProgress::Current(ctx).SetCurrentGameId("hexagon");  // a game with a price
      });
      ExpectTextsFit("Locked", situation);
      ExpectTextsFit("LockedBuy", situation);
      // The shop is measured after its second theme is pressed, and closed again before the
      // language list is opened.
      Press("themes");
      Press("theme-2");
      ExpectTextsFit("ThemeShop", situation);
      Press("close");
      Press("language");
      ExpectTextsFit("LanguageSelector", situation);
    }
  }
}

TEST_F(CardTextsTest, TheGameOverCardFitsInEveryLanguage) {
  for (const auto& language : Languages()) {
    // The store gets a stuck board under the game's own key before the screen is built, so the
    // game ends without a move being played.
    Open(language,
         [](Context& ctx) { ctx.prefs().setString("dad11", test::StuckBoardJson(5, 1234, 1000).dump()); });
    // These frames come on top of the two Open runs, giving the card time to appear before it is
    // looked up.
    Frames(30);
    ExpectTextsFit("GameOver", language);
    ExpectTextsFit("GameOverMark", language);
  }
}

}  // namespace
}  // namespace tb
