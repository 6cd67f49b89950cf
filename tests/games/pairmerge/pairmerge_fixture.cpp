/*
 * Turns board pictures and cells into saves, commands and pointer positions for the pair-merge
 * tests. Store has to come before Start, since the board takes up the saved game as it starts; the
 * dropping, holding and tapping calls then work on the controller that Start has built.
 */
#include "pairmerge_fixture.h"

#include "games/pairmerge/piece_controls.h"

namespace tb {
void RegisterGame_pairmerge(GameRegistry& registry);
}

namespace tb::test {

PairMergeFixture::PairMergeFixture(std::uint64_t seed) : GameFixture(kId, seed) {
  area.rect().anchoredPosition = {0, 100};
  controls.rect().anchorAt({0.5f, 0}, {500, 150});
  controls.rect().anchoredPosition = {0, 200};
  RegisterGame_pairmerge(GameRegistry::Of(ctx));
}

void PairMergeFixture::Store(const std::vector<std::string>& picture, const std::vector<int>& nextBricks,
                             int score, int topScore, bool over) {
  nlohmann::ordered_json j = SavedGameJson(Flatten(picture), score, topScore, over);
  // The ordered object keeps insertion order, so the piece's numbers follow the base members.
  j["nextBricks"] = nextBricks;
  StoreText(j.dump());
}

GameController_Merged& PairMergeFixture::Start(Vec2i bricksCount, float coinProbability) {
  BoardSettings settings = Settings(bricksCount);
  settings.coinProbability = coinProbability;
  return StartWith(settings);
}

void PairMergeFixture::Drop(Vec2i cell) {
  RunCommand("place-piece", {std::to_string(cell.x), std::to_string(cell.y)});
}

// If the piece cannot be carried there, the result is a zero vector and no error.
Vec2 PairMergeFixture::Hold(Vec2i cell) { return CarryPieceOver(*game, cell, *this).value_or(Vec2{}); }

void PairMergeFixture::TapPiece() { Tap(PieceController().node().worldPosition()); }

std::vector<Vec2i> PairMergeFixture::PieceCells() const {
  return PieceController().BrickCells(game->GetBrickSize());
}

}  // namespace tb::test
