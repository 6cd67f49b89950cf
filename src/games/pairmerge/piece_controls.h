// The pair-merge game's controls beside the board: the piece, sized to the board's cells and
// scaled down at rest so that it fits its area in every turn, and behind it a ring that shows
// while the piece holds a pair (a pair is what a tap turns).
#pragma once

namespace tb {

class GameController_Merged;
class NextBrickController;
class Node;

NextBrickController& BuildPieceControls(GameController_Merged& board, Node& area);

}  // namespace tb
