// Where things are on the screen, as rectangles in canvas units: the board, every control a
// touch can reach now and every card shown. The headless runner's dump reports them, so a
// script can check what overlaps, and the layout tests walk them on every page, card and panel.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace tb {

class Node;
class World;

// Lower-left corner and size, canvas units, y up.
struct CanvasRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool overlaps(const CanvasRect& other, float tolerance = 0.5f) const;
  bool contains(const CanvasRect& other, float tolerance = 0.5f) const;
};

struct NamedRect {
  std::string name;
  CanvasRect rect;
  const Node* node = nullptr;
};

struct ScreenRects {
  Vec2 canvas;
  std::optional<CanvasRect> board;  // the board's panel, at its present display size
  // Controls a tap at their centre reaches (nothing drawn over them catches it), in draw order:
  // the shell's buttons and toggles and the game's own pieces beside the board. Display-only
  // toggles (the page dots) are not controls.
  std::vector<NamedRect> controls;
  // The cards over the board (locked, game over), the panels' cards and the saves notice.
  std::vector<NamedRect> cards;
};

// The node's box on the canvas (the bounds of its four corners).
CanvasRect RectOnCanvas(const Node& node);

// `board` is the current board's node, or null.
ScreenRects MeasureScreen(World& world, const Node* board);

// {"canvas": [w, h], "board": [x, y, w, h] or null, "controls": {name: [x, y, w, h]},
//  "cards": {name: [x, y, w, h]}}; a name met twice keeps its first (the one `press` reaches).
nlohmann::ordered_json ToJson(const ScreenRects& rects);

}  // namespace tb
