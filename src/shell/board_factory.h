// Creates a game's board controller from its preset, through the game registered for the
// controller the preset names.
#pragma once

#include <string>

namespace tb {

class BaseGameController;
class Node;
struct GamePreset;

// None (and a log line) for a controller this build does not know, and for a preset its game
// refuses (see GameDefinition::presetProblem).
BaseGameController* CreateBoard(Node& parent, const GamePreset& preset);

}  // namespace tb
