/*
 * Drives one pointer press at a time from down through moves to up. pointerDown picks the press
 * and drag nodes, and later calls use those stored nodes, though the release point is raycast
 * afresh to decide a click. Handlers run in the middle of these methods and may destroy nodes, so
 * node state is tested again between callbacks and forget() clears stored pointers.
 */
#include "engine/event_system.h"

#include <cmath>

#include "engine/polygon.h"
#include "engine/world.h"

namespace tb {
namespace {

// The first node from `from` up its ancestors with an enabled behaviour implementing H.
template <class H>
std::pair<Node*, H*> findHandler(Node* from) {
  for (Node* n = from; n; n = n->parent()) {
    if (!n->activeInHierarchy()) continue;
    for (auto& b : n->behaviours()) {
      if (!b->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(b.get())) return {n, h};
    }
  }
  return {nullptr, nullptr};
}

// Every handler of kind H on exactly this node.
template <class H, class F>
void sendTo(Node* node, F&& call) {
  if (!node || node->isDestroyed()) return;
  // Collected first because a handler may add or remove behaviours, which would upset a loop over
  // the node's own list.
  std::vector<H*> handlers;
  for (auto& b : node->behaviours()) {
    if (!b->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(b.get())) handlers.push_back(h);
  }
  for (H* h : handlers) {
    if (node->isDestroyed()) return;
    call(*h);
  }
}

bool catches(const Node& node, const Graphic& g, Vec2 p) {
  if (g.hitArea.empty()) return node.containsCanvasPoint(p);
  Vec2 f;
  return node.canvasPointToFraction(p, f) && PolygonContains(g.hitArea, f);
}

Node* raycastIn(Node& node, Vec2 p) {
  if (!node.activeSelf() || node.isDestroyed()) return nullptr;
  // Children go before their parent and last before first, so a later sibling wins where two
  // overlap.
  for (std::size_t i = node.childCount(); i-- > 0;) {
    if (Node* hit = raycastIn(node.child(i), p)) return hit;
  }
  const Graphic* g = node.graphic();
  if (g && g->raycastTarget && node.alpha > 0 && catches(node, *g, p)) return &node;
  return nullptr;
}

}  // namespace

Node* EventSystem::raycast(Vec2 canvasPoint) const { return raycastIn(world_.root(), canvasPoint); }

void EventSystem::pointerDown(Vec2 p) {
  // A second press without a release ends the first one at its last known position.
  if (pressed_) pointerUp(data_.position);
  pressed_ = true;
  ++presses_;
  data_ = PointerEventData{};
  data_.hitNode = raycast(p);
  data_.pressPosition = data_.position = p;
  auto [downNode, down] = findHandler<PointerDownHandler>(data_.hitNode);
  // Without a press handler the click handler takes the press, so a plain button still clicks.
  press_ = downNode ? downNode : findHandler<PointerClickHandler>(data_.hitNode).first;
  drag_ = findHandler<DragHandler>(data_.hitNode).first;
  data_.pressNode = press_;
  eligibleForClick_ = true;
  if (down) down->onPointerDown(data_);
}

void EventSystem::pointerMove(Vec2 p) {
  if (!pressed_) return;
  data_.delta = p - data_.position;
  data_.position = p;
  if (!drag_) return;
  if (!data_.dragging) {
    const Vec2 moved = p - data_.pressPosition;
    // With the default threshold of 10, a move of (6, 8) has length 10 and starts the drag.
    if (std::hypot(moved.x, moved.y) < dragThreshold) return;
    data_.dragging = true;
    if (press_ && press_ != drag_) {
      Node* pressed = press_;
      // Cleared before the call so that pointerUp does not send this node a second release.
      press_ = nullptr;
      eligibleForClick_ = false;
      sendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(data_); });
    }
    sendTo<BeginDragHandler>(drag_, [&](BeginDragHandler& h) { h.onBeginDrag(data_); });
  }
  // Tested again since a handler above may have led forget() to clear it.
  if (drag_) sendTo<DragHandler>(drag_, [&](DragHandler& h) { h.onDrag(data_); });
}

void EventSystem::pointerUp(Vec2 p) {
  if (!pressed_) return;
  // A release at a new point counts as a last move, so it can still begin or advance a drag.
  pressMoveTo(p);
  pressed_ = false;
  Node* pressed = press_;
  Node* dragged = data_.dragging ? drag_ : nullptr;
  press_ = drag_ = nullptr;
  sendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(data_); });
  // A node that handles its own drag stays eligible, so releasing over it still clicks.
  if (pressed && eligibleForClick_ && !pressed->isDestroyed()) {
    Node* releaseHit = raycast(p);
    if (findHandler<PointerClickHandler>(releaseHit).first == pressed) {
      sendTo<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.onPointerClick(data_); });
    }
  }
  if (dragged) sendTo<EndDragHandler>(dragged, [&](EndDragHandler& h) { h.onEndDrag(data_); });
  data_.dragging = false;
}

void EventSystem::pressMoveTo(Vec2 p) {
  if (p.x != data_.position.x || p.y != data_.position.y) pointerMove(p);
}

void EventSystem::forget(const Node& node) {
  if (press_ == &node) press_ = nullptr;
  if (drag_ == &node) drag_ = nullptr;
  if (data_.hitNode == &node) data_.hitNode = nullptr;
  if (data_.pressNode == &node) data_.pressNode = nullptr;
}

}  // namespace tb
