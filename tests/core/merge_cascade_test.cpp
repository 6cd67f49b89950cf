// The merge cascade on small boards, under the policies of the path-move game, Dad 11 and falling
// bricks: which bricks walk in which step and over which cells, what the target becomes, what is
// scored and heard and in which order, compaction, chaining, and when the cascade ends.
#include "core/merge_cascade.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/numbered_brick.h"
#include "engine/node.h"
#include "persistence/user_progress.h"
#include "support/test_board.h"

namespace tb {
namespace {

using test::TestBoard;
using Strings = std::vector<std::string>;
using Frames = std::vector<std::uint64_t>;

// Both ends are included, so Range(0, 15) is sixteen frames. Frame 0 is the sample taken before
// any frame has run.
Frames Range(std::uint64_t first, std::uint64_t last) {
  Frames out;
  for (auto f = first; f <= last; ++f) out.push_back(f);
  return out;
}

// The counters here belong to the fixture's own board and are not reset within a test. Tests that
// loop over cases therefore build a separate BoardFixture for each one and count completions in
// locals.
class MergeCascadeTest : public ::testing::Test, public test::BoardFixture {
 protected:
  TestBoard& Make(const Strings& picture, MergePolicy policy, float moveDuration = 0.1f) {
    TestBoard& b = Build(picture, moveDuration);
    b.UseCascade(std::move(policy));
    return b;
  }
  // Reads the busy flag inside the callback, which shows whether it was cleared before the
  // completion ran. Logging "complete" into the board's own events puts it in order with the
  // sounds and scores.
  std::function<void()> Done() {
    return [this] {
      ++completions;
      busyAtCompletion = board->IsAnimating();
      board->events.emplace_back("complete");
    };
  }
  // Frames until the cascade has completed (or a limit); the number of frames it took.
  int RunToCompletion(int limit = 2000) {
    // Returns 0 when the cascade has already completed inside the Merge call, and the limit when
    // it does not end, so a stuck cascade fails a check instead of hanging the test.
    int n = 0;
    while (completions == 0 && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }
  // The cell must hold a brick, as the pointer is dereferenced unchecked. Rows count up from the
  // bottom, so the last line of a picture is y = 0.
  NumberedBrick& At(int x, int y) { return *board->Cells().at(x, y); }
  Strings Cells(const std::string& brick) { return CellsOf(*board, brick); }
  static Strings CellsOf(TestBoard& b, const std::string& brick) {
    Strings out;
    // Indexing the trails with an unknown name gives an empty trail, so a misspelled brick reads
    // as one that went nowhere. Bricks are named after the cell they start in, and keep that name
    // as they move.
    for (Vec2i c : b.trails[brick].cells) out.push_back(std::to_string(c.x) + "," + std::to_string(c.y));
    return out;
  }
  Frames Moved(const std::string& brick) { return board->trails[brick].movedIn; }

  int completions = 0;
  // Starts as true so that a test expecting false also fails when the completion never ran.
  bool busyAtCompletion = true;
};

TEST_F(MergeCascadeTest, FourInARowWalkStepByStepIntoTheLeftEnd) {
  // The target's row is drawn first, so the bricks below it are later siblings.
  Make({"2 2 2 2", "4 8 16 32"}, test::PathMovePolicy());
  NumberedBrick& target = At(0, 1);
  board->Cascade().Merge(Vec2i{0, 1}, true, Done());
  // Records frame 0 by hand, since the walk starts inside Merge, before the first frame.
  sample();  // the first step has begun in the call
  EXPECT_TRUE(board->IsAnimating());
  EXPECT_EQ(board->Picture(), (Strings{"2 . . .", "4 8 16 32"})) << "walking bricks leave the field at once";

  // Three steps take five frames each and the merging animation takes 15: 15 + 15 = 30.
  EXPECT_EQ(RunToCompletion(), 30) << "three steps of 0.1 s and the 0.25 s merging animation";
  // A step of 0.1 s ends in the fifth frame after the one it starts in, and the next begins in
  // that frame: the rightmost brick moves alone, then with its neighbour, then all three.
  EXPECT_EQ(Moved("Brick 3,1"), Range(0, 15));
  // Starts at frame 5, when the brick from behind reaches its cell; the two then share each
  // further step, so all walkers land together.
  EXPECT_EQ(Moved("Brick 2,1"), Range(5, 15));
  EXPECT_EQ(Moved("Brick 1,1"), Range(10, 15));
  EXPECT_EQ(Moved("Brick 0,1"), Frames{}) << "the target stays";
  EXPECT_EQ(Cells("Brick 3,1"), (Strings{"3,1", "2,1", "1,1", "0,1"}));
  EXPECT_EQ(Cells("Brick 2,1"), (Strings{"2,1", "1,1", "0,1"}));
  EXPECT_EQ(Cells("Brick 1,1"), (Strings{"1,1", "0,1"}));

  // Four 2s make 2 x 4 = 8. The color index follows the power of two: 8 is 2 to the 3rd, and the
  // 32 of the chaining test has index 5.
  EXPECT_EQ(target.Number(), 8);
  EXPECT_EQ(target.ColorIndex(), 3);
  EXPECT_EQ(target.label->text()->text, "8");
  EXPECT_EQ(board->score, 8);
  EXPECT_EQ(board->events, (Strings{"merging", "score +8", "complete"}));
  // Later siblings are drawn on top. The target's row was placed first, so it can only be last
  // here if the cascade moved it.
  EXPECT_EQ(target.node().siblingIndex(), static_cast<int>(board->fieldTransform->childCount()) - 1)
      << "drawn above every other brick";
  // Eight bricks less the three that walked; the target itself is kept and renumbered.
  EXPECT_EQ(board->fieldTransform->childCount(), 5u) << "the three walkers are gone";
  EXPECT_EQ(board->Picture(), (Strings{"8 . . .", "4 8 16 32"}));
  EXPECT_FALSE(busyAtCompletion);
  EXPECT_EQ(completions, 1);
}

// The four 2s make an 8 at the left end, which touches the row of three 8s above. That is a group
// of four again, so a second pass makes 8 x 4 = 32 and the score is 8 + 32 = 40.
TEST_F(MergeCascadeTest, TheRaisedTargetChainsWhenItTouchesEnoughOfItsNewNumber) {
  struct Case {
    const char* what;
    bool continuous;
    Strings after;
    int score;
    Strings events;
  };
  const Case cases[] = {
      {"continuous: the 8 takes in three 8s and becomes 32",
       true,
       {". . . . .", "32 . . . ."},
       40,
       {"merging", "score +8", "merging", "score +32", "complete"}},
      {"not continuous: it stays 8",
       false,
       {"8 8 8 . .", "8 . . . ."},
       8,
       {"merging", "score +8", "complete"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoardFixture fixture;
    TestBoard& b = fixture.Build({"8 8 8 . .", "2 2 2 2 ."});
    b.UseCascade(test::PathMovePolicy());
    // This reference is still valid after both passes, because the same brick is the target of
    // each and is raised in place.
    NumberedBrick& target = *b.Cells().at(0, 0);
    int done = 0;
    b.Cascade().Merge(Vec2i{0, 0}, c.continuous, [&] {
      ++done;
      b.events.emplace_back("complete");
    });
    fixture.frames(200);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(b.Picture(), c.after);
    EXPECT_EQ(b.score, c.score);
    EXPECT_EQ(b.events, c.events);
    EXPECT_EQ(target.ColorIndex(), c.continuous ? 5 : 3);
    EXPECT_FALSE(b.IsAnimating());
  }
}

// The group has five bricks and bends at (0, 0). The far one at (2, 0) has to take four steps
// round the corner, through the cells of its own group.
TEST_F(MergeCascadeTest, AnLShapedGroupWalksOnlyOverItsOwnCells) {
  // The inside of the bend holds a foreign 4; the cells beyond it are empty. A route over any
  // of them would be as short as the one through the corner.
  Make({"2 . .", "2 4 .", "2 2 2"}, test::PathMovePolicy());
  board->Cascade().Merge(Vec2i{0, 2}, true, Done());
  sample();
  RunToCompletion();
  EXPECT_EQ(Cells("Brick 2,0"), (Strings{"2,0", "1,0", "0,0", "0,1", "0,2"}));
  EXPECT_EQ(Cells("Brick 1,0"), (Strings{"1,0", "0,0", "0,1", "0,2"}));
  EXPECT_EQ(Cells("Brick 0,0"), (Strings{"0,0", "0,1", "0,2"}));
  EXPECT_EQ(Cells("Brick 0,1"), (Strings{"0,1", "0,2"}));
  EXPECT_EQ(Cells("Brick 1,1"), (Strings{"1,1"})) << "the foreign brick is left alone";
  // Four steps of five frames end in frame 20. A brick sets off only when those behind it arrive,
  // so the nearest one starts at frame 15.
  EXPECT_EQ(Moved("Brick 2,0"), Range(0, 20)) << "four steps";
  EXPECT_EQ(Moved("Brick 0,1"), Range(15, 20)) << "the nearest brick moves in the last step only";
  // Five 2s give 8 under this policy, not their sum of 10.
  EXPECT_EQ(board->Picture(), (Strings{"8 . .", ". 4 .", ". . ."}));
}

TEST_F(MergeCascadeTest, AHexagonalBoardMergesAndWalksAlongHexagonalNeighbours) {
  // (1, 1) is an odd column: (0, 2) and (2, 2) are its neighbours only on the hexagonal grid.
  TestBoard& b = Build({3, 3}, {300, 350});
  b.hexagonal = true;
  b.UseCascade(test::PathMovePolicy());
  // The target (0, 2) touches only (1, 1), diagonally on a square grid, where it would be a group
  // of one and nothing would merge.
  for (Vec2i c : {Vec2i{0, 2}, Vec2i{1, 1}, Vec2i{2, 1}, Vec2i{2, 2}}) b.Place(c, 2);
  b.Cascade().Merge(Vec2i{0, 2}, true, Done());
  RunToCompletion();
  EXPECT_EQ(b.Cells().at(0, 2)->Number(), 8);
  EXPECT_EQ(Cells("Brick 1,1"), (Strings{"1,1", "0,2"}));
  EXPECT_EQ(Cells("Brick 2,1"), (Strings{"2,1", "1,1", "0,2"}));
  // Both (2, 1) and (2, 2) are two steps away and pass over (1, 1), where they pick up the brick
  // waiting there.
  EXPECT_EQ(Cells("Brick 2,2"), (Strings{"2,2", "1,1", "0,2"}));
}

TEST_F(MergeCascadeTest, Get11TwoAdjacentThreesMergeOnceAndTheColumnAboveFalls) {
  Make({"5 1", "4 2", "3 3"}, test::Get11Policy());
  NumberedBrick& target = At(0, 0);
  board->Cascade().Merge(Vec2i{0, 0}, false, Done());
  sample();
  // Five frames are one step, so the target is already raised and scored here while its merging
  // animation still has to run.
  frames(5);
  EXPECT_EQ(Cells("Brick 1,0"), (Strings{"1,0", "0,0"}));
  EXPECT_EQ(Moved("Brick 1,0"), Range(0, 5)) << "one step onto the target";
  // Under this policy two 3s make 3 + 1 = 4, and the color index is one less than the number.
  EXPECT_EQ(target.Number(), 4);
  EXPECT_EQ(target.ColorIndex(), 3);
  EXPECT_EQ(board->score, 4);

  // Counted from the landing at frame 5: 15 frames of merging animation, 5 of falling and 15 of
  // landing.
  EXPECT_EQ(RunToCompletion(), 35) << "merging animation, one fall of 0.1 s, landing 0.25 s";
  EXPECT_EQ(Cells("Brick 1,1"), (Strings{"1,1", "1,0"}));
  EXPECT_EQ(Cells("Brick 1,2"), (Strings{"1,2", "1,1"}));
  EXPECT_EQ(Moved("Brick 1,2"), Range(20, 25)) << "one row, after the merging animation";
  // The raised 4 lies right under another 4 and would be a group of two, but Merge was called with
  // chaining off.
  EXPECT_EQ(board->Picture(), (Strings{"5 .", "4 1", "4 2"})) << "the two 4s do not chain";
  EXPECT_EQ(board->events, (Strings{"merging", "score +4", "complete"})) << "Dad 11 falls silently";
  EXPECT_FALSE(busyAtCompletion);
  // Runs on after the end, so that a late second completion would be caught.
  frames(100);
  EXPECT_EQ(completions, 1);
}

// The 8 at (1, 0) walks to the left and empties the foot of its column. Both 2s drop one row, and
// the cells they land in become the starting cells of the next pass, where they make a 4: 16 + 4 =
// 20 points.
TEST_F(MergeCascadeTest, FallingBricksTwoEightsMakeSixteenAndTheFallenBricksMergeNext) {
  Make({". 2", ". 2", "8 8"}, test::FallingBricksPolicy());
  NumberedBrick& top = board->Place({0, 1}, 64);  // a later sibling than the target
  NumberedBrick& target = At(0, 0);
  board->Cascade().Merge(std::vector<Vec2i>{{0, 0}}, false, Done());
  RunToCompletion();
  EXPECT_EQ(target.Number(), 16);
  EXPECT_EQ(target.ColorIndex(), 3);
  // Unlike the path-move policy, this one leaves the sibling order as it was.
  EXPECT_LT(target.node().siblingIndex(), top.node().siblingIndex()) << "not drawn above";
  // The 2s fell into the emptied column; from their cells the next pass merged them.
  EXPECT_EQ(Cells("Brick 1,1"), (Strings{"1,1", "1,0"}));
  // The first move is the fall, the second the walk into the other 2.
  EXPECT_EQ(Cells("Brick 1,2"), (Strings{"1,2", "1,1", "1,0"}));
  EXPECT_EQ(board->Picture(), (Strings{". .", "64 .", "16 4"}));
  EXPECT_EQ(board->score, 20);
  EXPECT_EQ(board->events, (Strings{"merging", "score +16", "landing", "merging", "score +4", "complete"}))
      << "chains although asked not to; the landing sound once for two falling bricks";
  EXPECT_FALSE(busyAtCompletion);
}

// The right column holds a 1, a 3 and a 5 at rows 0, 2 and 5. The 1 already rests on the floor;
// the 3 goes down to row 1 and the 5 to row 2.
TEST_F(MergeCascadeTest, GravityCompactsAColumnInOneMoveEachAndReportsTheFilledCells) {
  struct Case {
    const char* what;
    MergePolicy policy;
    Strings sounds;
  };
  const Case cases[] = {
      {"Dad 11: silent", test::Get11Policy(), {}},
      {"falling bricks: one landing sound", test::FallingBricksPolicy(), {"landing"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoardFixture fixture;
    TestBoard& b = fixture.Build({"1 5", "1 .", "1 .", "1 3", "1 .", "1 1"});
    b.UseCascade(c.policy);
    std::vector<std::vector<Vec2i>> reports;
    b.Cascade().Normalize([&](std::vector<Vec2i> normalized) { reports.push_back(std::move(normalized)); });
    fixture.sample();
    EXPECT_EQ(b.Picture(), (Strings{"1 .", "1 .", "1 .", "1 5", "1 3", "1 1"}))
        << "the field changes at once";
    // Five frames of falling and 15 of landing: the report comes in frame 20 and not before.
    fixture.frames(19);
    EXPECT_TRUE(reports.empty()) << "the report waits for the first landing";
    fixture.frames(1);
    ASSERT_EQ(reports.size(), 1u);
    // The list holds the cells the bricks fell into, from the bottom up. Cells whose brick did not
    // move, such as (1, 0), are not in it.
    EXPECT_EQ(reports[0], (std::vector<Vec2i>{{1, 1}, {1, 2}}));
    EXPECT_EQ(CellsOf(b, "Brick 1,2").back(), "1,1");
    EXPECT_EQ(CellsOf(b, "Brick 1,5").back(), "1,2");
    // A fall takes one move duration whatever its height, so the 5 drops three rows in the same
    // frames as the 3 drops one.
    EXPECT_EQ(b.trails["Brick 1,5"].movedIn, Range(0, 5)) << "three rows in one move of 0.1 s";
    EXPECT_EQ(b.trails["Brick 1,2"].movedIn, Range(0, 5));
    EXPECT_EQ(b.trails["Brick 1,0"].movedIn, Frames{});
    EXPECT_EQ(b.events, c.sounds);
    // Both bricks have landed by now; the extra frames show that the second landing brings no
    // second report.
    fixture.frames(60);
    EXPECT_EQ(reports.size(), 1u);
  }
}

// The empty cell at the top left is no gap, as nothing lies above it. The callback runs inside the
// call, and even the policy with a landing sound stays silent.
TEST_F(MergeCascadeTest, CompactionWithNothingToMoveReportsAnEmptyListAtOnce) {
  Make({". 2", "1 3"}, test::FallingBricksPolicy());
  std::vector<std::vector<Vec2i>> reports;
  board->Cascade().Normalize(
      [&](std::vector<Vec2i> normalized) { reports.push_back(std::move(normalized)); });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].empty());
  EXPECT_TRUE(board->events.empty());
}

TEST_F(MergeCascadeTest, ANothingToMergeListEndsAtOnceWithoutSound) {
  struct Case {
    const char* what;
    MergePolicy policy;
    std::vector<Vec2i> toMerge;
  };
  // The listed cells are only where the search for groups starts: both cells of the path-move case
  // lie in the same row of three 2s, which is one short of the threshold.
  const Case cases[] = {
      {"empty cells only", test::Get11Policy(), {{1, 1}, {2, 1}}},
      {"an empty list", test::Get11Policy(), {}},
      {"a lone brick (Dad 11)", test::Get11Policy(), {{0, 1}}},
      {"three 2s under a threshold of four", test::PathMovePolicy(), {{0, 0}, {1, 0}}},
      {"falling bricks, chaining always", test::FallingBricksPolicy(), {{0, 1}, {2, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoardFixture fixture;
    const Strings picture{"5 . .", "2 2 2"};
    TestBoard& b = fixture.Build(picture);
    b.UseCascade(c.policy);
    int done = 0;
    bool busy = true;
    b.Cascade().Merge(c.toMerge, true, [&] {
      ++done;
      busy = b.IsAnimating();
    });
    // Checked before any frame runs, so a completion put off to a later frame would fail here.
    // Callers have to expect the callback before Merge returns.
    EXPECT_EQ(done, 1) << "in the call";
    EXPECT_FALSE(busy);
    fixture.frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(b.Picture(), picture);
    EXPECT_TRUE(b.events.empty());
    EXPECT_EQ(b.score, 0);
    // The picture alone would miss a brick that moved away and came back.
    for (const auto& [name, trail] : b.trails) EXPECT_TRUE(trail.movedIn.empty()) << name;
  }
}

// The completion is left out of the call, and the pass must still run to its end and clear the
// busy flag.
TEST_F(MergeCascadeTest, AMissingCompletionIsFineWhereItIsOptional) {
  Make({"3 3"}, test::Get11Policy());
  board->Cascade().Merge(Vec2i{0, 0}, false);
  frames(100);
  EXPECT_EQ(board->Picture(), (Strings{"4 ."}));
  EXPECT_FALSE(board->IsAnimating());
}

TEST_F(MergeCascadeTest, ABoardDestroyedMidCascadeEndsItSilently) {
  struct Case {
    const char* what = "";
    int frames = 0;  // before the board goes
  };
  // The walk of three steps ends in frame 15 and the merging animation in frame 30, so 7 and 20
  // fall inside the two phases.
  for (const Case c : {Case{"while walking", 7}, Case{"during the merging animation", 20}}) {
    SCOPED_TRACE(c.what);
    BoardFixture fixture;
    TestBoard& b = fixture.Build({"8 8 8 . .", "2 2 2 2 ."});
    b.UseCascade(test::PathMovePolicy());
    int done = 0;
    b.Cascade().Merge(Vec2i{0, 0}, true, [&] { ++done; });
    fixture.frames(c.frames);
    b.node().destroy();
    // The board goes with its node, so the fixture must drop its pointer before it runs more
    // frames. The reference b is not used after this point either.
    fixture.board = nullptr;
    fixture.frames(200);
    // The completion is dropped, not called late: whoever destroys the board gets no callback from
    // its cascade.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(fixture.world.root().childCount(), 0u);
  }
}

TEST_F(MergeCascadeTest, ABrickDestroyedWhileOthersStillMoveDoesNotLeaveTheBoardBusy) {
  // Another rule of a game (an explosion, say) may destroy a brick the cascade is waiting for.
  struct Case {
    const char* what = "";
    std::vector<std::string> picture;
    MergePolicy policy;
    const char* destroyed = "";
    int frames = 0;  // after the merge starts
  };
  // The frame counts pick the phase. Four in a row still walk in frame 3; a pair lands in frame 5
  // and pops until frame 20, which covers 12; the fall after it runs from 20 to 25, which covers
  // 23.
  const Case cases[] = {
      {"a walker on its way", {"2 2 2 2"}, test::PathMovePolicy(), "Brick 3,0", 3},
      {"the target as it pops", {"3 3"}, test::Get11Policy(), "Brick 0,0", 12},
      {"a brick falling into the gap", {". 1", "3 3"}, test::Get11Policy(), "Brick 1,1", 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardFixture fixture;
    TestBoard& b = fixture.Build(c.picture);
    b.UseCascade(c.policy);
    int done = 0;
    b.Cascade().Merge(Vec2i{0, 0}, false, [&] { ++done; });
    fixture.frames(c.frames);
    // Found by name at that very frame. The assertion stops the test if the brick is already gone,
    // as the case would then test nothing.
    Node* brick = b.fieldTransform->find(c.destroyed);
    ASSERT_NE(brick, nullptr);
    brick->destroy();
    fixture.frames(120);
    // The cascade waits for the destroyed brick's move or animation, and must count it as over for
    // the pass to go on.
    EXPECT_EQ(done, 1) << "the cascade ends, once";
    EXPECT_FALSE(b.IsAnimating()) << "and leaves the board ready for the next move";
    EXPECT_FALSE(fixture.world.busy());
  }
}

// The board chains once, so two targets are raised, an 8 and then a 32. With a probability of 1
// that gives exactly two coins.
TEST_F(MergeCascadeTest, EveryRaisedTargetOffersOneCoinDrop) {
  struct Case {
    float coinProbability;
    int coins;
  };
  for (const Case c : {Case{0, 0}, Case{1, 2}}) {
    SCOPED_TRACE(c.coinProbability);
    BoardFixture fixture;
    TestBoard& b = fixture.Build({"8 8 8 . .", "2 2 2 2 ."});
    b.UseCascade(test::PathMovePolicy());
    b.coinProbability = c.coinProbability;
    int vfx = 0;
    int done = 0;
    b.Cascade().Merge(Vec2i{0, 0}, true, [&] { ++done; });
    // Looks after each single frame, because the effect is gone again by the end. The counter adds
    // up frames in which an effect is seen, not effects, so it is only compared with zero below.
    for (int i = 0; i < 200; ++i) {
      fixture.frames(1);
      // The effect sits beside the field, under the board.
      for (std::size_t k = 0; k < b.node().childCount(); ++k)
        vfx += b.node().child(k).name() == "CoinVFX" ? 1 : 0;
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(UserProgress::Current(fixture.ctx).Coins(), c.coins);
    // The fallbacks "{}" and 0 let the case without coins pass when no progress has been stored.
    const auto stored = nlohmann::json::parse(fixture.ctx.prefs().getString("UserProgress", "{}"));
    EXPECT_EQ(stored.value("coins", 0), c.coins) << "stored at once";
    EXPECT_EQ(vfx > 0, c.coins > 0);
    EXPECT_EQ(fixture.world.find("CoinVFX"), nullptr) << "every effect is gone again";
  }
}

// A move of no length can end as soon as it starts, while other bricks of the same step are still
// being sent off. The walk must neither end early nor report twice.
TEST_F(MergeCascadeTest, MovesThatEndAtOnceStillEndTheWalkAndThePassOnce) {
  struct Case {
    const char* what;
    float moveDuration;
  };
  for (const Case c :
       {Case{"0.1 s moves", 0.1f}, Case{"moves of 0 s", 0.0f}, Case{"moves shorter than a frame", 0.01f}}) {
    SCOPED_TRACE(c.what);
    {
      SCOPED_TRACE("four in a row");
      BoardFixture fixture;
      TestBoard& b = fixture.Build({"2 2 2 2"}, c.moveDuration);
      b.UseCascade(test::PathMovePolicy());
      int done = 0;
      b.Cascade().Merge(Vec2i{0, 0}, true, [&] { ++done; });
      fixture.frames(100);
      EXPECT_EQ(done, 1);
      EXPECT_EQ(b.Picture(), (Strings{"8 . . ."}));
      EXPECT_EQ(b.events, (Strings{"merging", "score +8"}));
      EXPECT_EQ(b.fieldTransform->childCount(), 1u);
      EXPECT_FALSE(b.IsAnimating());
    }
    {
      // Two groups in one pass: the pass goes on once, after both walks, with the group that
      // ended last; only its target is raised and scored.
      SCOPED_TRACE("two groups in one pass");
      BoardFixture fixture;
      TestBoard& b = fixture.Build({"8 8 . 4 4"}, c.moveDuration);
      b.UseCascade(test::FallingBricksPolicy());
      int done = 0;
      // Both walks are one step long. The group of 4s ends last and makes 4 x 2 = 8, while the
      // target of the 8s takes in its neighbour but keeps its number and scores nothing.
      b.Cascade().Merge(std::vector<Vec2i>{{0, 0}, {3, 0}}, true, [&] { ++done; });
      fixture.frames(100);
      EXPECT_EQ(done, 1);
      EXPECT_EQ(b.Picture(), (Strings{"8 . . 8 ."}));
      // The cells between the two 8s are empty, so they do not touch and no further pass merges
      // them.
      EXPECT_EQ(b.events, (Strings{"merging", "score +8"}));
      EXPECT_FALSE(b.IsAnimating());
    }
  }
}

TEST_F(MergeCascadeTest, WithEveryGroupRaisedEachTargetGrowsAndScoresByItsOwnGroup) {
  // Two 8s (one walk step) and four 2s (two steps) close in one pass.
  struct Case {
    const char* what;
    float coinProbability;
    int coins;
  };
  for (const Case c : {Case{"no coins", 0, 0}, Case{"a coin for every target", 1, 2}}) {
    SCOPED_TRACE(c.what);
    BoardFixture fixture;
    // Both targets lie in the bottom row and their groups fill only two rows, so nothing is left
    // hanging above a gap and no landing sound is expected.
    TestBoard& b = fixture.Build({"8 . 2 2", "8 . 2 2"});
    MergePolicy policy = test::FallingBricksPolicy();
    // Without this only the group whose walk ends last is raised, as the test of two groups in one
    // pass shows.
    policy.raiseEveryGroup = true;
    b.UseCascade(std::move(policy));
    b.coinProbability = c.coinProbability;
    int done = 0;
    b.Cascade().Merge(std::vector<Vec2i>{{0, 0}, {2, 0}}, true, [&] { ++done; });
    fixture.frames(200);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(b.Picture(), (Strings{". . . .", "16 . 8 ."})) << "8 x 2 and 2 x 4";
    EXPECT_EQ(b.score, 24);
    // The 8s need one step and the block of 2s needs two, since its far corner is diagonal to the
    // target, so the 16 is scored first.
    EXPECT_EQ(b.events, (Strings{"merging", "score +16", "score +8"})) << "in the order the walks ended";
    EXPECT_EQ(UserProgress::Current(fixture.ctx).Coins(), c.coins);
    EXPECT_EQ(b.fieldTransform->childCount(), 2u) << "only the two targets are left";
    EXPECT_FALSE(b.IsAnimating());
  }
}

TEST_F(MergeCascadeTest, TheBusyFlagGoesThroughTheGamesSetterAtEveryPass) {
  Build({". 2", ". 2", "8 8"});
  std::vector<bool> calls;
  // Built by hand instead of through UseCascade, so that the busy flag goes into this list and
  // each call of the setter can be seen.
  MergeCascade cascade(*board, board->Cells(), [&](bool busy) { calls.push_back(busy); },
                       test::FallingBricksPolicy(), {});
  int done = 0;
  cascade.Merge(std::vector<Vec2i>{{0, 0}}, true, [&] {
    ++done;
    // The last entry has to be false already, because a completion may start the next move
    // straight away and would otherwise find the board busy.
    EXPECT_EQ(calls.back(), false) << "cleared before the completion runs";
  });
  frames(200);
  EXPECT_EQ(done, 1);
  // The 8s merge, the fallen 2s merge, and the last pass finds nothing.
  EXPECT_EQ(calls, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(board->Picture(), (Strings{". .", ". .", "16 4"}));
}

}  // namespace
}  // namespace tb
