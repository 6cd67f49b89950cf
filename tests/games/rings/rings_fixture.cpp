/*
 * Puts a playable rings board together for a test and plays pieces on it. The constructor places
 * the two areas, selects the game and registers it; StoreGame may then leave a save, and Start
 * builds the board from the shipped preset and resumes that save if it can. StoreGame therefore
 * has to come before Start. Drop needs a started board with a piece on offer.
 */
#include "rings_fixture.h"

#include "engine/resources.h"
#include "persistence/user_progress.h"

namespace tb {
void RegisterGame_rings(GameRegistry& registry);
}

namespace tb::test {

RingsFixture::RingsFixture(std::uint64_t seed) : GameFixture(kId, seed) {
  // The screen's layout: the board in the middle, the piece's home below it.
  area.rect().anchorAt({0, 0}, {688, 628});
  area.rect().anchoredPosition = {360, 604};
  controls.rect().anchorAt({0, 0}, {688, 148});
  controls.rect().anchoredPosition = {360, 212};
  // The theme controller loads the collection of the current game.
  UserProgress::Current(ctx).SetCurrentGameId(kId);
  RegisterGame_rings(GameRegistry::Of(ctx));
}

// The one score is stored as both the current and the top score. Cells are written in the order of
// the board's list, so {2, -1, 0} at index 5 is the cell (1, 2).
void RingsFixture::StoreGame(const RingBoard& board, RingSlots piece, int colors, int score, bool over) {
  nlohmann::ordered_json j = SavedGameJson({}, score, score, over);
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  for (const RingSlots& s : board.cells) cells.push_back({{"State", {s[0], s[1], s[2]}}});
  j["rings"] = cells;
  j["nextRing"] = {piece[0], piece[1], piece[2]};
  j["colors"] = colors;
  StoreText(j.dump());
}

GameController_Rings& RingsFixture::Start(const nlohmann::ordered_json& overrides) {
  auto preset = ctx.resources().json("Games/rings");
  EXPECT_TRUE(preset) << "the shipped preset";
  nlohmann::ordered_json board = preset ? (*preset)["board"] : nlohmann::ordered_json::object();
  board["coinProbability"] = 0;
  // Overrides come last, so a test can also replace the coin probability set just above.
  for (const auto& [key, value] : overrides.items()) board[key] = value;
  return StartWith(BoardSettings::FromJson(board));
}

GameController_Rings& RingsFixture::MakeBoard(const BoardSettings& settings) {
  auto& board = GameFixture::MakeBoard(settings);
  gameOver_ = board.GameOver.connect([this] { ++gameOvers_; });
  return board;
}

void RingsFixture::Drop(Vec2i cell) {
  // A failed assertion returns from Drop only; the calling test carries on.
  ASSERT_TRUE(game->NextRing()) << "no piece on offer";
  const auto corners = game->NextRing()->node().worldCorners();
  // Corners 0 and 2 lie opposite each other, so their average is the centre of the piece.
  const Vec2 from{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  const Vec2 to = game->PointerPointFor(cell);
  world.events().pointerDown(from);
  Frames(8);  // the lift above the finger takes a tenth of a second
  Drag(lerp(from, to, 0.5f));
  Drag(to);
  world.events().pointerUp(to);
}

}  // namespace tb::test
