// What every screen is held to, whatever the page, card or panel, language or window: no two
// controls overlap, no control of the screen lies on the board, every control is at least 48
// units on each side and 16 from the canvas's edges, every text shows at (nearly) its own size
// inside its box, on its card, and runs onto no control and no other text. The check walks what
// a player can see and reach now (MeasureScreen); texts are measured by the caller, with the
// fonts and at the scale of the window in question.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/math.h"

namespace tb {
class Node;
class World;
}  // namespace tb

namespace tb::test {

struct MeasuredText {
  float size = 0;     // the text's size as drawn (after shrinking to fit), canvas units
  Vec2 extent{0, 0};  // its widest line and the height of its lines, canvas units
};
using MeasureText = std::function<MeasuredText(const DrawItem& text)>;

struct LayoutFault {
  std::string kind;    // "small", "edge", "overlap", "on-board", "shrunk", "text-overlap", "off-card"
  std::string first;   // the control, card or text (a text by its identifier, or its node's name)
  std::string second;  // what it runs into, when there is one
  std::string detail;
};
std::string Describe(const LayoutFault& fault);

inline constexpr float kMinTouchTarget = 48;
// A text may shrink to two thirds of its size to fit its box (a long game name in the title);
// drawn smaller it no longer fits.
inline constexpr float kMinTextShare = 2.0f / 3;

// Every fault on the screen as it is now. `board` is the current board's node, or null.
std::vector<LayoutFault> FindLayoutFaults(World& world, const Node* board, const MeasureText& measure);

}  // namespace tb::test
