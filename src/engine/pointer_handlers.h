// Interfaces a behaviour implements to receive pointer events, and the data they carry.
#pragma once

#include "engine/math.h"

namespace tb {

class Node;

struct PointerEventData {
  Node* hitNode = nullptr;    // the topmost raycast target under the press
  Node* pressNode = nullptr;  // the node that received the press
  Vec2 pressPosition;         // canvas units
  Vec2 position;              // canvas units, now
  Vec2 delta;                 // since the previous pointer event
  bool dragging = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& e) = 0;
};

}  // namespace tb
