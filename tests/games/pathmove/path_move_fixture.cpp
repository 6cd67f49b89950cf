#include "path_move_fixture.h"

#include <gtest/gtest.h>

#include "core/board_settings.h"
#include "core/game_registry.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "games/pathmove/game_controller_hexagonal.h"
#include "support/board_picture.h"

namespace tb {
void RegisterGame_pathmove(GameRegistry& registry);
}

namespace tb::test {
namespace {

constexpr Vec2 kAreaSize{500, 500};
constexpr int kSettleLimitFrames = 600;

}  // namespace

PathMoveFixture::PathMoveFixture(BoardShape shape, std::uint64_t seed)
    : shape(shape),
      ctx(testOptions(seed)),
      audio(RecordingAudioBackend::install(ctx.audio())),
      world(ctx),
      area(world.root().createChild("Area")),
      controls(world.root().createChild("Controls")) {
  area.rect().anchorAt({0.5f, 0.5f}, kAreaSize);
  controls.rect().anchorAt({0.5f, 0.1f}, {500, 60});
  RegisterGame_pathmove(GameRegistry::Of(ctx));
}

std::string PathMoveFixture::Id() const { return shape == BoardShape::Hexagonal ? "hexagon" : "pathmove"; }

void PathMoveFixture::StoreBoard(const std::vector<std::string>& picture, int score, int topScore,
                                 bool over) {
  nlohmann::ordered_json j;
  j["score"] = score;
  j["topScore"] = topScore;
  j["field"] = SavedBoardFromPicture(picture);
  j["isGameOver"] = over;
  j["themeId"] = "";
  StoreText(j.dump());
}

void PathMoveFixture::StoreText(const std::string& json) { ctx.prefs().setString(Id(), json); }

GameController& PathMoveFixture::Start(Vec2i bricksCount) {
  Build(bricksCount);
  world.frame();
  return *game;
}

GameController& PathMoveFixture::Build(Vec2i bricksCount) {
  bricksCount_ = bricksCount;
  BoardSettings settings;
  settings.bricksCount = bricksCount;
  settings.coinProbability = 0;
  settings.brick.moveDuration = kMoveDuration;
  const char* controller =
      shape == BoardShape::Hexagonal ? GameControllerHexagonal::kController : GameController::kController;
  const GameDefinition* definition = GameRegistry::Of(ctx).Find(controller);
  game = &static_cast<GameController&>(definition->build(area, Id(), settings));
  definition->buildControls(*game, controls);
  return *game;
}

GameController& PathMoveFixture::Restart() {
  game->node().destroyImmediate();
  game = nullptr;
  for (std::size_t i = controls.childCount(); i > 0; --i) controls.child(i - 1).destroyImmediate();
  return Start(bricksCount_);
}

void PathMoveFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) world.frame();
}

void PathMoveFixture::Settle() {
  for (int i = 0; i < kSettleLimitFrames && world.busy(); ++i) world.frame();
  ASSERT_FALSE(world.busy()) << "the board was still moving after " << kSettleLimitFrames << " frames";
}

void PathMoveFixture::Tap(Vec2i cell) {
  const Vec2 p = game->CellCentreOnCanvas(cell);
  world.events().pointerDown(p);
  world.events().pointerUp(p);
}

void PathMoveFixture::Press(Key key) {
  ctx.input().pressKey(key);
  world.frame();
}

std::vector<std::string> PathMoveFixture::Picture() const { return BoardPicture(game->Field()); }

Vec2 PathMoveFixture::Position(Vec2i cell) const {
  return game->GetBrickPosition({static_cast<float>(cell.x), static_cast<float>(cell.y)});
}

std::string PathMoveFixture::AnimationOf(const NumberedBrick& brick) {
  const auto* animator = brick.node().getBehaviour<Animator>();
  return animator ? animator->currentState() : "";
}

std::string PathMoveFixture::WarningState() const {
  Node* warning = game->node().find("NoPathWarning");
  const auto* animator = warning ? warning->getBehaviour<Animator>() : nullptr;
  return animator ? animator->currentState() : "";
}

std::vector<std::string> PathMoveFixture::Sounds() const {
  std::vector<std::string> out;
  for (const auto& play : audio.plays) out.push_back(play.clip);
  return out;
}

nlohmann::json PathMoveFixture::Stored() {
  if (!ctx.prefs().hasKey(Id())) return nullptr;
  return nlohmann::json::parse(ctx.prefs().getString(Id()));
}

int PathMoveFixture::BrickCount() const {
  int n = 0;
  for (int x = 0; x < game->Field().width(); ++x) {
    for (int y = 0; y < game->Field().height(); ++y) n += game->Field().at(x, y) ? 1 : 0;
  }
  return n;
}

}  // namespace tb::test
