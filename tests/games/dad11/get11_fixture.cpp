#include "get11_fixture.h"

#include <gtest/gtest.h>

#include "core/board_settings.h"
#include "engine/node.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"
#include "support/board_picture.h"

namespace tb::test {
namespace {

constexpr Vec2 kAreaSize{500, 500};
constexpr int kSettleLimitFrames = 600;

}  // namespace

std::vector<int> Flatten(const std::vector<std::string>& picture) { return SavedBoardFromPicture(picture); }

Get11Fixture::Get11Fixture(std::uint64_t seed)
    : ctx(testOptions(seed)),
      audio(RecordingAudioBackend::install(ctx.audio())),
      world(ctx),
      area(world.root().createChild("Area")) {
  area.rect().anchorAt({0.5f, 0.5f}, kAreaSize);
}

void Get11Fixture::StoreBoard(const std::vector<std::string>& picture, int score, int topScore, bool over) {
  nlohmann::ordered_json j;
  j["score"] = score;
  j["topScore"] = topScore;
  j["field"] = Flatten(picture);
  j["isGameOver"] = over;
  j["themeId"] = "";
  StoreText(j.dump());
}

void Get11Fixture::StoreText(const std::string& json) { ctx.prefs().setString(kId, json); }

GameController_Get11& Get11Fixture::Start(Vec2i bricksCount) {
  BoardSettings settings;
  settings.bricksCount = bricksCount;
  settings.coinProbability = 0;
  settings.brick.moveDuration = kMoveDuration;
  settings.sounds["merging"] = "merge";
  game = &BuildBoard<GameController_Get11>(area, kId, settings);
  world.frame();
  return *game;
}

GameController_Get11& Get11Fixture::Restart() {
  game->node().destroyImmediate();
  game = nullptr;
  return Start();
}

void Get11Fixture::Frames(int n) {
  for (int i = 0; i < n; ++i) world.frame();
}

void Get11Fixture::Settle() {
  for (int i = 0; i < kSettleLimitFrames && world.busy(); ++i) world.frame();
  ASSERT_FALSE(world.busy()) << "the board was still moving after " << kSettleLimitFrames << " frames";
}

void Get11Fixture::Tap(Vec2i cell) {
  const Vec2 p = game->CellCentreOnCanvas(cell);
  world.events().pointerDown(p);
  world.events().pointerUp(p);
}

std::vector<std::string> Get11Fixture::Picture() const { return test::BoardPicture(game->Field()); }

Vec2 Get11Fixture::Position(Vec2i cell) const {
  return game->GetBrickPosition({static_cast<float>(cell.x), static_cast<float>(cell.y)});
}

nlohmann::json Get11Fixture::Stored() {
  if (!ctx.prefs().hasKey(kId)) return nullptr;
  return nlohmann::json::parse(ctx.prefs().getString(kId));
}

int Get11Fixture::Score() const { return game->gameState->Score(); }
int Get11Fixture::TopScore() const { return game->gameState->TopScore(); }

}  // namespace tb::test
