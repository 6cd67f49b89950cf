// The common look of a board: a rounded panel in the theme's field colour, one empty cell per
// grid cell in the theme's empty colour, and the field rectangle the bricks live in, with the
// display-state machine ("Big", "Middle", "Small") the game selector drives.
#pragma once

#include <functional>
#include <string>

#include "engine/math.h"

namespace tb {

class Animator;
class Node;

struct BoardView {
  Node* root = nullptr;   // the controller's node, named after the game
  Node* field = nullptr;  // the board rectangle: bricks are its children, anchored at its lower-left
  Animator* fieldAnimator = nullptr;
};

// Builds the board under `parent`, fitted (and centred) into it with cells of equal width and
// height. `cellCentre` places an empty cell's centre in field units; by default the square grid.
BoardView BuildBoardView(Node& parent, const std::string& name, Vec2i bricksCount,
                         std::function<Vec2(Vec2i cell, Vec2 fieldSize)> cellCentre = {});

}  // namespace tb
