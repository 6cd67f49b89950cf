// The score, best-score and coin counters on their own labels: they show a change at once, follow
// the current game from one notification to the next, keep their text while the current game has
// nothing stored, and stop listening when they are destroyed.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"
#include "shell/coins_counter.h"
#include "shell/score_counter.h"
#include "shell/top_score_counter.h"
#include "support/test_context.h"

namespace tb {
namespace {

class CountersTest : public ::testing::Test {
 protected:
  template <class Counter>
  Node& AddCounter(const std::string& name) {
    Node& node = world.root().createChild(name);
    node.setGraphic<Text>().text = "-";
    node.addBehaviour<Counter>();
    return node;
  }

  // A state registered for `id` with the given score and best, as a game's start leaves it.
  std::shared_ptr<GameState> Register(const std::string& id, int score, int topScore) {
    auto state = std::make_shared<GameState>();
    state->SetScore(topScore);
    state->SetScore(score);
    progress.SetGameState(id, state);
    return state;
  }

  static const std::string& TextOf(const Node& node) { return node.text()->text; }

  Context ctx{test::testOptions()};
  World world{ctx};
  UserProgress& progress = UserProgress::Current(ctx);
};

TEST_F(CountersTest, TheScoreShowsAtOnceAndTheBestFollowsWhenPassed) {
  auto state = Register("g", 0, 10);
  progress.SetCurrentGameId("g");
  Node& score = AddCounter<ScoreCounter>("Score");
  Node& best = AddCounter<TopScoreCounter>("Best");
  world.frame();
  EXPECT_EQ(TextOf(score), "0");
  EXPECT_EQ(TextOf(best), "10");

  const struct {
    int score;
    const char* shown;
    const char* best;
  } steps[] = {{4, "4", "10"}, {12, "12", "12"}, {3, "3", "12"}, {0, "0", "12"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.score);
    state->SetScore(s.score);
    EXPECT_EQ(TextOf(score), s.shown);
    EXPECT_EQ(TextOf(best), s.best);
  }
}

TEST_F(CountersTest, TheCoinLabelChangesAtOnce) {
  progress.SetCoins(3);
  Node& coins = AddCounter<CoinsCounter>("Coins");
  world.frame();
  EXPECT_EQ(TextOf(coins), "3");
  progress.SetCoins(progress.Coins() + 1);  // a coin drop
  EXPECT_EQ(TextOf(coins), "4");
  progress.SetCoins(progress.Coins() - 4);  // a purchase of 4
  progress.OnItemPurchased("rings");
  EXPECT_EQ(TextOf(coins), "0");
}

TEST_F(CountersTest, AGameWithNothingStoredLeavesTheScoresAsTheyWereUntilItRegisters) {
  auto played = Register("played", 7, 9);
  progress.SetCurrentGameId("played");
  Node& score = AddCounter<ScoreCounter>("Score");
  Node& best = AddCounter<TopScoreCounter>("Best");
  world.frame();
  ASSERT_EQ(TextOf(score), "7");

  progress.SetCurrentGameId("new");
  EXPECT_EQ(TextOf(score), "7");
  EXPECT_EQ(TextOf(best), "9");
  played->SetScore(100);
  EXPECT_EQ(TextOf(score), "7") << "the counter no longer listens to the game it left";

  // The new game's board starts: it registers its state, then sets itself current again.
  Register("new", 0, 5);
  progress.SetCurrentGameId("new");
  EXPECT_EQ(TextOf(score), "0");
  EXPECT_EQ(TextOf(best), "5");
}

TEST_F(CountersTest, ACounterStartedBeforeAnythingIsStoredKeepsItsText) {
  Node& score = AddCounter<ScoreCounter>("Score");
  Node& coins = AddCounter<CoinsCounter>("Coins");
  world.frame();
  EXPECT_EQ(TextOf(score), "-") << "no current game yet";
  EXPECT_EQ(TextOf(coins), "0");
}

TEST_F(CountersTest, ADestroyedCounterReceivesNoFurtherNotifications) {
  auto state = Register("g", 1, 1);
  progress.SetCurrentGameId("g");
  const std::size_t progressListeners = progress.ProgressUpdate.size();
  Node& score = AddCounter<ScoreCounter>("Score");
  Node& best = AddCounter<TopScoreCounter>("Best");
  Node& coins = AddCounter<CoinsCounter>("Coins");
  world.frame();
  EXPECT_EQ(progress.ProgressUpdate.size(), progressListeners + 3);
  EXPECT_EQ(state->StateUpdate.size(), 2u);

  score.destroyImmediate();
  best.destroyImmediate();
  coins.destroyImmediate();
  EXPECT_EQ(progress.ProgressUpdate.size(), progressListeners);
  EXPECT_EQ(state->StateUpdate.size(), 0u);
  world.frame();  // releases their memory
  // Were anything left subscribed, these would write through freed counters.
  state->SetScore(5);
  progress.SetCoins(2);
  progress.SetCurrentGameId("g");
}

}  // namespace
}  // namespace tb
