// Saved states that cannot be trusted. What a damaged record does is fixed for each kind of
// damage: a board that cannot be read starts a new game, a colour count above the preset's is
// lowered, a piece that cannot be played is replaced; each is logged, and none crashes.
#include <functional>

#include <gtest/gtest.h>

#include "rings_fixture.h"
#include "support/kept_save.h"

namespace tb::test {
namespace {

using Json = nlohmann::ordered_json;

// What Start makes of a record: an empty board, the saved one with its piece, or the saved one
// with a freshly made piece.
enum class Outcome { NewGame, Resumed, ResumedWithNewPiece };

// A sound save for the cases to damage. Its values differ from those of a new game, so the two can
// be told apart: score 30 against 0, and 4 colours against 3. Cell i is (i / 3, i % 3), which puts
// the two filled cells at (0, 0) and (1, 1).
Json SavedGame() {
  Json j;
  j["score"] = 30;
  j["topScore"] = 30;
  j["field"] = Json::array();
  j["isGameOver"] = false;
  j["themeId"] = "";
  Json cells = Json::array();
  for (int i = 0; i < 9; ++i) cells.push_back({{"State", {-1, -1, -1}}});
  cells[0]["State"] = {2, -1, 0};
  cells[4]["State"] = {-1, 1, -1};
  j["rings"] = cells;
  // One middle ring, which fits every cell except index 4, whose middle slot is taken.
  j["nextRing"] = {-1, 3, -1};
  j["colors"] = 4;
  return j;
}

TEST(RingsSavedState, DamageLeadsToANewGameOrASafeResume) {
  struct Case {
    const char* what;
    // Edits the parsed save in place before it is written to the store.
    std::function<void(Json&)> damage;
    Outcome outcome;
    const char* logged;  // part of the log line; empty for none
    int colors = 4;      // in play afterwards, when resumed
    RingSlots piece{-1, 3, -1};  // the piece afterwards, when resumed with the saved one
  };
  // Damage to the board or to the colour count's lower end ends in a new game, because nothing
  // sound is left to play on. Damage to the piece alone costs only the piece. Colours are judged
  // against the 8 of the preset, not against the 4 in play, so 7 is accepted on the board and 8 is
  // not.
  const Case cases[] = {
      {"nothing wrong", [](Json&) {}, Outcome::Resumed, ""},
      {"marked over", [](Json& j) { j["isGameOver"] = true; }, Outcome::NewGame, ""},
      {"a board of the wrong length", [](Json& j) { j["rings"].erase(8); }, Outcome::NewGame,
       "8 cells, not 9"},
      {"no board", [](Json& j) { j.erase("rings"); }, Outcome::NewGame, "0 cells, not 9"},
      {"a board that is not a list", [](Json& j) { j["rings"] = "rings"; }, Outcome::NewGame,
       "0 cells, not 9"},
      {"a cell of two slots",
       [](Json& j) {
         j["rings"][3]["State"] = {1, 1};
       },
       Outcome::NewGame, "three ring slots"},
      {"a cell of four slots",
       [](Json& j) {
         j["rings"][3]["State"] = {1, -1, -1, 2};
       },
       Outcome::NewGame, "three ring slots"},
      {"a slot below empty",
       [](Json& j) {
         // -1 stands for an empty slot, so -2 is the first value below the range.
         j["rings"][3]["State"] = {-2, -1, -1};
       },
       Outcome::NewGame, "outside"},
      {"a colour the game does not have",
       [](Json& j) {
         j["rings"][3]["State"] = {8, -1, -1};
       },
       Outcome::NewGame, "outside"},
      // The count in play follows the score; rings dealt in a colour that has since left play
      // stay on the board and in the piece, and their save resumes.
      {"a ring of a colour no longer in play",
       [](Json& j) {
         j["rings"][3]["State"] = {7, -1, 5};
       },
       Outcome::Resumed, ""},
      {"a piece of a colour no longer in play",
       [](Json& j) {
         // Colour 6 is outside the 4 in play but below 8, so the piece is kept and expected back
         // unchanged.
         j["nextRing"] = {-1, 6, -1};
       },
       Outcome::Resumed,
       "",
       4,
       {-1, 6, -1}},
      {"a full board not marked over",
       [](Json& j) {
         // Every slot is taken, so no piece could ever be placed, although the record says the
         // game is not over.
         for (auto& c : j["rings"]) c["State"] = {0, 1, 2};
       },
       Outcome::NewGame, "full"},
      {"no colours", [](Json& j) { j["colors"] = 0; }, Outcome::NewGame, "no colours"},
      {"negative colours", [](Json& j) { j["colors"] = -3; }, Outcome::NewGame, "no colours"},
      {"more colours than the game has", [](Json& j) { j["colors"] = 40; }, Outcome::Resumed, "more than 8",
       8},
      {"no piece", [](Json& j) { j["nextRing"] = Json::array(); }, Outcome::NewGame, "no piece"},
      {"a piece without a ring",
       [](Json& j) {
         j["nextRing"] = {-1, -1, -1};
       },
       Outcome::ResumedWithNewPiece, "cannot be played"},
      {"a piece of three rings",
       [](Json& j) {
         // Such a piece would fit the empty cells. It is refused for its number of rings, since a
         // piece carries one or two.
         j["nextRing"] = {0, 1, 2};
       },
       Outcome::ResumedWithNewPiece, "cannot be played"},
      {"a piece of one slot", [](Json& j) { j["nextRing"] = {1}; }, Outcome::ResumedWithNewPiece,
       "cannot be played"},
      {"a piece of a colour not in play",
       [](Json& j) {
         // Colour 9 is beyond the preset's 8, unlike the 6 that was kept above.
         j["nextRing"] = {-1, 9, -1};
       },
       Outcome::ResumedWithNewPiece, "cannot be played"},
      {"a piece that fits no cell",
       [](Json& j) {
         // Only the middle slots are filled, so the saved middle ring fits nowhere while the big
         // and small slots stay free. A replacement piece can therefore still be made.
         for (auto& c : j["rings"]) c["State"] = {-1, 1, -1};
         j["nextRing"] = {-1, 2, -1};
       },
       Outcome::ResumedWithNewPiece, "cannot be played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture for each case keeps the store and the log of one case out of the next.
    RingsFixture f;
    Json saved = SavedGame();
    c.damage(saved);
    f.StoreText(saved.dump());
    auto& game = f.Start();
    ASSERT_TRUE(game.NextRing());
    if (c.outcome == Outcome::NewGame) {
      EXPECT_EQ(f.Score(), 0);
      for (const auto& s : f.Board()) EXPECT_EQ(s, kEmpty);
      EXPECT_EQ(game.CurrentColorsCount(), 3);
      EXPECT_EQ(f.Stored()["isGameOver"], false) << "the new game is stored";
    } else {
      EXPECT_EQ(f.Score(), 30);
      // The expected cells come from the damaged record, so a case that changes the board and
      // still resumes is compared with its own cells.
      const auto& cells = saved["rings"];
      for (std::size_t i = 0; i < 9; ++i) {
        const RingSlots expected{cells[i]["State"][0], cells[i]["State"][1], cells[i]["State"][2]};
        EXPECT_EQ(f.Board()[i], expected) << "cell " << i;
      }
      EXPECT_EQ(game.CurrentColorsCount(), c.colors);
      const RingSlots piece = f.Piece();
      if (c.outcome == Outcome::Resumed) {
        EXPECT_EQ(piece, c.piece);
      } else {
        bool fits = false;
        // The replacement is dealt at random, so the test asks only whether some cell accepts it.
        // The check for an empty piece is needed as well, because a piece without rings fits every
        // cell.
        for (int i = 0; i < 9; ++i) fits = fits || f.Cell({i / 3, i % 3}).CanMerge(piece);
        EXPECT_TRUE(fits) << "the new piece can be played";
        EXPECT_NE(piece, kEmpty);
      }
    }
    if (*c.logged) {
      EXPECT_TRUE(f.Logged(c.logged))
          << (f.ctx.log().lines().empty() ? "(no log)" : f.ctx.log().lines().back());
    }
  }
}

TEST(RingsSavedState, AFirstStartIsNoFault) {
  RingsFixture f;
  f.Start();
  // With nothing stored there is no record to set aside, so neither the key nor the message may
  // appear.
  EXPECT_FALSE(f.ctx.prefs().hasKey("rings.unreadable"));
  EXPECT_FALSE(f.Logged("not resumed"));
}

TEST(RingsSavedState, ASaveWithABoardOfTheWrongSizeIsKeptUnderItsOwnKey) {
  RingsFixture f;
  ExpectAWrongSizedSaveIsKept(f, RingsFixture::kId);
}

}  // namespace
}  // namespace tb::test
