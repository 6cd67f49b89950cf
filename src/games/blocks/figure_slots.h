// The figure slots beside the block puzzle's board, side by side across the area the screen
// gives the game: in each, a draggable panel of 4 × 4 board cells, shrunk to fit its slot at
// rest. Each panel is handed to the board, which deals figures into it and takes their drops.
#pragma once

namespace tb {

class GameController1010;
class Node;

void BuildFigureSlots(GameController1010& board, Node& area);

}  // namespace tb
