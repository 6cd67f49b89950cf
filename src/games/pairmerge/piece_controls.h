// The pair-merge game's controls beside the board: the piece, sized to the board's cells and
// scaled down at rest so that it fits its area in every turn, and behind it a ring that shows
// while the piece holds a pair (a pair is what a tap turns).
#pragma once

#include <optional>

#include "engine/math.h"

namespace tb {

class GameController_Merged;
class NextBrickController;
class Node;
class ScriptActions;

NextBrickController& BuildPieceControls(GameController_Merged& board, Node& area);

// Picks the piece up by its middle through the pointer path and carries it until its first
// brick lies over `cell`; returns where the pointer is held (a script lets go there), or none
// when the piece went away meanwhile.
std::optional<Vec2> CarryPieceOver(GameController_Merged& board, Vec2i cell, ScriptActions& actions);

}  // namespace tb
