// Builds a Dad 11 board from its settings: the common board look, the controller on the board's
// node (named after the game id, which is also its save key) and its merging sound.
#pragma once

#include <string>

#include "core/board_settings.h"

namespace tb {

class GameController_Get11;
class Node;

GameController_Get11& BuildGet11Board(Node& parent, const std::string& gameId, const BoardSettings& settings);

}  // namespace tb
