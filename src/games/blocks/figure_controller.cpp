/*
 * Takes a figure's colour from its first brick, so that brick's number decides.
 */
#include "games/blocks/figure_controller.h"

#include "core/numbered_brick.h"

namespace tb {

int FigureController::ColorIndex() const {
  const auto bricks = piece_.Bricks();
  return bricks.empty() ? 0 : bricks.front()->Number();
}

}  // namespace tb
