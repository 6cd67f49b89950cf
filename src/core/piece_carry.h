// A finger's way of carrying a piece onto the board, for the games' script commands and tests:
// press on the piece where it rests, move off past the drag threshold, wait while it lifts, and
// hold it where its first brick comes over a cell. Everything goes through the pointer path, so a
// script drops a piece exactly as a player does.
#pragma once

#include <optional>

#include "engine/math.h"

namespace tb {

class BaseGameController;
class DraggablePiece;
class ScriptActions;

// Returns where the finger is held (a script lets go there), or none when the piece or the board
// went away during those frames.
std::optional<Vec2> CarryPiece(const BaseGameController& board, DraggablePiece& piece, Vec2i cell,
                               ScriptActions& actions);

}  // namespace tb
