// Where the parts of the screen sit, in canvas units (y up, origin lower-left): the top bar of
// controls, the title row, the scores, the board, the game's own controls and the paging bar.
// One description serves both shapes of window. A portrait window gets the 720 × 1280 canvas
// with everything in one column; a landscape window gets 1280 × 720, where the board takes the
// whole height at the left and the rest stands in a column beside it, in the same order.
// Every control is at least 48 units square and at least 16 units from the canvas's edges.
#pragma once

#include <array>

#include "engine/math.h"

namespace tb {

// A rectangle by its centre and size, as the screen's builders place their nodes.
struct LayoutBox {
  Vec2 centre;
  Vec2 size;
};

struct ScreenLayout {
  static constexpr Vec2 kPortraitCanvas{720, 1280};
  static constexpr Vec2 kLandscapeCanvas{1280, 720};
  // Nothing important comes closer than this to the canvas's edges.
  static constexpr float kEdge = 16;

  // The canvas for a window of this size: landscape when it is wider than it is tall.
  static Vec2 CanvasFor(int windowWidth, int windowHeight);
  // The layout of a canvas; a canvas wider than tall gets the landscape form.
  static ScreenLayout For(Vec2 canvas);

  Vec2 canvas = kPortraitCanvas;
  bool landscape = false;

  // The top bar: the coins, then sound, language, themes, statistics and help.
  LayoutBox coins;
  std::array<Vec2, 5> topIcons{};
  float topIconSide = 0;

  LayoutBox title;
  LayoutBox minimize;

  LayoutBox score;
  LayoutBox best;
  // New game over the undo and redo controls, in the scores' row.
  LayoutBox restart;
  LayoutBox undo;
  LayoutBox redo;

  // The board's stage beside the game's own controls (its piece, figure slots or preview); a
  // game without controls of its own gets `wideBoard`, which has their room too in portrait.
  LayoutBox board;
  LayoutBox wideBoard;
  LayoutBox controls;
  // What the store reports about the saves shows here for a moment, over the game's controls.
  LayoutBox notice;

  // The paging bar: previous and next at its ends, the page dots between them.
  LayoutBox navigation;
  float pagingSide = 0;
};

}  // namespace tb
