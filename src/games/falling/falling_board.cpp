#include "games/falling/falling_board.h"

#include <algorithm>

#include "core/board_game.h"
#include "engine/graphic.h"
#include "engine/node.h"
#include "games/falling/falling_settings.h"
#include "games/falling/game_controller_2048_bricks.h"
#include "games/falling/pointer_input_controller.h"
#include "games/falling/standalone_input_controller.h"
#include "games/falling/tap_input_controller.h"
#include "themes/set_theme_color.h"

namespace tb {

GameController_2048Bricks& BuildFallingBricksBoard(Node& parent, const std::string& gameId,
                                                   const BoardSettings& settings) {
  auto& board = BuildBoard<GameController_2048Bricks>(parent, gameId, settings);
  FallingSettings own;
  readMembers(own, settings.raw);

  // The strips lie over the empty cells and under the bricks, which let touches through.
  Node& columns = board.fieldTransform->createChild("Columns");
  columns.rect().stretch();
  columns.setSiblingIndex(1);
  columns.addBehaviour<TapInputController>();
  board.columnsParent = &columns;

  // Touches on the game's area beside the board (an invisible pad) are swipes and taps.
  Node& pad = board.node();
  pad.setGraphic<Image>().color = {0, 0, 0, 0};
  pad.addBehaviour<PointerInputController>(own.swipeThreshold, own.moveThreshold);
  pad.addBehaviour<StandaloneInputController>(board);
  return board;
}

void BuildNextBrickSlot(GameController_2048Bricks& board, Node& area) {
  const Vec2 cell = board.brickTemplate.size;
  Node& slot = area.createChild("NextBrickSlot");
  slot.rect().anchorAt({0.5f, 0.5f}, {cell.x * 1.2f, cell.y * 1.2f});
  // A low area shrinks the slot and its brick together.
  const float fit = std::min(1.0f, area.size().y / (cell.y * 1.2f));
  slot.rect().localScale = {fit, fit, 1};
  auto& image = slot.setGraphic<Image>();
  image.shape = Shape::RoundedRect;
  image.radius = 0.2f;
  image.raycastTarget = false;
  slot.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Field);
  board.nextBrickPoint = &slot;
}

}  // namespace tb
