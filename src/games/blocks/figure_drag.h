// A finger's way of putting a slot's figure on a cell: press it in its slot, carry it over the
// board until its first brick comes over that brick's cell, and let go. Scripts and tests use it,
// so they drop figures exactly as a player does, through the pointer path and the board's own
// cell rule.
#pragma once

#include "engine/math.h"

namespace tb {

class BaseGameController;
class GameController1010;
class ScriptActions;

// Drags the figure of `slot` so that the lower-left cell of its bounding box comes over `cell`,
// and releases it; false (doing nothing) when the slot holds no figure.
bool DragFigureTo(GameController1010& board, int slot, Vec2i cell, ScriptActions& actions);

}  // namespace tb
