#include "pairmerge_fixture.h"

#include <gtest/gtest.h>

#include "core/board_settings.h"
#include "engine/node.h"
#include "games/pairmerge/merged_brick.h"
#include "games/pairmerge/piece_controls.h"
#include "support/board_picture.h"
#include "support/test_context.h"

namespace tb {
void RegisterGame_pairmerge(GameRegistry& registry);
}

namespace tb::test {
namespace {

constexpr int kSettleLimitFrames = 600;

}  // namespace

PairMergeFixture::PairMergeFixture(std::uint64_t seed)
    : ctx(testOptions(seed)),
      audio(RecordingAudioBackend::install(ctx.audio())),
      world(ctx),
      area(world.root().createChild("Area")),
      controls(world.root().createChild("Controls")) {
  area.rect().anchorAt({0.5f, 0.5f}, {500, 500});
  area.rect().anchoredPosition = {0, 100};
  controls.rect().anchorAt({0.5f, 0}, {500, 150});
  controls.rect().anchoredPosition = {0, 200};
  RegisterGame_pairmerge(registry);
}

void PairMergeFixture::Store(const std::vector<std::string>& picture, const std::vector<int>& nextBricks,
                             int score, int topScore, bool over) {
  nlohmann::ordered_json j;
  j["score"] = score;
  j["topScore"] = topScore;
  j["field"] = SavedBoardFromPicture(picture);
  j["isGameOver"] = over;
  j["themeId"] = "";
  j["nextBricks"] = nextBricks;
  StoreText(j.dump());
}

void PairMergeFixture::StoreText(const std::string& json) { ctx.prefs().setString(kId, json); }

GameController_Merged& PairMergeFixture::Start(Vec2i bricksCount, float coinProbability) {
  BoardSettings settings;
  settings.bricksCount = bricksCount;
  settings.coinProbability = coinProbability;
  settings.brick.moveDuration = kMoveDuration;
  const GameDefinition* definition = registry.Find(GameController_Merged::kController);
  game = &static_cast<GameController_Merged&>(definition->build(area, kId, settings));
  definition->buildControls(*game, controls);
  world.frame();
  return *game;
}

void PairMergeFixture::Drop(Vec2i cell) {
  const GameDefinition* definition = registry.Find(GameController_Merged::kController);
  for (const GameCommand& c : definition->commands) {
    if (c.name != "place-piece") continue;
    std::string error;
    EXPECT_TRUE(c.run(*game, {std::to_string(cell.x), std::to_string(cell.y)}, *this, error)) << error;
  }
}

Vec2 PairMergeFixture::Hold(Vec2i cell) { return CarryPieceOver(*game, cell, *this); }

void PairMergeFixture::TapPiece() { Tap(PieceController().node().worldPosition()); }

void PairMergeFixture::Settle() {
  for (int i = 0; i < kSettleLimitFrames && world.busy(); ++i) world.frame();
  ASSERT_FALSE(world.busy()) << "the board was still moving after " << kSettleLimitFrames << " frames";
}

void PairMergeFixture::Seconds(float seconds) { Frames(std::lround(seconds * 60)); }

std::vector<std::string> PairMergeFixture::Picture() const { return BoardPicture(game->Field()); }

std::vector<Vec2i> PairMergeFixture::PieceCells() const {
  return PieceController().BrickCells(game->GetBrickSize());
}

nlohmann::json PairMergeFixture::Stored() {
  if (!ctx.prefs().hasKey(kId)) return nullptr;
  return nlohmann::json::parse(ctx.prefs().getString(kId));
}

int PairMergeFixture::Played(const std::string& clip) const {
  int n = 0;
  for (const auto& p : audio.plays) n += p.clip == clip ? 1 : 0;
  return n;
}

void PairMergeFixture::Down(Vec2 p) {
  world.events().pointerDown(p);
  world.frame();
}
void PairMergeFixture::Drag(Vec2 p) {
  world.events().pointerMove(p);
  world.frame();
}
void PairMergeFixture::Up(Vec2 p) {
  world.events().pointerUp(p);
  world.frame();
}
void PairMergeFixture::Tap(Vec2 p) {
  world.events().pointerDown(p);
  world.events().pointerUp(p);
  world.frame();
}
void PairMergeFixture::PressKey(Key key) {
  ctx.input().pressKey(key);
  world.frame();
}
void PairMergeFixture::Frames(long count) {
  for (long i = 0; i < count; ++i) world.frame();
}

}  // namespace tb::test
