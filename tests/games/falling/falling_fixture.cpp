/*
 * Gives tests a falling-brick board with known settings: StoreGame writes a save, which has to be
 * in the store before Start builds the board, and Start lays a test's own settings over fixed ones
 * that keep coins off.
 */
#include "falling_fixture.h"

#include "games/falling/falling_board.h"

namespace tb::test {

FallingFixture::FallingFixture(std::uint64_t seed) : GameFixture(kId, seed) {}

void FallingFixture::StoreGame(const std::vector<std::string>& picture, Vec2i currentBrick, int nextBrick,
                               int score, int topScore, bool over) {
  nlohmann::ordered_json j = SavedGameJson(Flatten(picture), score, topScore, over);
  j["currentBrick"] = {{"x", currentBrick.x}, {"y", currentBrick.y}};
  j["nextBrick"] = nextBrick;
  StoreText(j.dump());
}

GameController_2048Bricks& FallingFixture::Start(Vec2i bricksCount, const nlohmann::ordered_json& board) {
  nlohmann::ordered_json raw = {{"bricksCount", {bricksCount.x, bricksCount.y}},
                                {"coinProbability", 0},
                                {"speed", 1.2},
                                {"fallSpeed", 24},
                                {"brick", {{"moveDuration", kMoveDuration}}}};
  // The default argument is null, and update throws on anything but an object. It replaces whole
  // top-level members, so a test that passes "brick" has to repeat moveDuration to keep it.
  if (board.is_object()) raw.update(board);
  return StartWith(BoardSettings::FromJson(raw));
}

GameController_2048Bricks& FallingFixture::MakeBoard(const BoardSettings& settings) {
  return BuildFallingBricksBoard(area, kId, settings);
}

void FallingFixture::TapColumn(int column, int row) {
  TapCell({column, row});
  Frames(1);
}

}  // namespace tb::test
