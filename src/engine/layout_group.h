// Arranges a node's active children in a row or a column, centred, with spacing: the preview
// bricks, the theme tiles, the page indicators. Children keep their own sizes.
#pragma once

#include "engine/behaviour.h"

namespace tb {

class LayoutGroup final : public Behaviour {
 public:
  enum class Axis { Horizontal, Vertical };
  explicit LayoutGroup(Axis axis = Axis::Horizontal, float spacing = 0) : axis(axis), spacing(spacing) {}

  Axis axis;
  float spacing;
  // Places the children now; also done every frame.
  void arrange();

 protected:
  void start() override { arrange(); }
  void update(float) override { arrange(); }
};

}  // namespace tb
