// Dad 11's moves, from a tap to the stored board: a lone brick merges nothing; a group walks into
// the tapped brick, which goes up by one and scores once; the columns fall and new bricks drop in
// as one block from above the board; a board without equal neighbours ends the game for good.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/node.h"
#include "get11_fixture.h"

namespace tb::test {
namespace {

constexpr const char* kOld = "old ";

using Cell = std::pair<int, int>;

// What happened to the bricks that were not on the board before a tap, frame by frame.
struct NewBrick {
  Vec2 firstPosition;
  std::uint64_t landedFrame = 0;
};

// Records where its brick stood at the start of every frame and when it was destroyed.
class Trail final : public Behaviour {
 public:
  explicit Trail(std::vector<Vec2>& out) : out_(out) {}

 protected:
  void update(float) override { out_.push_back(node().rect().anchoredPosition); }
  void onDestroy() override { out_.push_back(node().rect().anchoredPosition); }

 private:
  std::vector<Vec2>& out_;
};

class Get11MoveTest : public ::testing::Test {
 protected:
  // Marks the bricks now on the board, so those a refill creates can be told apart.
  void MarkBricks() {
    for (int x = 0; x < 5; ++x) {
      for (int y = 0; y < 5; ++y) {
        if (NumberedBrick* b = f.At({x, y})) b->node().setName(kOld + b->node().name());
      }
    }
  }

  // Runs frames until the board rests, noting each new brick's first position (by the cell it
  // fills) and the frame in which it reached that cell.
  std::map<Cell, NewBrick> SettleWatchingNewBricks() {
    std::map<Cell, NewBrick> seen;
    for (int i = 0; i < 600 && f.world.busy(); ++i) {
      f.world.frame();
      for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
          NumberedBrick* b = f.At({x, y});
          if (!b || b->node().name().starts_with(kOld)) continue;
          const Vec2 p = b->node().rect().anchoredPosition;
          auto [it, added] = seen.try_emplace({x, y}, NewBrick{p, 0});
          if (it->second.landedFrame == 0 && p == f.Position({x, y}))
            it->second.landedFrame = f.ctx.clock().frameCount();
        }
      }
    }
    EXPECT_FALSE(f.world.busy());
    return seen;
  }

  // Where a brick one frame into its fall from `from` to `to` is.
  Vec2 OneFrameInto(Vec2i from, Vec2i to) const {
    return lerp(f.Position(from), f.Position(to), Clock::kFrameDelta / Get11Fixture::kMoveDuration);
  }

  // Follows a brick's steps until it is destroyed.
  const std::vector<Vec2>& Follow(Vec2i cell) {
    auto& trail = trails[{cell.x, cell.y}];
    f.At(cell)->node().addBehaviour<Trail>(trail);
    return trail;
  }

  std::map<Cell, std::vector<Vec2>> trails;  // outlives the bricks that write them
  Get11Fixture f;
};

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST_F(Get11MoveTest, ATapOnALoneBrickMovesNothingButStoresAndChecksAgain) {
  const std::vector<std::string> board = {
      "1 2 1 2 1",  //
      "2 1 2 1 2",  //
      "1 2 1 2 1",  //
      "2 1 2 1 2",  //
      "3 3 1 2 1",
  };
  f.StoreBoard(board, 9, 20);
  f.Start();
  std::map<Cell, NumberedBrick*> before;
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) before[Cell(x, y)] = f.At({x, y});
  }
  int gameOvers = 0;
  auto watch = f.game->GameOver.connect([&] { ++gameOvers; });
  f.ctx.prefs().setString(Get11Fixture::kId, "stale");

  f.TapCell({4, 4});
  f.Frames(60);

  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      ASSERT_EQ(f.At({x, y}), before[Cell(x, y)]);
      EXPECT_EQ(f.At({x, y})->node().rect().anchoredPosition, f.Position({x, y}));
    }
  }
  EXPECT_EQ(f.Picture(), board);
  EXPECT_TRUE(f.audio.plays.empty()) << "no sound for a tap that merges nothing";
  EXPECT_EQ(f.Score(), 9);
  EXPECT_FALSE(f.game->IsAnimating());
  EXPECT_EQ(gameOvers, 0) << "the two 3s can still merge";
  ASSERT_NE(f.ctx.prefs().getString(Get11Fixture::kId), "stale") << "the state is stored again";
  EXPECT_EQ(f.Stored()["field"].get<std::vector<int>>(), Flatten(board));
  EXPECT_EQ(f.Stored()["score"], 9);
}

TEST_F(Get11MoveTest, AResumedStuckBoardEndsTheGameAtOnce) {
  // A board restored without a single move left (the process was killed between the refill's
  // save and the game-over save): the game ends as it resumes, and a tap changes nothing.
  f.StoreBoard({"1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1"}, 5, 5);
  f.Start();
  EXPECT_TRUE(f.game->IsAnimating());
  EXPECT_EQ(f.Stored()["isGameOver"], true);
  int gameOvers = 0;
  auto watch = f.game->GameOver.connect([&] { ++gameOvers; });
  f.TapCell({2, 2});
  f.Settle();
  EXPECT_EQ(gameOvers, 0);
  EXPECT_EQ(f.Picture()[2], "1 2 1 2 1");
}

TEST_F(Get11MoveTest, APairMergesIntoTheTappedBrickAndOneBrickDropsIntoTheEmptiedColumn) {
  f.StoreBoard(
      {
          "1 4 1 4 1",  //
          "4 1 4 1 4",  //
          "1 4 1 4 1",  //
          "4 1 4 1 4",  //
          "2 2 3 4 3",
      },
      5, 5);
  f.Start();
  MarkBricks();
  NumberedBrick* target = f.At({0, 0});
  const auto& walk = Follow({1, 0});
  std::vector<NumberedBrick*> column1;
  for (int y = 1; y < 5; ++y) column1.push_back(f.At({1, y}));

  f.TapCell({0, 0});
  EXPECT_TRUE(f.game->IsAnimating());
  EXPECT_EQ(f.At({1, 0}), nullptr) << "a walking brick has left the board";
  EXPECT_EQ(f.At({0, 0}), target);

  const auto fresh = SettleWatchingNewBricks();
  // The walker moved along the bottom row only, towards the target, and vanished on its cell.
  ASSERT_GE(walk.size(), 2u);
  for (std::size_t i = 0; i < walk.size(); ++i) {
    EXPECT_EQ(walk[i].y, f.Position({0, 0}).y);
    EXPECT_LT(walk[i].x, f.Position({1, 0}).x);
    if (i > 0) {
      EXPECT_LE(walk[i].x, walk[i - 1].x);
    }
  }
  EXPECT_EQ(walk.back(), f.Position({0, 0}));
  EXPECT_EQ(target->Number(), 3);
  EXPECT_EQ(target->ColorIndex(), 2);
  EXPECT_EQ(f.Score(), 5 + 3);
  EXPECT_EQ(f.TopScore(), 8);
  ASSERT_EQ(f.audio.plays.size(), 1u);
  EXPECT_EQ(f.audio.plays[0].clip, "merge");

  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(f.At({1, y}), column1[y]) << "column 1 fell by one row";
    EXPECT_EQ(column1[y]->node().rect().anchoredPosition, f.Position({1, y}));
  }
  ASSERT_EQ(fresh.size(), 1u);
  ASSERT_TRUE(fresh.contains(Cell(1, 4)));
  ExpectNear(fresh.at(Cell(1, 4)).firstPosition, OneFrameInto({1, 5}, {1, 4}),
             "it starts one row above the top");
  EXPECT_NE(fresh.at(Cell(1, 4)).landedFrame, 0u);
  EXPECT_LE(f.At({1, 4})->Number(), 3);

  auto picture = f.Picture();
  picture[0][2] = 'N';
  EXPECT_EQ(picture, (std::vector<std::string>{
                         "1 N 1 4 1",  //
                         "4 4 4 1 4",  //
                         "1 1 1 4 1",  //
                         "4 4 4 1 4",  //
                         "3 1 3 4 3",
                     }));
  EXPECT_FALSE(f.game->IsAnimating());
  EXPECT_EQ(f.Stored()["field"].get<std::vector<int>>(), Flatten(f.Picture()));
  EXPECT_EQ(f.Stored()["score"], 8);
}

TEST_F(Get11MoveTest, ACoinAMergeDropsIsStoredInTheSameCommitAsTheBoardItLeaves) {
  f.StoreBoard({"1 4 1 4 1", "4 1 4 1 4", "1 4 1 4 1", "4 1 4 1 4", "2 2 3 4 3"}, 5, 5);
  f.Start();
  f.game->coinProbability = 1;
  // What the store holds after each of its commits.
  std::vector<std::pair<nlohmann::json, nlohmann::json>> commits;
  f.ctx.prefs().onCommit([&] {
    commits.emplace_back(f.Stored(), nlohmann::json::parse(f.ctx.prefs().getString("UserProgress")));
  });
  f.TapCell({0, 0});
  f.Settle();
  f.ctx.prefs().onCommit(nullptr);
  ASSERT_EQ(commits.size(), 1u) << "one move, one commit";
  const auto& [game, progress] = commits.front();
  EXPECT_EQ(progress["coins"], 1);
  EXPECT_EQ(game["field"].get<std::vector<int>>(), Flatten(f.Picture())) << "the board the coin's merge left";
  EXPECT_EQ(game["score"], 8);
}

TEST_F(Get11MoveTest, AGroupOfFiveWalksInFarthestFirstAndRaisesTheTargetByOne) {
  f.StoreBoard({
      "3 1 3 1 3",  //
      "1 3 1 3 1",  //
      "2 1 3 1 3",  //
      "2 3 1 3 1",  //
      "2 2 2 1 3",
  });
  f.Start();
  MarkBricks();
  NumberedBrick* target = f.At({0, 0});
  const Vec2i walkers[] = {{1, 0}, {2, 0}, {0, 1}, {0, 2}};
  for (const Vec2i w : walkers) Follow(w);
  const Vec2 origin = f.Position({0, 0}), nearStart = f.Position({1, 0}), farStart = f.Position({2, 0});

  f.TapCell({0, 0});
  f.Frames(1);
  EXPECT_EQ(trails[Cell(1, 0)].back(), nearStart) << "a nearer brick waits";
  EXPECT_LT(trails[Cell(2, 0)].back().x, farStart.x) << "the farthest moves first";

  const auto fresh = SettleWatchingNewBricks();
  for (const Vec2i w : walkers) {
    const auto& trail = trails[{w.x, w.y}];
    // The group's cells are column 0 and row 0, so every step stays on one of those lines.
    for (const Vec2 p : trail)
      EXPECT_TRUE(p.x == origin.x || p.y == origin.y) << "it walks over the group's own cells";
    EXPECT_EQ(trail.back(), origin) << "each of the four ends on the target";
  }
  EXPECT_EQ(target->Number(), 3);
  EXPECT_EQ(target->ColorIndex(), 2);
  EXPECT_EQ(f.Score(), 3) << "the new number, once";
  EXPECT_EQ(f.audio.plays.size(), 1u);

  // Four cells emptied by the walk; after the fall the holes are at the tops of columns 0-2,
  // the lowest of them in row 3, so every new brick starts two rows above its cell.
  ASSERT_EQ(fresh.size(), 4u);
  std::optional<std::uint64_t> landed;
  for (const Vec2i cell : {Vec2i{0, 3}, Vec2i{0, 4}, Vec2i{1, 4}, Vec2i{2, 4}}) {
    SCOPED_TRACE(std::to_string(cell.x) + "," + std::to_string(cell.y));
    ASSERT_TRUE(fresh.contains({cell.x, cell.y}));
    const NewBrick& b = fresh.at({cell.x, cell.y});
    ExpectNear(b.firstPosition, OneFrameInto({cell.x, cell.y + 2}, cell),
               "the block starts one row above the top");
    if (landed) {
      EXPECT_EQ(b.landedFrame, *landed) << "they land together";
    }
    landed = b.landedFrame;
  }
  auto picture = f.Picture();
  for (auto [x, row] : {std::pair{0, 0}, {0, 1}, {1, 0}, {2, 0}})
    picture[row][static_cast<std::size_t>(2 * x)] = 'N';
  EXPECT_EQ(picture, (std::vector<std::string>{
                         "N N N 1 3",  //
                         "N 1 3 3 1",  //
                         "3 3 1 1 3",  //
                         "1 1 3 3 1",  //
                         "3 3 1 1 3",
                     }));
  EXPECT_EQ(f.Stored()["field"].get<std::vector<int>>(), Flatten(f.Picture()));
}

TEST_F(Get11MoveTest, TapsDuringAMoveAreIgnored) {
  const std::vector<std::string> board = {
      "3 1 3 1 3",  //
      "1 3 1 3 1",  //
      "2 1 3 1 3",  //
      "2 3 1 3 1",  //
      "2 2 2 1 3",
  };
  // The same move twice with the same seed, once with a tap on some cell in every busy frame.
  Get11Fixture quiet;
  quiet.StoreBoard(board);
  quiet.Start();
  quiet.TapCell({0, 0});
  quiet.Settle();

  f.StoreBoard(board);
  f.Start();
  f.TapCell({0, 0});
  int busyTaps = 0;
  for (int i = 0; i < 600 && f.world.busy(); ++i) {
    if (f.game->IsAnimating()) {
      f.TapCell({(i * 2) % 5, i % 5});
      ++busyTaps;
    }
    f.world.frame();
  }
  EXPECT_GT(busyTaps, 30);
  EXPECT_EQ(f.Picture(), quiet.Picture());
  EXPECT_EQ(f.Score(), quiet.Score());
  EXPECT_EQ(f.audio.plays.size(), 1u);
}

TEST_F(Get11MoveTest, ARefillWithoutEqualNeighboursEndsTheGameOnceAndForGood) {
  // Merging the three 1s of the bottom row leaves holes at the tops of columns 0 and 2 between
  // 4s, and new bricks carry 1 to 3 here: whatever drops in, no two neighbours are equal.
  f.StoreBoard(
      {
          "4 4 4 4 1",  //
          "2 2 2 1 3",  //
          "1 1 1 3 2",  //
          "3 3 3 2 1",  //
          "1 1 1 4 2",
      },
      40, 40);
  f.Start();
  int gameOvers = 0;
  auto watch = f.game->GameOver.connect([&] { ++gameOvers; });

  f.TapCell({1, 0});
  f.Settle();
  ASSERT_EQ(gameOvers, 1) << "two new bricks land, the game ends once";
  EXPECT_TRUE(f.game->IsAnimating()) << "an ended game stays busy";
  EXPECT_EQ(f.Score(), 42);
  const auto over = f.Picture();
  auto stored = f.Stored();
  EXPECT_EQ(stored["isGameOver"], true);
  EXPECT_EQ(stored["field"].get<std::vector<int>>(), Flatten(over)) << "the full board is stored";
  EXPECT_EQ(stored["topScore"], 42);

  for (int x = 0; x < 5; ++x) f.TapCell({x, x});
  f.Frames(60);
  EXPECT_EQ(f.Picture(), over) << "taps are ignored for good";
  EXPECT_EQ(gameOvers, 1);

  auto state = f.game->gameState;
  f.Restart();
  EXPECT_EQ(f.game->gameState, state) << "the next start takes the same cached state";
  EXPECT_FALSE(f.game->IsAnimating());
  for (const auto& row : f.Picture()) EXPECT_EQ(row.find('4'), std::string::npos) << "a fresh board: " << row;
  EXPECT_EQ(f.Score(), 0);
  EXPECT_EQ(f.TopScore(), 42);
  stored = f.Stored();
  EXPECT_EQ(stored["isGameOver"], false);
  EXPECT_EQ(stored["field"].get<std::vector<int>>(), Flatten(f.Picture()));
  EXPECT_EQ(stored["topScore"], 42);
}

TEST_F(Get11MoveTest, ABrickDestroyedMidMergeStillEndsTheMoveAndTheNextTapWorks) {
  // The row 3 3 3 walks into the tapped corner; one walker is taken off the board on its way.
  f.StoreBoard({"1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2", "3 3 3 1 2"});
  f.Start();
  NumberedBrick* walker = f.At({2, 0});
  f.TapCell({0, 0});
  f.Frames(3);
  walker->node().destroy();
  f.Settle();
  EXPECT_FALSE(f.game->IsAnimating()) << "the board is not busy for good";
  EXPECT_EQ(f.At({0, 0})->Number(), 4);
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) EXPECT_NE(f.At({x, y}), nullptr) << "the board refilled";
  }

  const int scoreBefore = f.Score();
  const auto pair = [&]() -> std::optional<Vec2i> {
    for (int x = 0; x < 5; ++x) {
      for (int y = 0; y < 5; ++y) {
        for (Vec2i n : f.game->GetAdjacentCoords({x, y})) {
          if (f.At(n)->Number() == f.At({x, y})->Number()) return Vec2i{x, y};
        }
      }
    }
    return std::nullopt;
  }();
  ASSERT_TRUE(pair.has_value());
  f.TapCell(*pair);
  f.Settle();
  EXPECT_GT(f.Score(), scoreBefore) << "the next tap merges";
}

}  // namespace
}  // namespace tb::test
