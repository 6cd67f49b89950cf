// The limits of a preset that several games share, each written once: a board with enough cells
// for the game to have a move, and a held piece drawn near enough to the finger to be seen and
// dropped. Each returns why the settings are out of bounds, or an empty text when they are not;
// a game's own PresetProblem joins the ones it needs with its own rules.
#pragma once

#include <string>

#include "core/board_settings.h"

namespace tb {

// How far above the finger a held piece may float: more than the canvas is tall would carry it
// off the screen from wherever it is held, so no piece could ever land.
inline constexpr float kMostDragOffset = 1280;

// Empty when the board has at least `fewest` cells; otherwise says so, and `why` the game needs
// them ("a pair of neighbours to merge", say).
std::string FewCellsProblem(const BoardSettings& settings, int fewest, const std::string& why);

// Empty when the board's "verticalOffset", how far above the finger a held piece floats, is a
// finite distance of at most kMostDragOffset either way, or is not given as a number (the game
// then keeps its own default).
std::string DragOffsetProblem(const BoardSettings& settings);

}  // namespace tb
