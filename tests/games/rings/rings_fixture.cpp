#include "rings_fixture.h"

#include <gtest/gtest.h>

#include "core/board_settings.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "persistence/user_progress.h"
#include "support/test_context.h"

namespace tb::test {
namespace {

constexpr int kSettleLimitFrames = 600;

}  // namespace

RingsFixture::RingsFixture(std::uint64_t seed)
    : ctx(testOptions(seed)),
      audio(RecordingAudioBackend::install(ctx.audio())),
      world(ctx),
      area(world.root().createChild("Area")),
      controls(world.root().createChild("Controls")) {
  // The screen's layout: the board in the middle, the piece's home below it.
  area.rect().anchorAt({0, 0}, {688, 628});
  area.rect().anchoredPosition = {360, 604};
  controls.rect().anchorAt({0, 0}, {688, 148});
  controls.rect().anchoredPosition = {360, 212};
  // The theme controller loads the collection of the current game.
  UserProgress::Current(ctx).SetCurrentGameId(kId);
}

void RingsFixture::StoreGame(const RingBoard& board, RingSlots piece, int colors, int score, bool over) {
  nlohmann::ordered_json j;
  j["score"] = score;
  j["topScore"] = score;
  j["field"] = nlohmann::ordered_json::array();
  j["isGameOver"] = over;
  j["themeId"] = "";
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  for (const RingSlots& s : board.cells) cells.push_back({{"State", {s[0], s[1], s[2]}}});
  j["rings"] = cells;
  j["nextRing"] = {piece[0], piece[1], piece[2]};
  j["colors"] = colors;
  StoreText(j.dump());
}

void RingsFixture::StoreText(const std::string& json) { ctx.prefs().setString(kId, json); }

GameController_Rings& RingsFixture::Start(const nlohmann::ordered_json& overrides) {
  overrides_ = overrides;
  auto preset = ctx.resources().json("Games/rings");
  EXPECT_TRUE(preset) << "the shipped preset";
  nlohmann::ordered_json board = preset ? (*preset)["board"] : nlohmann::ordered_json::object();
  board["coinProbability"] = 0;
  for (const auto& [key, value] : overrides.items()) board[key] = value;
  game = &BuildBoard<GameController_Rings>(area, kId, BoardSettings::FromJson(board));
  game->SetNextRingParent(controls);
  gameOver_ = game->GameOver.connect([this] { ++gameOvers_; });
  world.frame();
  return *game;
}

GameController_Rings& RingsFixture::Restart() {
  gameOver_.disconnect();
  game->node().destroyImmediate();
  for (std::size_t i = controls.childCount(); i-- > 0;) controls.child(i).destroyImmediate();
  game = nullptr;
  return Start(overrides_);
}

void RingsFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) world.frame();
}

void RingsFixture::Settle() {
  for (int i = 0; i < kSettleLimitFrames && world.busy(); ++i) world.frame();
  ASSERT_FALSE(world.busy()) << "the board was still moving after " << kSettleLimitFrames << " frames";
}

void RingsFixture::Drop(Vec2i cell) {
  ASSERT_TRUE(game->NextRing()) << "no piece on offer";
  const auto corners = game->NextRing()->node().worldCorners();
  const Vec2 from{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  const Vec2 to = game->PointerPointFor(cell);
  world.events().pointerDown(from);
  Frames(8);  // the lift above the finger takes a tenth of a second
  world.events().pointerMove(lerp(from, to, 0.5f));
  world.frame();
  world.events().pointerMove(to);
  world.frame();
  world.events().pointerUp(to);
}

int RingsFixture::Score() const { return game->gameState->Score(); }

nlohmann::json RingsFixture::Stored() {
  if (!ctx.prefs().hasKey(kId)) return nullptr;
  return nlohmann::json::parse(ctx.prefs().getString(kId));
}

}  // namespace tb::test
