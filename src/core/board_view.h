// The common look of a board: a rounded panel in the theme's field colour, one empty cell per
// grid cell in the theme's empty colour, and the field rectangle the bricks live in, with the
// display-state machine ("Big", "Middle", "Small") the game selector drives. A hexagonal board
// raises its odd columns by half a cell, so its field is rows + ½ cells tall and its cells are
// hexagons.
#pragma once

#include <string>

#include "engine/math.h"

namespace tb {

class Animator;
class Node;

// How the empty cells of a board are laid out.
enum class BoardShape { Square, Hexagonal };

struct BoardView {
  Node* root = nullptr;   // the controller's node, named after the game
  Node* field = nullptr;  // the board rectangle: bricks are its children, anchored at its lower-left
  Animator* fieldAnimator = nullptr;
};

// The board's scale in each display state: full size, behind a card, minimised.
inline constexpr float kBigBoardScale = 1.0f;
inline constexpr float kMiddleBoardScale = 0.82f;
inline constexpr float kSmallBoardScale = 0.6f;

// "x,y": how a cell is written in the names of board nodes ("Cell 2,3", "Brick 2,3") and in
// messages about a board.
std::string CellName(Vec2i cell);

// Builds the board under `parent`, fitted (and centred) into it with cells of equal width and
// height; the empty cell of (x, y) is named "Cell x,y".
BoardView BuildBoardView(Node& parent, const std::string& name, Vec2i bricksCount,
                         BoardShape shape = BoardShape::Square);

}  // namespace tb
