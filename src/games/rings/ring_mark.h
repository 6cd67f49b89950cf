// The marks that tell ring colours apart without hue. Every ring colour of a theme carries one
// (ThemePreset::ringMarks, by colour index): a small symbol repeated around the ring, drawn in
// the colour's label colour so it stands out from the ring itself. The colour is the whole game
// here, so a player who cannot tell two hues apart still reads the board by its marks.
#pragma once

#include <optional>
#include <string_view>

#include "engine/math.h"

namespace tb {

class Node;

enum class RingMark { Dot, Square, Diamond, Triangle, Bar, Plus, Cross, Hollow };

inline constexpr int kRingMarkCount = 8;

// The mark with this name in a theme ("dot", "square", ...), or none.
std::optional<RingMark> RingMarkNamed(std::string_view name);

// Shapes one mark node (made by AddRingMarkNode) as `mark` in `color`.
void PaintRingMark(Node& markNode, RingMark mark, Color color);

// A mark node of `size` under `ring`, at `angleDegrees` on a circle of `radius` about the ring's
// centre, turned so that its "up" points away from the centre. Starts hidden.
Node& AddRingMarkNode(Node& ring, float radius, float angleDegrees, float size);

}  // namespace tb
