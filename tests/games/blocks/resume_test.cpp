// Starting and resuming the block puzzle: a new game's nine bricks and full hand, a resumed game
// identical to the saved one, colour 0 never dealt (a saved cell of 0 is an empty cell) and old
// saves that hold it still resuming whole, a resumed hand that can never stall, and stored states
// that cannot be trusted starting a new game with a log line instead of a crash.
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blocks_fixture.h"
#include "core/numbered_brick.h"
#include "games/blocks/figure_controller.h"
#include "support/kept_save.h"

namespace tb {
namespace {

using test::BlocksFixture;
using test::EmptyPicture;
using test::Hand;

int CountBricks(const std::vector<std::string>& picture) {
  int n = 0;
  for (const auto& row : picture)
    n += static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c != '.'; }));
  return n;
}

// What a player sees of a slot: shape, turn, and each brick's colour, place and face.
struct SlotView {
  int figure;
  float rotation;
  std::vector<int> colours;
  std::vector<Vec2> positions;
  std::vector<float> faces;
  friend bool operator==(const SlotView&, const SlotView&) = default;
};

std::vector<SlotView> Slots(const GameController1010& game) {
  std::vector<SlotView> out;
  for (std::size_t i = 0; i < game.FigureControllers().size(); ++i) {
    const DraggablePiece& piece = game.FigureControllers()[i]->Piece();
    SlotView v{game.Figures()[i], piece.HasBricks() ? piece.node().rect().rotation : 0, {}, {}, {}};
    for (NumberedBrick* b : piece.Bricks()) {
      v.colours.push_back(b->ColorIndex());
      v.positions.push_back(b->node().rect().anchoredPosition);
      v.faces.push_back(b->node().rect().rotation);
    }
    out.push_back(v);
  }
  return out;
}

// Drops the first figure that fits anywhere, at the first cell where it fits.
bool DropFirstFit(BlocksFixture& f) {
  for (const FigureController* figure : f.game->FigureControllers()) {
    if (!figure->HasFigure()) continue;
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) {
        if (!f.game->IsCanPlaceFigure(x, y, *figure)) continue;
        f.Drop(figure->Slot(), {x, y});
        return true;
      }
    }
  }
  return false;
}

TEST(BlocksStartTest, ANewGameHasNineBricksInDistinctCellsAndAFigureInEverySlot) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    BlocksFixture f(seed);
    f.Start();
    EXPECT_EQ(CountBricks(f.Picture()), 9);
    for (const auto& row : f.Picture()) {
      for (char c : row) EXPECT_TRUE(c == '.' || (c >= '1' && c <= '6')) << "colours 1 to 6, never 0";
    }
    EXPECT_EQ(f.Score(), 0);
    const auto stored = f.Stored();
    EXPECT_EQ(stored["field"], f.game->SavedBoard());
    for (int s = 0; s < 3; ++s) {
      EXPECT_TRUE(f.game->FigureControllers()[s]->HasFigure());
      EXPECT_GE(stored["figures"][s].get<int>(), 0);
      EXPECT_LT(stored["figures"][s].get<int>(), 11);
      const float r = stored["figureRotations"][s];
      EXPECT_TRUE(r == 0 || r == 90 || r == 180 || r == 270) << r;
      EXPECT_GE(stored["figureIndexes"][s].get<int>(), 1);
      EXPECT_LE(stored["figureIndexes"][s].get<int>(), 6);
    }
  }
}

TEST(BlocksStartTest, ColourZeroIsNeverDealt) {
  BlocksFixture f;
  f.Start();
  for (int deal = 0; deal < 200; ++deal) {
    f.game->SpawnNewFigures();
    for (const FigureController* figure : f.game->FigureControllers()) ASSERT_GE(figure->ColorIndex(), 1);
  }
}

TEST(BlocksResumeTest, AResumedGameIsTheSavedOneBrickForBrickAndSlotForSlot) {
  BlocksFixture f(4);
  f.Start();
  ASSERT_TRUE(DropFirstFit(f));
  ASSERT_TRUE(DropFirstFit(f));
  f.Settle();
  const auto picture = f.Picture();
  const auto slots = Slots(*f.game);
  const int score = f.Score();
  ASSERT_EQ(std::count(f.game->Figures().begin(), f.game->Figures().end(), -1), 2) << "two slots used";
  f.Restart();
  EXPECT_EQ(f.Picture(), picture);
  EXPECT_EQ(Slots(*f.game), slots);
  EXPECT_EQ(f.Score(), score);
}

TEST(BlocksResumeTest, AGameSavedWithColourZeroResumesWithEveryBrickAndFigure) {
  // An older save: its colour-0 bricks were already stored as empty cells, and slot 1 holds a
  // figure of colour 0 (figureIndexes 0 on a slot in use).
  BlocksFixture f;
  auto picture = EmptyPicture();
  picture[9] = "12345.....";
  f.StoreGame(picture, {{0, 5, -1}, {0, 90, 0}, {3, 0, 0}}, 5, 20);
  f.Start();
  EXPECT_EQ(f.Picture(), picture);
  EXPECT_EQ(f.game->Figures(), (std::vector<std::int32_t>{0, 5, -1}));
  EXPECT_EQ(f.game->FigureControllers()[1]->ColorIndex(), GameController1010::maxColorIndex)
      << "the colour-0 figure takes the colour no old game dealt";
  f.Drop(1, {0, 5});
  f.Restart();
  picture[3] = "66........";
  picture[4] = "66........";
  EXPECT_EQ(f.Picture(), picture) << "its bricks survive the next resume";
}

TEST(BlocksResumeTest, AResumedHandNeverStalls) {
  {
    SCOPED_TRACE("every slot used: a new set is dealt and stored");
    BlocksFixture f;
    f.StoreGame(EmptyPicture(), {{-1, -1, -1}, {0, 0, 0}, {0, 0, 0}}, 3, 3);
    f.Start();
    for (const FigureController* figure : f.game->FigureControllers()) EXPECT_TRUE(figure->HasFigure());
    const auto stored = f.Stored();
    for (int s : stored["figures"]) EXPECT_GE(s, 0);
    EXPECT_EQ(f.Score(), 3) << "the same game goes on";
    EXPECT_FALSE(f.game->IsAnimating());
  }
  {
    SCOPED_TRACE("a hand that fits nowhere: the game ends at once");
    BlocksFixture f;
    std::vector<std::string> picture;
    for (int y = 0; y < 10; ++y) picture.push_back(y % 2 == 0 ? "1.1.1.1.1." : ".1.1.1.1.1");
    f.StoreGame(picture, {{3, 5, -1}, {0, 90, 0}, {1, 2, 0}}, 8, 8);
    f.Start();
    EXPECT_EQ(f.Picture(), picture);
    EXPECT_TRUE(f.game->IsAnimating());
    EXPECT_EQ(f.Stored()["isGameOver"], true);
    EXPECT_EQ(f.Stored()["score"], 8);
  }
}

TEST(BlocksResumeTest, AStoredGameThatCannotBeTrustedStartsANewOneWithALogLine) {
  const Hand good{{0, 3, -1}, {0, 90, 0}, {2, 4, 0}};
  struct Case {
    const char* what;
    std::function<void(nlohmann::ordered_json&)> spoil;
    bool warned;
  };
  const Case cases[] = {
      {"marked over", [](auto& j) { j["isGameOver"] = true; }, false},
      {"a board of the wrong length", [](auto& j) { j["field"].erase(0); }, true},
      {"no board", [](auto& j) { j.erase("field"); }, false},
      {"a board value below 0", [](auto& j) { j["field"][3] = -3; }, true},
      {"a board value above the colours", [](auto& j) { j["field"][3] = 7; }, true},
      {"a huge board value", [](auto& j) { j["field"][3] = std::numeric_limits<std::int32_t>::max(); }, true},
      {"a hand of two", [](auto& j) { j["figures"].erase(2); }, true},
      {"rotations for two slots", [](auto& j) { j["figureRotations"].erase(2); }, true},
      {"colours for four slots", [](auto& j) { j["figureIndexes"].push_back(1); }, true},
      {"figures that are no array", [](auto& j) { j["figures"] = "three"; }, true},
      {"shape 11", [](auto& j) { j["figures"][0] = 11; }, true},
      {"shape -2", [](auto& j) { j["figures"][0] = -2; }, true},
      {"a rotation of 45", [](auto& j) { j["figureRotations"][1] = 45; }, true},
      {"colour 7", [](auto& j) { j["figureIndexes"][0] = 7; }, true},
      {"colour -1", [](auto& j) { j["figureIndexes"][1] = -1; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BlocksFixture f;
    nlohmann::ordered_json j;
    {
      BlocksFixture source;
      auto picture = EmptyPicture();
      picture[9] = "123.......";
      source.StoreGame(picture, good, 12, 40);
      j = nlohmann::ordered_json::parse(source.ctx.prefs().getString(BlocksFixture::kId));
    }
    c.spoil(j);
    f.StoreText(j.dump());
    const auto logged = f.ctx.log().lines().size();
    f.Start();
    EXPECT_EQ(CountBricks(f.Picture()), 9) << "a new game";
    EXPECT_EQ(f.Score(), 0);
    EXPECT_EQ(f.game->gameState->TopScore(), 40) << "the best score stays";
    EXPECT_EQ(f.Stored()["isGameOver"], false);
    const bool warned = std::any_of(
        f.ctx.log().lines().begin() + static_cast<std::ptrdiff_t>(logged), f.ctx.log().lines().end(),
        [](const std::string& l) { return l.find("blocks: stored game not resumed") != std::string::npos; });
    EXPECT_EQ(warned, c.warned);
  }
}

TEST(BlocksResumeTest, HarmlessOddValuesResume) {
  struct Case {
    const char* what;
    Hand hand;
    std::vector<float> rotations;  // as resumed
  };
  const Case cases[] = {
      {"a turn past a whole circle", {{0, 3, -1}, {0, 450, 0}, {2, 4, 0}}, {0, 90, 0}},
      {"a negative quarter turn", {{0, 3, -1}, {0, -90, 0}, {2, 4, 0}}, {0, 270, 0}},
      {"any rotation and colour on a used slot", {{0, 3, -1}, {0, 0, 33}, {2, 4, 99}}, {0, 0, 33}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BlocksFixture f;
    auto picture = EmptyPicture();
    picture[9] = "123.......";
    f.StoreGame(picture, c.hand, 12, 40);
    f.Start();
    EXPECT_EQ(f.Picture(), picture);
    EXPECT_EQ(f.Score(), 12);
    EXPECT_EQ(f.game->FigureRotations(), c.rotations);
  }
}

TEST(KeptSaveTest, ASaveWithABoardOfTheWrongSizeIsKeptUnderItsOwnKey) {
  BlocksFixture f;
  ExpectAWrongSizedSaveIsKept(f, BlocksFixture::kId);
}

}  // namespace
}  // namespace tb
