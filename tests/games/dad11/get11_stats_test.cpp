// Dad 11's board as its figures see it, for what every board does alike: a game already under
// way when the figures are first kept counts as one game played, and nothing else is made up; a
// damaged record of them is kept aside and starts from zero; a board that ends as it resumes is a
// game finished; and the time played runs only while the board runs in front of the player, and
// is written with the next move or as the board goes, never frame by frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_stats.h"
#include "get11_fixture.h"
#include "support/stuck_board.h"

namespace tb::test {
namespace {

const std::vector<std::string> kBoard = {
    "5 5 2 3 4",  //
    "1 2 3 4 5",  //
    "2 3 4 5 6",  //
    "3 4 5 6 7",  //
    "4 5 6 7 8",
};

nlohmann::json StoredStats(Get11Fixture& f) {
  return nlohmann::json::parse(f.ctx.prefs().getString("stats.dad11"));
}

TEST(Get11StatsTest, AGameUnderWayWhenTheFiguresAreFirstKeptCountsAsOnePlayed) {
  Get11Fixture f;
  f.StoreBoard(kBoard, 12, 40);
  f.Start();
  const GameStats& stats = f.game->Stats();
  EXPECT_EQ(stats.gamesPlayed, 1);
  EXPECT_EQ(stats.gamesFinished, 0);
  EXPECT_TRUE(stats.lastScores.empty()) << "no score is made up for games before";
  EXPECT_EQ(stats.coinsEarned, 0);
  EXPECT_EQ(stats.highest, 8) << "the board under way shows how far it got";
  EXPECT_EQ(StoredStats(f)["gamesPlayed"], 1) << "stored at once";
  f.Restart();
  EXPECT_EQ(f.game->Stats().gamesPlayed, 1) << "the next launch counts it no more";
}

TEST(Get11StatsTest, ADamagedRecordIsKeptAsideAndTheFiguresStartFromZero) {
  const std::string damaged = R"({"gamesPlayed":2,"gamesFinished":5,"highest":9})";
  Get11Fixture f;
  f.StoreBoard(kBoard, 12, 40);
  f.ctx.prefs().setString("stats.dad11", damaged);
  f.Start();
  EXPECT_EQ(f.game->Stats().gamesPlayed, 1) << "the game under way";
  EXPECT_EQ(f.game->Stats().gamesFinished, 0);
  EXPECT_EQ(f.game->Stats().highest, 8) << "not the damaged record's 9";
  EXPECT_EQ(f.ctx.prefs().getString("stats.dad11.unreadable"), damaged);
  EXPECT_TRUE(f.Logged("the statistics of \"dad11\" start from zero"));
  EXPECT_EQ(f.Picture(), kBoard) << "the game itself is not touched";
}

TEST(Get11StatsTest, ABoardThatEndsAsItResumesIsAFinishedGame) {
  Get11Fixture f;
  f.StoreText(StuckBoardJson(5, 30, 50).dump());
  f.Start();
  const GameStats& stats = f.game->Stats();
  EXPECT_EQ(stats.gamesPlayed, 1);
  EXPECT_EQ(stats.gamesFinished, 1);
  EXPECT_EQ(stats.lastScores, std::vector<std::int32_t>{30});
  EXPECT_EQ(StoredStats(f)["gamesFinished"], 1);
}

TEST(Get11StatsTest, UndoToAStepFromBeforeTheFiguresLeavesThemAsTheyStand) {
  Get11Fixture f;
  f.StoreBoard(kBoard, 12, 40);
  const std::string record = f.Stored().dump();
  f.ctx.prefs().setString("dad11.history", R"({"first":0,"at":0,"last":0})");
  f.ctx.prefs().setString("dad11.history.0", R"({"n":0,"record":)" + record + R"(,"seed":5,"coins":0})");
  f.Start();
  f.TapCell({0, 4});
  f.Settle();
  GameStats after = f.game->Stats();
  ASSERT_EQ(f.game->UndoCount(), 1);
  ASSERT_TRUE(f.game->StepBack());
  f.Restart();
  EXPECT_EQ(f.Picture(), kBoard) << "the move is taken back";
  GameStats undone = f.game->Stats();
  EXPECT_GE(undone.secondsPlayed, after.secondsPlayed);
  undone.secondsPlayed = after.secondsPlayed;
  EXPECT_EQ(undone, after) << "a step that kept no figures changes none";
}

TEST(Get11StatsTest, TheTimePlayedRunsOnlyInFrontOfThePlayerAndIsWrittenAsTheBoardGoes) {
  Get11Fixture f;
  f.Start();
  f.Seconds(2.5f);
  EXPECT_EQ(f.game->Stats().secondsPlayed, 2);
  EXPECT_EQ(StoredStats(f)["secondsPlayed"], 0) << "not written frame by frame";
  f.ctx.clock().pause();  // a card over the board
  f.Seconds(10);
  f.ctx.clock().resume();
  f.ctx.clock().setPlayerAway(true);
  f.Seconds(10);
  f.ctx.clock().setPlayerAway(false);
  EXPECT_EQ(f.game->Stats().secondsPlayed, 2) << "time that stands still is no time played";
  f.Seconds(1);
  EXPECT_EQ(f.game->Stats().secondsPlayed, 3) << "the half second left before counts on";
  f.Restart();  // the board goes, as when paging away, and comes back
  EXPECT_EQ(StoredStats(f)["secondsPlayed"], 3);
  EXPECT_EQ(f.game->Stats().secondsPlayed, 3);
}

}  // namespace
}  // namespace tb::test
