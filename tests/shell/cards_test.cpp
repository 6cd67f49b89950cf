// The cards and panels as a player sees them: what each shows in which situation and that their
// parts never overlap — the locked card's hint and buy button, the theme shop's sheet and tiles,
// the game-over card under the final board, centred titles, the language in use, the unlock
// moment.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base_game_controller.h"
#include "core/board_view.h"
#include "engine/animator.h"
#include "engine/recording_audio_backend.h"
#include "screen_fixture.h"
#include "shell/lang_resolver.h"
#include "shell/ui_resolver.h"
#include "support/stuck_board.h"

namespace tb {
namespace {

using test::TestPreset;

constexpr Price kPrice{PriceType::Coins, 50};

struct Box {
  float left, bottom, right, top;
  float centreX() const { return (left + right) / 2; }
};

Box CanvasBox(const Node& node) {
  const auto corners = node.worldCorners();
  Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec2& c : corners) {
    b.left = std::min(b.left, c.x);
    b.right = std::max(b.right, c.x);
    b.bottom = std::min(b.bottom, c.y);
    b.top = std::max(b.top, c.y);
  }
  return b;
}

bool Overlap(const Box& a, const Box& b) {
  constexpr float kTouch = 0.5f;  // boxes that only touch do not overlap
  return a.left < b.right - kTouch && b.left < a.right - kTouch && a.bottom < b.top - kTouch &&
         b.bottom < a.top - kTouch;
}

class CardsTest : public test::ScreenFixture {
 protected:
  RecordingAudioBackend& audio = RecordingAudioBackend::install(ctx->audio());

  void BuildLocked(int coins) {
    progress().SetCoins(coins);
    progress().SetCurrentGameId("locked");
    Build({TestPreset("free"), TestPreset("locked", kPrice)});
  }
  // The first shown node of that name under `within`.
  static Node* ShownIn(Node& within, const std::string& name) {
    for (std::size_t i = 0; i < within.childCount(); ++i) {
      Node& c = within.child(i);
      if (!c.activeInHierarchy()) continue;
      if (c.name() == name) return &c;
      if (Node* found = ShownIn(c, name)) return found;
    }
    return nullptr;
  }
  // The named parts under `within`, each where it is shown; fails when two shown ones overlap.
  void ExpectNoOverlap(const std::string& within, const std::vector<std::string>& names) {
    Node* parent = world->find(within);
    ASSERT_NE(parent, nullptr) << within;
    std::vector<std::pair<std::string, Box>> shown;
    for (const auto& name : names) {
      if (Node* n = ShownIn(*parent, name)) shown.emplace_back(name, CanvasBox(*n));
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        EXPECT_FALSE(Overlap(shown[i].second, shown[j].second))
            << shown[i].first << " and " << shown[j].first;
      }
    }
  }
  static bool PlayedUnlock(const RecordingAudioBackend& backend) {
    return std::any_of(backend.plays.begin(), backend.plays.end(),
                       [](const auto& p) { return p.clip == "unlock"; });
  }
  void StoreStuckBoard(const std::string& id, int score, int topScore) {
    ctx->prefs().setString(id, test::StuckBoardJson(4, score, topScore).dump());
  }
};

// The hint says how to unlock only while the coins fall short, in the very place the buy button
// takes once they cover the price.
TEST_F(CardsTest, TheLockedCardShowsTheHintOrTheBuyButtonNeverBoth) {
  const struct {
    int coins;
    bool hint, buy;
  } cases[] = {{0, true, false}, {49, true, false}, {50, false, true}, {500, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    world.reset();  // a world goes before the context its boards store into
    ctx = std::make_unique<Context>(test::testOptions());
    world = std::make_unique<World>(*ctx);
    BuildLocked(c.coins);
    EXPECT_EQ(Visible("Hint"), c.hint);
    EXPECT_EQ(Visible("buy"), c.buy);
    ExpectNoOverlap("BoardStage", {"LockIcon", "Heading", "Price", "Hint", "buy"});
    for (const char* part : {"Hint", "buy"}) {
      if (Node* n = FindVisibleNode(*world, part)) {
        const Box card = CanvasBox(*world->find("Locked")), box = CanvasBox(*n);
        EXPECT_TRUE(box.left >= card.left && box.right <= card.right) << part << " stays on the card";
      }
    }
  }
}

TEST_F(CardsTest, TheShopsHintFollowsTheCoinsOfTheThemeTriedOn) {
  progress().SetCoins(10);
  Build();
  Press("themes");
  Press("theme-2");  // 100 coins
  EXPECT_TRUE(Visible("Hint"));
  EXPECT_FALSE(Visible("theme-buy"));
  Press("close");
  progress().SetCoins(100);
  Press("themes");
  Press("theme-2");
  EXPECT_FALSE(Visible("Hint"));
  EXPECT_TRUE(Visible("theme-buy"));
  ExpectNoOverlap("ThemeBuyArea", {"Price", "Hint", "theme-buy"});
  ExpectNoOverlap("ThemeShop", {"Tiles", "ThemeBuyArea", "close", "Heading"});
}

// A second tap in the same place must reach the same tile: the sheet is laid out when it opens
// and stays put, whatever is tapped and however many frames pass.
TEST_F(CardsTest, TheShopsTilesStayWhereTheyAreWhileItIsOpen) {
  Build();
  Press("themes");
  std::array<Box, 4> before;
  for (int i = 0; i < 4; ++i) before[i] = CanvasBox(*world->find("theme-" + std::to_string(i)));
  Press("theme-1");
  Frames(10);
  Press("theme-2");
  for (int i = 0; i < 4; ++i) {
    const Box now = CanvasBox(*world->find("theme-" + std::to_string(i)));
    EXPECT_FLOAT_EQ(now.bottom, before[i].bottom) << "theme-" << i;
    EXPECT_FLOAT_EQ(now.left, before[i].left) << "theme-" << i;
  }
  ExpectNoOverlap("ThemeShop", {"theme-0", "theme-1", "theme-2", "theme-3", "theme-play", "close"});
  ExpectNoOverlap("theme-3", {"Brick 0", "Brick 1", "Brick 2", "Brick 3", "Price", "Ads", "Check"});
}

// Trying a theme on shows it on the board: the shop is a sheet below the board's middle, and
// the veil over the rest of the screen is clear.
TEST_F(CardsTest, TheShopLeavesTheBoardInView) {
  Build();
  Press("themes");
  const Box sheet = CanvasBox(*world->find("ThemeShop")->find("Card"));
  const Box field = CanvasBox(*screen->CurrentBoard()->fieldTransform);
  EXPECT_LT(sheet.top, field.bottom + (field.top - field.bottom) * 0.25f)
      << "three quarters of the board show";
  EXPECT_EQ(world->find("ThemeShop")->image()->color.a, 0.0f);
}

// The final board stays in view under the card, the score row keeps its third box, and the card
// says "New best" exactly when the score is the best.
TEST_F(CardsTest, GameOverKeepsTheFinalBoardAndTheScoreRowAndSaysNewBest) {
  const struct {
    int score, topScore;
    bool newBest;
  } cases[] = {{30, 20, true}, {30, 30, true}, {10, 40, false}, {0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " against " + std::to_string(c.topScore));
    world.reset();  // a world goes before the context its boards store into
    ctx = std::make_unique<Context>(test::testOptions());
    world = std::make_unique<World>(*ctx);
    StoreStuckBoard("g", c.score, c.topScore);
    Build({TestPreset("g")});
    Frames(30);
    ASSERT_TRUE(screen->GameOverShown());
    EXPECT_EQ(Visible("NewBest"), c.newBest);
    EXPECT_EQ(TextOf("FinalScore"), std::to_string(c.score));
    EXPECT_FALSE(Visible("restart") && FindVisibleNode(*world, "restart")->parent()->name() != "play-again");
    ASSERT_TRUE(Visible("GameOverMark"));
    const Box mark = CanvasBox(*FindVisibleNode(*world, "Mark"));
    const Box best = CanvasBox(*world->find("Best"));
    EXPECT_FLOAT_EQ(mark.bottom, CanvasBox(*world->find("restart")).bottom) << "in the restart's place";
    EXPECT_GT(mark.left, best.right);
    const Box field = CanvasBox(*screen->CurrentBoard()->fieldTransform);
    EXPECT_FALSE(Overlap(CanvasBox(*world->find("GameOver")), field)) << "the final board stays in view";
    ExpectNoOverlap("GameOver", {"ScoreCaption", "FinalScore", "NewBest", "play-again"});
  }
}

TEST_F(CardsTest, CardTitlesStandCentredOverTheirCards) {
  Build();
  for (const char* opener : {"help", "language"}) {
    SCOPED_TRACE(opener);
    ASSERT_TRUE(Press(opener));
    Node* card = FindVisibleNode(*world, "Card");
    ASSERT_NE(card, nullptr);
    const Node* heading = card->find("Heading");
    ASSERT_NE(heading, nullptr);
    EXPECT_NEAR(CanvasBox(*heading).centreX(), CanvasBox(*card).centreX(), 0.5f);
    EXPECT_FALSE(Overlap(CanvasBox(*heading), CanvasBox(*card->find("close"))));
    Press("close");
  }
}

TEST_F(CardsTest, TheLanguageListMarksTheLanguageInUse) {
  Build();
  Press("language");
  ASSERT_TRUE(Press("language-German"));
  Press("language");
  for (const char* language : {"English", "German", "Hindi"}) {
    SCOPED_TRACE(language);
    Node* row = world->find(std::string("language-") + language);
    ASSERT_NE(row, nullptr);
    const bool inUse = std::string(language) == "German";
    EXPECT_EQ(row->find("Check")->activeSelf(), inUse);
    EXPECT_EQ(row->find("Label")->text()->style.bold, inUse);
  }
}

TEST_F(CardsTest, BuyingAGameOrAThemeHasItsMoment) {
  BuildLocked(300);
  ASSERT_TRUE(Press("buy"));
  EXPECT_TRUE(PlayedUnlock(audio));
  EXPECT_NE(FindVisibleNode(*world, "UnlockEffect"), nullptr);
  Frames(60);
  EXPECT_EQ(world->find("UnlockEffect"), nullptr) << "it ends on its own";

  world.reset();  // a world goes before the context its boards store into
  ctx = std::make_unique<Context>(test::testOptions());
  world = std::make_unique<World>(*ctx);
  auto& themeAudio = RecordingAudioBackend::install(ctx->audio());
  progress().SetCoins(300);
  Build();
  Press("themes");
  Press("theme-2");
  ASSERT_TRUE(Press("theme-buy"));
  EXPECT_TRUE(PlayedUnlock(themeAudio));
  EXPECT_NE(world->find("theme-2")->find("UnlockEffect"), nullptr);
}

// A locked game's own controls (the rings' piece, the preview) dim under the same veil as its
// board: all of them are drawn before the veil, inside it.
TEST_F(CardsTest, EverythingOfALockedGameDimsAlike) {
  for (const char* game : {"rings", "hexagon"}) {
    SCOPED_TRACE(game);
    world.reset();  // a world goes before the context its boards store into
    ctx = std::make_unique<Context>(test::testOptions());
    world = std::make_unique<World>(*ctx);
    progress().SetCurrentGameId(game);
    Build();
    ASSERT_TRUE(screen->Locked());
    std::vector<const Node*> controls;
    const std::function<void(const Node&)> collect = [&](const Node& n) {
      controls.push_back(&n);
      for (std::size_t i = 0; i < n.childCount(); ++i) collect(n.child(i));
    };
    collect(*world->find("GameControls"));
    const Box veil = CanvasBox(*world->find("ControlsBlocker"));
    int drawn = 0;
    for (const Node* n : controls) {
      if (!n->activeInHierarchy() || !n->graphic()) continue;
      ++drawn;
      const Box box = CanvasBox(*n);
      constexpr float kEps = 0.01f;
      EXPECT_TRUE(box.left >= veil.left - kEps && box.right <= veil.right + kEps &&
                  box.bottom >= veil.bottom - kEps && box.top <= veil.top + kEps)
          << n->name() << " lies outside the veil: " << box.left << "," << box.bottom << " " << box.right
          << "," << box.top << " in " << veil.left << "," << veil.bottom << " " << veil.right << ","
          << veil.top;
      EXPECT_FALSE(n->isDescendantOf(*world->find("ControlsBlocker")));
    }
    EXPECT_GT(drawn, 0);
    // Later siblings draw on top: the veil comes after the controls.
    Node& root = *world->find("GameControls")->parent();
    EXPECT_GT(world->find("ControlsBlocker")->siblingIndex(), world->find("GameControls")->siblingIndex());
    EXPECT_EQ(world->find("ControlsBlocker")->parent(), &root);
    EXPECT_TRUE(world->find("ControlsBlocker")->activeInHierarchy());
  }
}

TEST_F(CardsTest, ThePathMovePreviewIsCaptionedNextInTheLanguageInUse) {
  progress().SetCurrentGameId("pathmove");
  Build();
  ASSERT_TRUE(Visible("ControlsCaption"));
  EXPECT_EQ(TextOf("ControlsCaption"), "Next");
  Press("language");
  Press("language-Italian");
  EXPECT_EQ(TextOf("ControlsCaption"), "Prossimi");
}

}  // namespace
}  // namespace tb
