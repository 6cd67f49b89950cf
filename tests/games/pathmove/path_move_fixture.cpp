/*
 * Sets up path-move boards for tests and reads back what they show. The shape given to the
 * constructor decides two things that must agree: the id the game is saved under and the
 * controller MakeBoard asks for. The constructor also registers the game, which has to happen
 * before a board is built from that registration.
 */
#include "path_move_fixture.h"

#include "engine/animator.h"
#include "games/pathmove/game_controller_hexagonal.h"

namespace tb {
void RegisterGame_pathmove(GameRegistry& registry);
}

namespace tb::test {

PathMoveFixture::PathMoveFixture(BoardShape shape, std::uint64_t seed)
    : GameFixture(shape == BoardShape::Hexagonal ? "hexagon" : "pathmove", seed), shape(shape) {
  controls.rect().anchorAt({0.5f, 0.1f}, {500, 60});
  RegisterGame_pathmove(GameRegistry::Of(ctx));
}

GameController& PathMoveFixture::Start(Vec2i bricksCount) { return StartWith(Settings(bricksCount)); }

GameController& PathMoveFixture::Build(Vec2i bricksCount) { return BuildWith(Settings(bricksCount)); }

GameController& PathMoveFixture::StartMergingBy(int bricksToMerge) {
  BoardSettings settings = Settings({5, 5});
  // Overrides this one preset value on settings that are otherwise those of a 5 × 5 board.
  settings.raw["bricksToMerge"] = bricksToMerge;
  return StartWith(settings);
}

GameController& PathMoveFixture::MakeBoard(const BoardSettings& settings) {
  return BuildRegistered(
      shape == BoardShape::Hexagonal ? GameControllerHexagonal::kController : GameController::kController,
      settings);
}

// Gives an empty string for a brick without an animator.
std::string PathMoveFixture::AnimationOf(const NumberedBrick& brick) {
  const auto* animator = brick.node().getBehaviour<Animator>();
  return animator ? animator->currentState() : "";
}

// Needs a built board, since it searches from the game's node. A missing warning gives an empty
// string, not "Hidden".
std::string PathMoveFixture::WarningState() const {
  Node* warning = game->node().find("NoPathWarning");
  const auto* animator = warning ? warning->getBehaviour<Animator>() : nullptr;
  return animator ? animator->currentState() : "";
}

int PathMoveFixture::BrickCount() const {
  int n = 0;
  for (int x = 0; x < game->Field().width(); ++x) {
    for (int y = 0; y < game->Field().height(); ++y) n += game->Field().at(x, y) ? 1 : 0;
  }
  return n;
}

}  // namespace tb::test
