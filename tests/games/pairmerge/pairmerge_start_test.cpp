// Starting the pair-merge game: a new game is an empty board with a dealt piece, stored at once;
// a stored game resumes with its piece in its order; a stored game that cannot be resumed gives
// way to a new one that keeps the best score; and a damaged save resumes safely or starts anew,
// with a log line, never a crash. Also what a dealt piece may carry.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/node.h"
#include "games/pairmerge/merged_brick.h"
#include "pairmerge_fixture.h"
#include "persistence/user_progress.h"
#include "support/board_picture.h"
#include "support/kept_save.h"

namespace tb::test {
namespace {

const std::vector<std::string> kEmpty = {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."};

// The checks every dealt piece must pass. A failed ASSERT leaves only this helper, not the calling
// test, which goes on with its own checks.
void ExpectDealtPiece(const std::vector<int>& piece) {
  ASSERT_GE(piece.size(), 1u);
  ASSERT_LE(piece.size(), 2u);
  for (int n : piece) {
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 6) << "no dealt brick carries 7";
  }
  if (piece.size() == 2) {
    EXPECT_NE(piece[0], piece[1]) << "a pair never carries one number twice";
  }
}

TEST(PairMergeStartTest, ANewGameIsAnEmptyBoardWithAPieceStoredAtOnce) {
  PairMergeFixture f;
  f.Start();
  EXPECT_EQ(f.Picture(), kEmpty);
  ExpectDealtPiece(f.Piece());
  EXPECT_EQ(f.Score(), 0);
  EXPECT_EQ(UserProgress::Current(f.ctx).CurrentGameId(), "pairmerge");
  // No move has been made yet, so whatever is found here was written by the start itself.
  const auto stored = f.Stored();
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["field"].get<std::vector<int>>(), std::vector<int>(25, 0));
  EXPECT_EQ(stored["nextBricks"].get<std::vector<int>>(), f.Piece());
  EXPECT_EQ(stored["isGameOver"], false);
}

TEST(PairMergeStartTest, DealtPiecesAreOneOrTwoDifferentNumbersFromOneToSix) {
  PairMergeFixture f;
  f.Start();
  // Every size and number seen over the 200 deals is collected. The sets are compared for
  // equality, so the test fails both when something forbidden turns up and when something
  // permitted never does.
  std::set<std::size_t> sizes;
  std::set<int> numbers;
  for (int i = 0; i < 200; ++i) {
    // The old piece is taken out and its nodes destroyed before each deal, so the piece read
    // afterwards holds only the new bricks.
    for (MergedBrick* b : f.PieceController().TakeBricks()) b->node().destroyImmediate();
    f.game->SpawnNextBricks(nullptr);
    const auto piece = f.Piece();
    ExpectDealtPiece(piece);
    sizes.insert(piece.size());
    numbers.insert(piece.begin(), piece.end());
  }
  EXPECT_EQ(sizes, (std::set<std::size_t>{1, 2}));
  EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(PairMergeStartTest, AStoredGameResumesWithItsPieceInItsOrder) {
  const std::vector<std::string> board = {". . . . .", ". 7 . . .", ". . 3 . .", "1 . . . .", "6 5 . . 2"};
  PairMergeFixture f;
  // The piece is stored as 5 then 2, larger number first, so a resume that sorted the numbers
  // would be noticed.
  f.Store(board, {5, 2}, 40, 90);
  f.Start();
  EXPECT_EQ(f.Picture(), board);
  EXPECT_EQ(f.Piece(), (std::vector<int>{5, 2}));
  EXPECT_EQ(f.PieceCells(), (std::vector<Vec2i>{{0, 0}, {1, 0}})) << "the first brick is the left one";
  EXPECT_EQ(f.Score(), 40);
  EXPECT_EQ(f.game->gameState->TopScore(), 90);
  // The 7 is in the second line from the top, which is y = 3, and in the second column, x = 1.
  EXPECT_TRUE(f.game->Field().at(1, 3)) << "a 7 is restored as it was";
}

TEST(PairMergeStartTest, AStateThatIsNotResumedGivesWayToANewGameKeepingTheBest) {
  // Each case writes its own save through a function, because two of them need raw text that
  // Store, which takes a board picture, is not used for.
  struct Case {
    const char* what;
    std::function<void(PairMergeFixture&)> store;
  };
  const std::vector<std::string> board = {". . . . .", ". . . . .", ". . 3 . .", "1 . . . .", "6 5 . . 2"};
  // The three saves carry the same score of 30 and best of 50, so the checks below can tell what
  // is dropped (30 becomes 0) from what is kept (50).
  const Case cases[] = {
      {"marked over",
       [&](PairMergeFixture& f) {
         f.Store(board, {1, 2}, 30, 50, true);
       }},
      {"a board of another size",
       [](PairMergeFixture& f) {
         f.StoreText(R"({"score":30,"topScore":50,"field":[1,2,3],"nextBricks":[1,2]})");
       }},
      {"no board at all",
       [](PairMergeFixture& f) { f.StoreText(R"({"score":30,"topScore":50,"nextBricks":[1,2]})"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PairMergeFixture f;
    c.store(f);
    f.Start();
    EXPECT_EQ(f.Picture(), kEmpty);
    EXPECT_EQ(f.Score(), 0);
    EXPECT_EQ(f.game->gameState->TopScore(), 50);
    EXPECT_FALSE(f.game->gameState->IsGameOver());
    ExpectDealtPiece(f.Piece());
    // The save now holds 25 zeros, so the rejected state has been replaced and will not be met
    // again at the next start.
    EXPECT_EQ(f.Stored()["field"].get<std::vector<int>>(), std::vector<int>(25, 0)) << "stored anew";
  }
}

TEST(PairMergeStartTest, ADamagedSaveResumesSafelyAndSaysSo) {
  const std::vector<std::string> board = {". . . . .", ". . . . .", ". . 3 . .", "1 . . . .", "6 5 . . 2"};
  // One damaged save and what should come of it. Either the piece or the board is damaged, never
  // both, so each case shows that the undamaged half survives.
  struct Case {
    const char* what;
    std::vector<std::string> board;
    std::vector<int> piece;
    std::vector<std::string> resumed;  // the board it resumes with
    // True when the stored piece is unusable and a new one is dealt. False when only the board was
    // damaged, in which case the stored piece must come back unchanged.
    bool freshPiece;
    const char* logged;
  };
  // The sound board with a 9 on (1, 3). That cell resumes empty while the other numbers stay, so
  // the expected result is the plain board.
  const std::vector<std::string> bad = {". . . . .", ". 9 . . .", ". . 3 . .", "1 . . . .", "6 5 . . 2"};
  const std::vector<std::string> negative = {". . . . .", ". -4 . . .", ". . 3 . .", "1 . . . .",
                                             "6 5 . . 2"};
  const Case cases[] = {
      // A save made while the piece was empty (an explosion saves mid-drop) keeps its board.
      {"an empty piece", board, {}, board, true, "no piece"},
      {"a piece of three", board, {1, 2, 3}, board, true, "not a valid one"},
      {"a piece carrying 0", board, {0, 2}, board, true, "not a valid one"},
      {"a piece carrying 7", board, {7}, board, true, "not a valid one"},
      {"a pair of equal numbers", board, {4, 4}, board, true, "not a valid one"},
      {"a board number above 7", bad, {1, 2}, board, false, "outside 1 to 7"},
      {"a negative board number", negative, {1, 2}, board, false, "outside 1 to 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PairMergeFixture f;
    std::vector<std::string> lines;
    f.ctx.log().setSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    f.Store(c.board, c.piece, 25, 60);
    // Read before Start, because Start writes the repaired game under the same key and the damaged
    // text would be gone from there.
    const std::string original = f.ctx.prefs().getString(f.Id());
    f.Start();
    EXPECT_EQ(f.Picture(), c.resumed);
    // The copy under the ".unreadable" key is checked only for the cases with a damaged board,
    // where a number is lost from the game.
    if (!c.freshPiece) {
      EXPECT_EQ(f.ctx.prefs().getString(f.Id() + ".unreadable"), original) << "the text as it was stored";
    }
    EXPECT_EQ(f.Score(), 25) << "the game goes on";
    ExpectDealtPiece(f.Piece());
    if (!c.freshPiece) {
      EXPECT_EQ(f.Piece(), c.piece);
    }
    EXPECT_TRUE(f.ctx.log().contains(c.logged)) << "a log line says what was wrong";
    const auto stored = f.Stored();
    EXPECT_EQ(stored["field"].get<std::vector<int>>(), SavedBoardFromPicture(c.resumed))
        << "the repaired game is stored";
    // Comparing the save with the piece in play, not with the case's own piece, also covers a
    // newly dealt piece, whose numbers are not known beforehand.
    EXPECT_EQ(stored["nextBricks"].get<std::vector<int>>(), f.Piece());
  }
}

TEST(PairMergeStartTest, AStoredPairThatFitsNowhereResumesAsItsFirstBrick) {
  // The only free cells are (1, 3) and (3, 1), and they do not touch, so a pair fits in no
  // orientation while a single brick still does. The 4 is therefore dropped, the 3 stays, and the
  // game is not over.
  const std::vector<std::string> board = {"1 2 1 2 1", "2 . 2 1 2", "1 2 1 2 1", "2 1 2 . 2", "1 2 1 2 1"};
  PairMergeFixture f;
  f.Store(board, {3, 4});
  f.Start();
  EXPECT_EQ(f.Piece(), (std::vector<int>{3}));
  EXPECT_FALSE(f.game->gameState->IsGameOver());
}

TEST(KeptSaveTest, ASaveWithABoardOfTheWrongSizeIsKeptUnderItsOwnKey) {
  PairMergeFixture f;
  // The steps are in a shared helper; only the fixture and the key of the save are this game's
  // own.
  ExpectAWrongSizedSaveIsKept(f, PairMergeFixture::kId);
}

}  // namespace
}  // namespace tb::test
