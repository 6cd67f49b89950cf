// The clickable base of every cell view: reports clicks with itself and keeps its rectangle.
#pragma once

#include "engine/behaviour.h"
#include "engine/graphic.h"
#include "engine/pointer_handlers.h"
#include "engine/signal.h"

namespace tb {

class Node;

class Brick : public Behaviour, public PointerClickHandler {
 public:
  Signal<Brick&> PointerClick;
  Image* sprite = nullptr;  // the body; its colour comes from the theme

  Node& rectTransform() const { return node(); }

  void onPointerClick(PointerEventData&) override { PointerClick.emit(*this); }
};

}  // namespace tb
