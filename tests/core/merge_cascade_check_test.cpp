// The cascade's check of a raised target (the pair-merge game's explosion): it runs right after
// the score, with the target's cell, and reports the completion as soon as a group has landed
// while the pop and the chain go on; a check that removes the target ends that pass without a
// coin or a chained pass; and a pass that does not chain runs the check once more before it ends.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/merge_cascade.h"
#include "core/move_helper.h"
#include "core/numbered_brick.h"
#include "engine/node.h"
#include "persistence/user_progress.h"
#include "support/test_board.h"

namespace tb {
namespace {

using test::TestBoard;
using Strings = std::vector<std::string>;

MergePolicy ThreeToMergePolicy() {
  MergePolicy p;
  p.threshold = 3;
  p.newNumber = [](int number, int) { return number + 1; };
  p.colorIndex = [](int n) { return n - 1; };
  return p;
}

class MergeCascadeCheckTest : public ::testing::Test, public test::BoardFixture {
 protected:
  // A check that only records what it was given and is done at once.
  void RecordingCheck(const Strings& picture, MergePolicy policy) {
    Build(picture).UseCascade(
        std::move(policy), [this](NumberedBrick& target, Vec2i cell, std::function<void()> done) {
          board->events.push_back("check " + std::to_string(target.Number()) + " at " +
                                  std::to_string(cell.x) + "," + std::to_string(cell.y));
          done();
        });
  }
  std::function<void()> Done() {
    return [this] {
      ++completions;
      busyAtCompletion.push_back(board->IsAnimating());
      board->events.emplace_back("complete");
    };
  }

  int completions = 0;
  std::vector<bool> busyAtCompletion;
};

TEST_F(MergeCascadeCheckTest, RunsRightAfterTheScoreAndReportsTheLandingAtOnceThenEveryChainEnd) {
  // Three 2s make a 3 at the left end, which then touches two 3s and makes a 4.
  RecordingCheck({"3 3 .", "2 2 2"}, ThreeToMergePolicy());
  board->Cascade().Merge(Vec2i{0, 0}, true, Done());
  int landedAt = 0;
  for (int i = 1; i <= 300 && completions == 0; ++i) {
    frames(1);
    landedAt = i;
  }
  EXPECT_EQ(board->events, (Strings{"merging", "score +3", "check 3 at 0,0", "complete"}));
  EXPECT_EQ(board->Picture(), (Strings{"3 3 .", "3 . ."})) << "reported as soon as the group landed";
  EXPECT_LE(landedAt, 13) << "two steps of 0.1 s, before the 0.25 s pop";

  frames(300);
  EXPECT_EQ(board->events, (Strings{"merging", "score +3", "check 3 at 0,0", "complete", "merging",
                                    "score +4", "check 4 at 0,0", "complete", "complete"}))
      << "the chain still follows; its last pass reports once more";
  EXPECT_EQ(board->Picture(), (Strings{". . .", "4 . ."}));
  EXPECT_EQ(busyAtCompletion, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(board->IsAnimating());
}

TEST_F(MergeCascadeCheckTest, ACheckThatRemovesTheTargetEndsItsPassWithoutCoinOrChain) {
  struct Case {
    const char* what;
    float doneAfter;  // seconds after the check; 0 for at once
  };
  for (const Case c : {Case{"done at once", 0}, Case{"done a second later", 1.0f}}) {
    SCOPED_TRACE(c.what);
    BoardFixture fixture;
    // The 8 that the 7s make would, if it chained, take the three 8s above it.
    TestBoard& b = fixture.Build({"8 8 8", "7 7 7"});
    b.coinProbability = 1;
    int done = 0;
    bool busy = true;
    b.UseCascade(ThreeToMergePolicy(), [&](NumberedBrick& target, Vec2i cell, std::function<void()> finish) {
      b.events.push_back("check " + std::to_string(target.Number()));
      target.node().destroy();
      b.Cells()[cell] = nullptr;
      if (c.doneAfter == 0) {
        finish();
      } else {
        MoveHelper::DelayedCall(b.node(), c.doneAfter, std::move(finish));
      }
    });
    b.Cascade().Merge(Vec2i{0, 0}, true, [&] {
      ++done;
      busy = b.IsAnimating();
    });
    fixture.frames(14);  // the walk has landed
    EXPECT_EQ(b.events, (Strings{"merging", "score +8", "check 8"}));
    EXPECT_EQ(done, c.doneAfter == 0 ? 1 : 0);
    fixture.seconds(1.1f);
    EXPECT_EQ(done, 1) << "exactly once, when the check is done";
    EXPECT_FALSE(busy);
    fixture.frames(120);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(b.events, (Strings{"merging", "score +8", "check 8"})) << "no chained pass";
    EXPECT_EQ(b.Picture(), (Strings{"8 8 8", ". . ."}));
    EXPECT_EQ(UserProgress::Current(fixture.ctx).Coins(), 0) << "no coin for a removed target";
  }
}

TEST_F(MergeCascadeCheckTest, APassThatDoesNotChainRunsTheCheckAgainBeforeItEnds) {
  // Dad 11's rules: the lower 3 walks up into the tapped one, which then falls into its cell.
  RecordingCheck({"3", "3"}, test::Get11Policy());
  board->Cascade().Merge(Vec2i{0, 1}, false, Done());
  frames(200);
  EXPECT_EQ(board->events,
            (Strings{"merging", "score +4", "check 4 at 0,1", "complete", "check 4 at 0,0", "complete"}));
  EXPECT_EQ(board->Picture(), (Strings{".", "4"}));
  EXPECT_EQ(busyAtCompletion, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace tb
