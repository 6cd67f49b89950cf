// The falling-brick board as the screen shows it: the common board with this game's controller,
// the column strips' container over the board rectangle (touch a column, slide, lift), a swipe
// pad over the rest of the game's area (swipe a column sideways, tap to drop), the arrow keys,
// and the preview slot beside the board.
#pragma once

#include <string>

namespace tb {

class GameController_2048Bricks;
class Node;
struct BoardSettings;

GameController_2048Bricks& BuildFallingBricksBoard(Node& parent, const std::string& gameId,
                                                   const BoardSettings& settings);

// The slot that shows the next brick, centred in `area`; the board's preview goes into it.
void BuildNextBrickSlot(GameController_2048Bricks& board, Node& area);

}  // namespace tb
