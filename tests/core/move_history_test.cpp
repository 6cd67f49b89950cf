// The undo history as the store holds it: steps kept across a reopening, the steps ahead of a new
// one dropped, only the last 500 kept, and a damaged history (found at opening, or when undo or
// redo reaches the damaged step) dropped and kept aside, never touching the game's own record.
#include "core/move_history.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "persistence/user_progress.h"
#include "support/test_context.h"

namespace tb {
namespace {

class MoveHistoryTest : public ::testing::Test {
 protected:
  static MoveHistory OpenIn(Context& ctx) {
    return MoveHistory(ctx.prefs(), UserProgress::Current(ctx), "game");
  }
  MoveHistory Open() { return OpenIn(ctx_); }
  static MoveStep StepOf(int score, std::int32_t coins = 0) {
    return {R"({"score":)" + std::to_string(score) + "}", static_cast<std::uint64_t>(score) * 7 + 1, coins,
            std::nullopt};
  }

  // A dropped history: logged, the damaged value kept aside, the game's own record untouched,
  // and the next step starts a new history.
  static void ExpectDropped(Context& ctx, MoveHistory& history, const std::string& key,
                            const std::string& value) {
    EXPECT_TRUE(history.Empty());
    bool logged = false;
    for (const auto& l : ctx.log().lines())
      logged |= l.find("the undo history of \"game\" is dropped") != std::string::npos;
    EXPECT_TRUE(logged) << "with a log line";
    EXPECT_EQ(ctx.prefs().getString(key + ".unreadable"), value) << "kept aside";
    EXPECT_EQ(ctx.prefs().getString("game"), R"({"score":5})") << "the game is not touched";
    history.Push(StepOf(2));
    EXPECT_EQ(OpenIn(ctx).UndoCount(), 0) << "a new history starts";
    EXPECT_EQ(OpenIn(ctx).Current().record, StepOf(2).record);
  }

  Context ctx_{test::testOptions()};
};

TEST_F(MoveHistoryTest, StepsOutliveAReopeningAndANewStepDropsThoseAhead) {
  {
    MoveHistory history = Open();
    for (int s = 0; s < 4; ++s) history.Push(StepOf(s, s % 2));
    ASSERT_TRUE(history.Undo());
    const auto back = history.Undo();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->step->record, StepOf(1).record);
    EXPECT_EQ(back->coinChange, 0) << "the step undone (2) dropped no coin";
  }
  MoveHistory reopened = Open();
  EXPECT_EQ(reopened.UndoCount(), 1);
  EXPECT_EQ(reopened.RedoCount(), 2);
  EXPECT_EQ(reopened.Current().seed, StepOf(1).seed);
  const auto forward = reopened.Redo();
  ASSERT_TRUE(forward);
  EXPECT_EQ(forward->coinChange, 0);
  EXPECT_EQ(reopened.Redo()->coinChange, 1) << "step 3 dropped a coin: redo drops it again";
  ASSERT_TRUE(reopened.Undo());
  EXPECT_EQ(reopened.Undo()->coinChange, 0);
  reopened.Push(StepOf(9));
  EXPECT_EQ(reopened.RedoCount(), 0) << "a new move ends what redo could bring back";
  EXPECT_EQ(Open().Current().record, StepOf(9).record);
  EXPECT_FALSE(Open().Redo());
}

TEST_F(MoveHistoryTest, AStepKeepsTheFiguresAfterItsMoveAndAnOlderStepHasNone) {
  GameStats after;
  after.gamesPlayed = 2;
  after.gamesFinished = 1;
  after.lastScores = {40};
  {
    MoveHistory history = Open();
    history.Push(StepOf(0));  // a step stored before the figures were kept
    MoveStep step = StepOf(1);
    step.stats = after;
    history.Push(step);
    after.gamesFinished = 2;
    after.lastScores = {40, 12};
    history.MarkCurrent(StepOf(1).record, after);
  }
  MoveHistory reopened = Open();
  ASSERT_TRUE(reopened.Current().stats);
  EXPECT_EQ(*reopened.Current().stats, after) << "the end found after the move is in its step";
  ASSERT_TRUE(reopened.Undo());
  EXPECT_FALSE(reopened.Current().stats);
}

TEST_F(MoveHistoryTest, OnlyTheLastStepsAreKept) {
  MoveHistory history = Open();
  const int pushed = static_cast<int>(MoveHistory::kMostSteps) + 20;
  for (int s = 0; s < pushed; ++s) history.Push(StepOf(s));
  EXPECT_EQ(history.UndoCount(), MoveHistory::kMostSteps - 1);
  MoveHistory reopened = Open();
  EXPECT_EQ(reopened.UndoCount(), MoveHistory::kMostSteps - 1);
  while (reopened.Undo()) {
  }
  EXPECT_EQ(reopened.Current().record, StepOf(pushed - static_cast<int>(MoveHistory::kMostSteps)).record);
}

TEST_F(MoveHistoryTest, ADamagedHistoryIsDroppedAndKeptAsideWithoutTouchingTheGame) {
  struct Case {
    const char* what;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"an index that is no JSON", "game.history", "{first"},
      {"an index that is no range", "game.history", R"({"first":3,"at":1,"last":2})"},
      {"an index longer than the history", "game.history", R"({"first":0,"at":0,"last":900})"},
      {"a step of another number", "game.history.1", R"({"n":7,"record":{},"seed":1,"coins":0})"},
      {"a step without its record", "game.history.1", R"({"n":1,"seed":1,"coins":0})"},
      {"a step with negative coins", "game.history.1", R"({"n":1,"record":{},"seed":1,"coins":-4})"},
      {"a step with damaged figures", "game.history.1",
       R"({"n":1,"record":{},"seed":1,"coins":0,"stats":{"gamesPlayed":1,"gamesFinished":3}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Context ctx{test::testOptions()};
    ctx.prefs().setString("game", R"({"score":5})");
    {
      MoveHistory history = OpenIn(ctx);
      history.Push(StepOf(0));
      history.Push(StepOf(1));
    }
    ctx.prefs().setString(c.key, c.value);
    MoveHistory damaged = OpenIn(ctx);
    ExpectDropped(ctx, damaged, c.key, c.value);
  }
}

// Only the step the game is at is read when the history opens; a damaged step further back or
// ahead is found when undo or redo reaches it, and the history is dropped then, as at opening.
TEST_F(MoveHistoryTest, ADamagedStepIsFoundWhenUndoOrRedoReachesIt) {
  const struct {
    const char* what;
    int undosBefore;  // taken before the step is damaged
    bool undo;        // then tried: undo, else redo
  } cases[] = {{"undo", 0, true}, {"redo", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Context ctx{test::testOptions()};
    ctx.prefs().setString("game", R"({"score":5})");
    {
      MoveHistory history = OpenIn(ctx);
      for (int n = 0; n < 3; ++n) history.Push(StepOf(n, 1));
      for (int u = 0; u < c.undosBefore; ++u) ASSERT_TRUE(history.Undo());
    }
    const char* damage = R"({"n":1,"seed":1,"coins":0})";
    ctx.prefs().setString("game.history.1", damage);
    MoveHistory history = OpenIn(ctx);
    ASSERT_FALSE(history.Empty()) << "the step the game is at reads";
    EXPECT_FALSE(c.undo ? history.Undo() : history.Redo()) << "the damaged step is not taken";
    ExpectDropped(ctx, history, "game.history.1", damage);
  }
}

}  // namespace
}  // namespace tb
