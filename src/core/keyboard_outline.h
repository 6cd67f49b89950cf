// The keyboard's outline over a board, shared by every game that can be played without a
// pointer. It is two outlines side by side, in the two colours every theme is held to, so that
// one of them reads on any brick or empty cell. It shows while the keyboard is in use and hides
// at the next press of the pointer, until a key is used again.
#pragma once

#include <cstdint>

#include "engine/graphic.h"

namespace tb {

class Node;
class World;

class KeyboardOutline {
 public:
  // Draws `node` as the outer outline, `thickness` wide, and gives it an "Inner" child for the
  // second one. `setAlpha` false keeps the images' own alpha (for an outline that dims).
  static void Draw(Node& node, Shape shape, float radius, float thickness, bool setAlpha = true);

  // Counts from the presses there have been so far.
  void Start(World& world);
  // Whether the pointer was pressed since the last call: the player went back to the pointer.
  bool PointerPressed(World& world);
  // Call before the keyboard's own tap, which is a press too, so that it does not hide the
  // outline that made it.
  void BeforeOwnTap(World& world);

 private:
  std::uint64_t pressesSeen_ = 0;
};

}  // namespace tb
