// The game selector through the real screen, with test games: which game opens, paging and its
// wrap-around, one board at a time, locked games (frozen time, blocker, price and buy), buying,
// the game-over panel with minimising, restart and the Pause component.
#include "shell/game_selector.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/base_game_controller.h"
#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/context.h"
#include "engine/input.h"
#include "engine/scene_queries.h"
#include "persistence/game_state.h"
#include "screen_fixture.h"
#include "shell/open_url_button.h"
#include "shell/pause.h"
#include "support/pair_game.h"

namespace tb {
namespace {

using test::TestPreset;

// Price of a game that has to be bought. The tests below lean on the number: the label must read
// "150", and a purse set to 150 covers it with nothing left over.
constexpr Price kPaid{PriceType::Coins, 150};

// Every test calls Build before anything else that touches the screen; the helpers read the
// screen, world and context that ScreenFixture holds.
class GameSelectorTest : public test::ScreenFixture {
 protected:
  // "three" is the locked game and stands last, so from "one" a single "previous" wraps round to
  // it and a single "next" from there comes back to a free game.
  void BuildThree() { Build({TestPreset("one"), TestPreset("two"), TestPreset("three", kPaid)}); }
  // A board's node carries the id of its game, so ids can be compared directly. "(none)" makes a
  // comparison fail with a readable text instead of dereferencing a null board.
  std::string Shown() { return screen->CurrentBoard() ? screen->CurrentBoard()->node().name() : "(none)"; }
  // Needs a current board. Ask again after paging, buying or restarting rather than keeping the
  // reference, because it belongs to the board shown at the moment of the call.
  Animator& BoardAnimator() { return *screen->CurrentBoard()->fieldAnimator; }
  // Gives the move between Big, Middle and Small the frames it needs to arrive; currentState is
  // compared after this. It also serves while the time scale is 0.
  void SettleDisplay() { Frames(30); }
  // Read from the progress, not from the screen, so comparing it with Shown() checks that the two
  // agree.
  std::string Stored() { return progress().CurrentGameId(); }
};

TEST_F(GameSelectorTest, TheStoredGameOpensAndAnUnknownOrMissingIdOpensTheFirst) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  // "gone" matches no built game. "TWO" differs from "two" in case alone and still falls back to
  // the first game, so ids are compared case-sensitively.
  for (const Case c : {Case{"", "one"}, Case{"two", "two"}, Case{"gone", "one"}, Case{"TWO", "one"}}) {
    SCOPED_TRACE(c.stored);
    world.reset();  // a world goes before the context its boards store into
    // Showing a game stores its id, so a context shared between cases would hand one case's result
    // to the next as its starting point.
    ctx = std::make_unique<Context>(test::testOptions());
    world = std::make_unique<World>(*ctx);
    if (*c.stored) progress().SetCurrentGameId(c.stored);
    BuildThree();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Stored(), c.shown) << "the shown game becomes the stored one";
  }
}

TEST_F(GameSelectorTest, PagingWrapsBothWays) {
  BuildThree();
  // Starting at "one", the third press wraps from the last game to the first and the fourth shows
  // that paging carries on from there.
  const char* forward[] = {"two", "three", "one", "two"};
  for (const char* expected : forward) {
    ASSERT_TRUE(Press("next"));
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(Stored(), expected);
  }
  // The forward loop ended on "two", so these presses go to "one", wrap to "three" and come back
  // to "two".
  const char* backward[] = {"one", "three", "two"};
  for (const char* expected : backward) {
    ASSERT_TRUE(Press("previous"));
    EXPECT_EQ(Shown(), expected);
  }
}

TEST_F(GameSelectorTest, WithOneGameBothDirectionsRebuildTheSameGame) {
  Build({TestPreset("solo")});
  for (const char* control : {"next", "previous"}) {
    // Kept for its address alone; the press replaces this board, so the pointer must not be
    // dereferenced afterwards.
    const BaseGameController* before = screen->CurrentBoard();
    ASSERT_TRUE(Press(control));
    EXPECT_EQ(Shown(), "solo");
    EXPECT_NE(screen->CurrentBoard(), before) << control << " rebuilds the board";
  }
}

// Notes, as the old board goes, how many boards the board area still holds.
class DestroyProbe final : public Behaviour {
 public:
  // Holds a reference, so the caller's variable has to be alive when the board's node is
  // destroyed.
  explicit DestroyProbe(int& boardsAtDestroy) : boardsAtDestroy_(boardsAtDestroy) {}

 protected:
  // The node is still attached to its parent here and counts itself: 1 means the old board was
  // alone, 2 would mean the next one had already been built.
  void onDestroy() override { boardsAtDestroy_ = static_cast<int>(node().parent()->childCount()); }

 private:
  int& boardsAtDestroy_;
};

TEST_F(GameSelectorTest, PagingDestroysTheOldBoardBeforeTheNextExistsAndPagingBackRestoresIt) {
  BuildThree();
  Frames(2);
  // Taken after the frames in which the board starts, and before paging, so the last check
  // compares the rebuilt board with what the first one had stored.
  const auto saved = progress().GetGameState<GameState>("one")->GetField();
  // No child count can be -1, so a probe that did not run fails the check below instead of passing
  // by chance.
  int boardsAtDestroy = -1;
  screen->CurrentBoard()->node().addBehaviour<DestroyProbe>(boardsAtDestroy);
  ASSERT_TRUE(Press("next"));
  EXPECT_EQ(boardsAtDestroy, 1) << "only the old board itself was there as it went";
  EXPECT_EQ(world->find("GameArea")->childCount(), 1u);
  EXPECT_EQ(world->find("one"), nullptr);

  ASSERT_TRUE(Press("previous"));
  Frames(2);
  EXPECT_EQ(screen->CurrentBoard()->SavedBoard(), saved) << "a fresh board resumes the saved game";
}

// The registered game builds its own controls between the board and the paging bar; a game
// without any gets that room for its board, and paging empties the area of the old game's.
TEST_F(GameSelectorTest, AGamesOwnControlsSitBesideItsBoardAndGoWithIt) {
  Build({test::PairPreset("pairs"), TestPreset("plain")});
  Node& controls = *world->find("GameControls");
  ASSERT_TRUE(Visible("PairsCaption"));
  EXPECT_EQ(world->find("PairsCaption")->parent(), &controls);
  // Kept as a number because the stage is laid out anew once the next game is shown.
  const float withControls = world->find("BoardStage")->size().y;
  Press("next");
  EXPECT_EQ(world->find("PairsCaption"), nullptr);
  EXPECT_FALSE(controls.activeSelf());
  EXPECT_GT(world->find("BoardStage")->size().y, withControls) << "the board takes the room";
  const auto board = screen->CurrentBoard()->fieldTransform->worldCorners();
  const auto nav = world->find("Navigation")->worldCorners();
  // Corner 0 lies on the lower edge and corner 1 on the upper one, with y growing upwards, so this
  // sets the bottom of the board against the top of the bar.
  EXPECT_GT(board[0].y, nav[1].y) << "the board stays above the paging bar";
  Press("next");
  EXPECT_TRUE(Visible("PairsCaption"));
}

TEST_F(GameSelectorTest, OneIndicatorPerGameAndOnlyTheCurrentOneIsOn) {
  BuildThree();
  // One character per game in catalog order, '*' for lit, so a single comparison catches a missing
  // light as well as a second one left on.
  const auto lit = [&] {
    std::string out;
    for (int i = 0; i < 3; ++i)
      out += world->find("Indicator " + std::to_string(i))->find("On")->activeSelf() ? '*' : '.';
    return out;
  };
  EXPECT_EQ(lit(), "*..");
  Press("previous");
  EXPECT_EQ(lit(), "..*");
}

TEST_F(GameSelectorTest, ALockedGameFreezesTimeBehindTheBlockerWithItsPrice) {
  BuildThree();
  Press("previous");
  EXPECT_EQ(Shown(), "three");
  EXPECT_TRUE(screen->Locked());
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(Visible("FieldBlocker"));
  EXPECT_TRUE(Visible("Locked"));
  EXPECT_EQ(TextOf("PriceValue"), "150");
  EXPECT_FALSE(Visible("buy")) << "0 coins do not cover 150";
  EXPECT_FALSE(Visible("restart"));
  EXPECT_TRUE(Visible("LockedBox")) << "the score row says \"Locked\" where \"New game\" stands";
  SettleDisplay();
  EXPECT_EQ(BoardAnimator().currentState(), "Middle") << "the board eases to Middle although time is frozen";

  // Its end is not listened to.
  screen->CurrentBoard()->GameOver.emit();
  // The same signal from a playable board does raise the panel, as the game-over tests below show.
  EXPECT_FALSE(screen->GameOverShown());

  // Wraps from "three" to "one", which is free, so each sign of the lock checked above has to be
  // undone.
  Press("next");
  EXPECT_FALSE(screen->Locked());
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(Visible("FieldBlocker"));
  EXPECT_FALSE(Visible("Locked"));
  EXPECT_TRUE(Visible("restart"));
  EXPECT_FALSE(Visible("LockedBox"));
}

// A covered board plays no move: neither by a touch on its own controls beside it nor by its
// keys, while it is locked or its game-over card is up. Bought, both play.
TEST_F(GameSelectorTest, ACoveredBoardTakesNoTouchOnItsControlsAndNoKeys) {
  progress().SetCoins(150);
  Build({test::PairPreset("pairs", kPaid), TestPreset("plain")});
  // Asks for the board each time, since buying rebuilds it and a kept pointer would go stale. The
  // cast is unchecked and holds while "pairs" is the game shown, so not after paging to "plain".
  const auto board = [&] { return static_cast<test::PairGame*>(screen->CurrentBoard()); };
  // Clicks the place on the canvas instead of calling the control, so whatever lies on top takes
  // the touch. The two frames give a move time to show as animating.
  const auto touchControl = [&] {
    ClickAt(*world, CanvasCentre(*world->find("PairsCaption")));
    Frames(2);
  };
  const auto pressT = [&] {
    ctx->input().pressKey(Key::T);
    Frames(2);
  };
  ASSERT_TRUE(screen->Locked());
  // Without a pair on the board, the checks that no move starts would pass even if the key got
  // through.
  ASSERT_TRUE(board()->FirstPair()) << "a move is there to be made";
  EXPECT_TRUE(Visible("ControlsBlocker")) << "the controls dim with the board";
  pressT();
  EXPECT_FALSE(board()->IsAnimating()) << "a locked game plays no move by its key";
  touchControl();
  EXPECT_FALSE(board()->IsAnimating()) << "nor by its control";

  ASSERT_TRUE(Press("buy"));
  EXPECT_FALSE(Visible("ControlsBlocker"));
  ASSERT_TRUE(board()->FirstPair());
  touchControl();
  EXPECT_TRUE(board()->IsAnimating()) << "the control plays once the game is bought";
  // The first move has to end before the key is tried, or its animation would be mistaken for one
  // the key started.
  Frames(120);
  ASSERT_FALSE(board()->IsAnimating());
  pressT();
  EXPECT_TRUE(board()->IsAnimating()) << "and so does the key";
  Frames(120);

  board()->GameOver.emit();
  ASSERT_TRUE(screen->GameOverShown());
  Frames(1);
  EXPECT_FALSE(Visible("PairsCaption")) << "the controls give their place to the game-over card";
  EXPECT_FALSE(Visible("ControlsBlocker")) << "so nothing lies over the card";
  // Compared after both attempts, so a move that changed the field would be noticed even if its
  // animation were missed.
  const auto ended = board()->SavedBoard();
  pressT();
  EXPECT_FALSE(board()->IsAnimating()) << "behind its game-over card a game plays no move by its key";
  touchControl();
  EXPECT_FALSE(board()->IsAnimating()) << "nor by its control";
  EXPECT_EQ(board()->SavedBoard(), ended);

  Press("next");
  EXPECT_FALSE(Visible("ControlsBlocker")) << "a game without controls has nothing to cover there";
}

// A panel over the game (here the help card) has the keyboard: the board behind it plays no move
// by its keys until it closes.
TEST_F(GameSelectorTest, APanelOverTheGameKeepsItsKeysFromTheBoard) {
  Build({test::PairPreset("pairs")});
  const auto board = [&] { return static_cast<test::PairGame*>(screen->CurrentBoard()); };
  ASSERT_TRUE(board()->FirstPair());
  ASSERT_TRUE(Press("help"));
  ctx->input().pressKey(Key::T);
  Frames(2);
  EXPECT_FALSE(board()->IsAnimating()) << "behind the help card";
  ASSERT_TRUE(Press("close"));
  // The same key and the same number of frames now start a move, which shows that the card held
  // the first press back.
  ctx->input().pressKey(Key::T);
  Frames(2);
  EXPECT_TRUE(board()->IsAnimating()) << "once it is closed";
}

TEST_F(GameSelectorTest, AFreeOrNegativePriceIsPlayableWithoutAPurchase) {
  // One game for each rule: 0 and -5 coins ask for no purchase, while an Ads price locks the game
  // and shows its icon in place of the buy control.
  Build({TestPreset("zero", {PriceType::Coins, 0}), TestPreset("minus", {PriceType::Coins, -5}),
         TestPreset("ads", {PriceType::Ads, 1})});
  EXPECT_FALSE(screen->Locked());
  Press("next");
  EXPECT_FALSE(screen->Locked());
  Press("next");
  EXPECT_TRUE(screen->Locked());
  EXPECT_TRUE(Visible("AdsIcon"));
  EXPECT_FALSE(Visible("buy"));
}

TEST_F(GameSelectorTest, BuyingWithExactlyEnoughCoinsUnlocksStoresAndRunsTime) {
  // Exactly the price, the edge of the check: 150 - 150 leaves 0, and the purchase must still go
  // through.
  progress().SetCoins(150);
  BuildThree();
  Press("previous");
  ASSERT_TRUE(Visible("buy"));
  const BaseGameController* lockedBoard = screen->CurrentBoard();
  ASSERT_TRUE(Press("buy"));
  EXPECT_EQ(progress().Coins(), 0);
  EXPECT_TRUE(progress().IsItemPurchased("three"));
  EXPECT_FALSE(screen->Locked());
  EXPECT_NE(screen->CurrentBoard(), lockedBoard) << "the board is rebuilt, now playable";
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(Visible("Locked"));
  EXPECT_FALSE(Visible("buy"));
  // Parses the saved text itself, so a purchase held in memory but not written out would fail
  // here.
  const auto stored = nlohmann::json::parse(ctx->prefs().getString("UserProgress"));
  EXPECT_EQ(stored["coins"], 0);
  EXPECT_EQ(stored["purchasedItems"], nlohmann::json::array({"three"}));
}

TEST_F(GameSelectorTest, MinimisingFreezesTimeAndHidesPagingAndRestart) {
  BuildThree();
  const auto icon = [&] { return world->find("minimize")->find("Icon")->image()->picture; };
  EXPECT_EQ(icon(), "Icons/minimize");
  ASSERT_TRUE(Press("minimize"));
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_FALSE(Visible("next"));
  EXPECT_FALSE(Visible("restart"));
  EXPECT_EQ(icon(), "Icons/maximize") << "the control now offers to bring the board back";
  SettleDisplay();
  // Reached with the time scale at 0, so the board's own animation does not depend on game time.
  EXPECT_EQ(BoardAnimator().currentState(), "Small");
  ASSERT_TRUE(Press("minimize"));
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_TRUE(Visible("next"));
  EXPECT_TRUE(Visible("restart"));
  EXPECT_EQ(icon(), "Icons/minimize");
  SettleDisplay();
  EXPECT_EQ(BoardAnimator().currentState(), "Big");
}

TEST_F(GameSelectorTest, AfterAGameOverMinimiseAndRestoreKeepThePanelAtMiddle) {
  BuildThree();
  screen->CurrentBoard()->GameOver.emit();
  ASSERT_TRUE(screen->GameOverShown());
  EXPECT_TRUE(Visible("FieldBlocker"));
  EXPECT_FALSE(world->find("restart")->activeSelf());
  Press("minimize");
  SettleDisplay();
  EXPECT_EQ(BoardAnimator().currentState(), "Small");
  Press("minimize");
  SettleDisplay();
  // Middle, not Big as in the test before: where the board returns to depends on whether the
  // game-over panel is up.
  EXPECT_EQ(BoardAnimator().currentState(), "Middle");
  EXPECT_TRUE(screen->GameOverShown());
  EXPECT_TRUE(Visible("FieldBlocker"));
  EXPECT_TRUE(Visible("next"));
}

TEST_F(GameSelectorTest, RestartMarksTheGameOverStoresItAndReopensItWithTheBestKept) {
  BuildThree();
  Press("next");
  // Held across the restart and read again afterwards, so the restart has to reset this same state
  // object and not swap in another.
  auto state = progress().GetGameState<GameState>("two");
  state->SetScore(40);
  // A lower score after a higher one leaves the score at 5 and the best at 40, so the checks can
  // tell which of them the restart clears.
  state->SetScore(5);
  ASSERT_TRUE(Press("restart"));
  Frames(2);
  EXPECT_EQ(Shown(), "two");
  EXPECT_EQ(state->Score(), 0);
  EXPECT_EQ(state->TopScore(), 40);
  EXPECT_FALSE(state->IsGameOver()) << "the new game has begun";
  EXPECT_EQ(nlohmann::json::parse(ctx->prefs().getString("two"))["topScore"], 40);
}

TEST_F(GameSelectorTest, PauseFreezesTimeWhileShownAndTimeGoesOnAsItRanBefore) {
  Build({TestPreset("one")});
  // The holder is switched off before Pause is added, so time stops when a test activates it and
  // not already on creation.
  const auto pausing = [&](const char* name) -> Node& {
    Node& holder = world->root().createChild(name);
    holder.setActive(false);
    holder.addBehaviour<Pause>();
    return holder;
  };
  Node& card = pausing("Card");
  Node& shop = pausing("Shop");
  card.setActive(true);
  EXPECT_EQ(timeScale(), 0.0f);
  shop.setActive(true);
  // The pauses overlap and end in the order they began. Time stays at 0 until the shop, the last
  // one showing, is hidden too.
  card.setActive(false);
  EXPECT_EQ(timeScale(), 0.0f) << "the shop still covers the game";
  shop.setActive(false);
  EXPECT_EQ(timeScale(), 1.0f);

  ctx->clock().setTimeScale(0);  // as for a locked game
  card.setActive(true);
  card.setActive(false);
  EXPECT_EQ(timeScale(), 0.0f) << "time that stood still before the card still does";
  ctx->clock().setTimeScale(1);
  card.setActive(true);
  // Destroyed while still active, without being hidden first, so the pause has to be given back on
  // this path as well.
  card.destroyImmediate();
  EXPECT_EQ(timeScale(), 1.0f) << "a card that goes away with the screen lets time run";
}

TEST_F(GameSelectorTest, TheHelpCardPausesAndClosingItKeepsALockedGameFrozen) {
  BuildThree();
  ASSERT_TRUE(Press("help"));
  EXPECT_EQ(timeScale(), 0.0f);
  ASSERT_TRUE(Press("close"));
  EXPECT_EQ(timeScale(), 1.0f);
  // Wraps to the locked "three", where time stood at 0 before the card opened, so closing must
  // bring back 0 and not 1. The card is closed by its other control this time.
  Press("previous");
  ASSERT_TRUE(Press("help"));
  ASSERT_TRUE(Press("got-it"));
  EXPECT_EQ(timeScale(), 0.0f) << "a locked game stays frozen";
}

TEST_F(GameSelectorTest, AHiddenPanelNeverCatchesATapMeantForTheBoard) {
  BuildThree();
  // Both panels are opened and closed first, so the raycast runs with panels that have been shown
  // and then hidden.
  Press("themes");
  Press("close");
  Press("help");
  Press("close");
  const Vec2 cell = screen->CurrentBoard()->CellCentreOnCanvas({1, 1});
  Node* hit = world->events().raycast(cell);
  ASSERT_NE(hit, nullptr);
  // The hit may be a node inside the board rather than the board's own node, hence the test for
  // descent.
  EXPECT_TRUE(hit->isDescendantOf(screen->CurrentBoard()->node())) << hit->name();
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

// The link control opens web links only, through the app's opener, as one argument.
TEST(OpenUrlButtonTest, OpensWebLinksOnly) {
  // Each address is paired with whether it may open. Turned away are other schemes, an address
  // with a space in it, one with nothing after the scheme, and an empty one.
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/tindlebox", true},
      {"http://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://a b", false},
      {"https://", false},
      {"", false},
  };
  for (const auto& [url, opened] : cases) {
    SCOPED_TRACE(url);
    Context ctx(test::testOptions());
    World world(ctx);
    std::vector<std::string> asked;
    // Stands in for the app's opener and records each address, so no browser starts during the
    // test.
    ctx.app().openUrl = [&](const std::string& u) { asked.push_back(u); };
    Node& node = world.root().createChild("link");
    node.setGraphic<Image>();
    auto& button = node.addBehaviour<Button>();
    node.addBehaviour<OpenUrlButton>(url);
    world.frame();
    button.onClick.emit();
    // Counts the calls, so an address opened twice by one click would fail too.
    EXPECT_EQ(asked.size(), opened ? 1u : 0u);
  }
}

}  // namespace
}  // namespace tb
