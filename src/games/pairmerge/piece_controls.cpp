#include "games/pairmerge/piece_controls.h"

#include <algorithm>

#include "core/draggable_piece.h"
#include "core/game_registry.h"
#include "core/piece_carry.h"
#include "engine/graphic.h"
#include "engine/node.h"
#include "games/pairmerge/game_controller_merged.h"
#include "games/pairmerge/merged_brick.h"
#include "games/pairmerge/next_brick_controller.h"
#include "themes/set_theme_color.h"

namespace tb {
namespace {

constexpr float kFill = 0.92f;  // of the area the piece may take at rest

}  // namespace

NextBrickController& BuildPieceControls(GameController_Merged& board, Node& area) {
  const Vec2 brick = board.GetBrickSize();
  // A pair's bricks stand one board cell apart, as they land.
  const float pairLength = brick.x + board.brickTemplate.size.x;
  const Vec2 room = area.size();
  const float restScale =
      pairLength > 0 ? std::min({1.0f, kFill * room.x / pairLength, kFill * room.y / pairLength}) : 1.0f;

  Node& marker = area.createChild("PairMarker");
  marker.rect().anchorAt({0.5f, 0.5f}, {pairLength * restScale * 1.04f, pairLength * restScale * 1.04f});
  auto& ring = marker.setGraphic<Image>();
  ring.shape = Shape::Ring;
  ring.thickness = 3;
  ring.color = {1, 1, 1, 0.3f};
  ring.raycastTarget = false;
  marker.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Text, 0, /*setAlpha=*/false);
  marker.setActive(false);

  Node& pieceNode = area.createChild("NextBrick");
  pieceNode.rect().anchorAt({0.5f, 0.5f}, {pairLength, brick.y});
  pieceNode.rect().localScale = {restScale, restScale, 1};
  // An invisible body, so a press between the two bricks still takes the piece.
  pieceNode.setGraphic<Image>().color = {0, 0, 0, 0};
  const NodeRef<GameController_Merged> game(board, board.node());
  auto& piece = pieceNode.addBehaviour<NextBrickController>(
      board.verticalOffset, [game]() -> const BaseGameController* { return game.get(); });
  board.AttachPiece(piece, &marker);
  return piece;
}

std::optional<Vec2> CarryPieceOver(GameController_Merged& board, Vec2i cell, ScriptActions& actions) {
  return CarryPiece(board, board.nextBrickController->Draggable(), cell, actions);
}

}  // namespace tb
