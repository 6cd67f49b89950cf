#include "falling_fixture.h"

#include <gtest/gtest.h>

#include "core/board_settings.h"
#include "engine/node.h"
#include "games/falling/falling_board.h"
#include "support/board_picture.h"
#include "support/test_context.h"

namespace tb::test {
namespace {

constexpr Vec2 kAreaSize{500, 500};
constexpr int kSettleLimitFrames = 600;

}  // namespace

FallingFixture::FallingFixture(std::uint64_t seed)
    : ctx(testOptions(seed)),
      audio(RecordingAudioBackend::install(ctx.audio())),
      world(ctx),
      area(world.root().createChild("Area")) {
  area.rect().anchorAt({0.5f, 0.5f}, kAreaSize);
}

void FallingFixture::StoreGame(const std::vector<std::string>& picture, Vec2i currentBrick, int nextBrick,
                               int score, int topScore, bool over) {
  nlohmann::ordered_json j;
  j["score"] = score;
  j["topScore"] = topScore;
  j["field"] = SavedBoardFromPicture(picture);
  j["isGameOver"] = over;
  j["themeId"] = "";
  j["currentBrick"] = {{"x", currentBrick.x}, {"y", currentBrick.y}};
  j["nextBrick"] = nextBrick;
  StoreText(j.dump());
}

void FallingFixture::StoreText(const std::string& json) { ctx.prefs().setString(kId, json); }

GameController_2048Bricks& FallingFixture::Start(Vec2i bricksCount, const nlohmann::ordered_json& board) {
  bricksCount_ = bricksCount;
  board_ = board;
  nlohmann::ordered_json raw = {{"bricksCount", {bricksCount.x, bricksCount.y}},
                                {"coinProbability", 0},
                                {"speed", 1.2},
                                {"fallSpeed", 24},
                                {"brick", {{"moveDuration", kMoveDuration}}}};
  if (board.is_object()) raw.update(board);
  game = &BuildFallingBricksBoard(area, kId, BoardSettings::FromJson(raw));
  world.frame();
  return *game;
}

GameController_2048Bricks& FallingFixture::Restart() {
  game->node().destroyImmediate();
  game = nullptr;
  return Start(bricksCount_, board_);
}

void FallingFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) world.frame();
}

void FallingFixture::Settle() {
  for (int i = 0; i < kSettleLimitFrames && world.busy(); ++i) world.frame();
  ASSERT_FALSE(world.busy()) << "the board was still moving after " << kSettleLimitFrames << " frames";
}

void FallingFixture::Key(tb::Key key) {
  ctx.input().pressKey(key);
  world.frame();
}

void FallingFixture::TapColumn(int column, int row) {
  const Vec2 p = game->CellCentreOnCanvas({column, row});
  world.events().pointerDown(p);
  world.events().pointerUp(p);
  world.frame();
}

std::vector<std::string> FallingFixture::Picture() const { return BoardPicture(game->Field()); }

nlohmann::json FallingFixture::Stored() {
  if (!ctx.prefs().hasKey(kId)) return nullptr;
  return nlohmann::json::parse(ctx.prefs().getString(kId));
}

std::vector<std::string> FallingFixture::GameLog() {
  std::vector<std::string> out;
  for (const auto& line : ctx.log().lines()) {
    if (line.find("Falling bricks") != std::string::npos) out.push_back(line);
  }
  return out;
}

}  // namespace tb::test
