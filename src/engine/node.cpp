/*
 * Keeps the scene tree and what hangs on it consistent while nodes are switched, moved, stepped
 * and destroyed. Activation is cached per node, so a change first updates the flags of the whole
 * subtree and then runs the behaviours' hooks. Geometry is not cached: sizes and matrices are
 * worked out on request through the chain of parents. Sequences and hooks may stop or destroy
 * their own host, so entries are shared and state flags are set before outside code is called.
 * Destruction runs the hooks children first, then takes the node out of its parent and hands its
 * memory to the world.
 */
#include "engine/node.h"

#include <algorithm>
#include <cassert>

#include "engine/context.h"
#include "engine/world.h"

namespace tb {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
Node::~Node() = default;

Context& Node::context() const { return world_->context(); }

void Node::setActive(bool active) {
  if (active_ == active || destroyed_) return;
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  active_ = active;
  // Under an inactive parent only the node's own flag changes: the cached state stays false, and
  // hooks wait until the parent becomes active.
  if (!parentActive) return;
  world_->noteTreeChanged();
  // The whole subtree's state first: a handler run below may ask any node in it.
  setActiveInHierarchy(active);
  propagateActivation(active);
}

void Node::setActiveInHierarchy(bool active) {
  activeInHierarchy_ = active;
  for (auto& c : children_) {
    // A child switched off by itself stays inactive whatever its parent does, and so does
    // everything below it.
    if (c->active_) c->setActiveInHierarchy(active);
  }
}

void Node::propagateActivation(bool nowActive) {
  if (!nowActive) {
    // A deactivated host ends its sequences silently; delayed destruction still happens.
    stopAllSequences();
    world_->events().forget(*this);
  }
  for (auto& b : behaviours_) {
    if (!b->enabled_) continue;
    if (nowActive && b->awaitsActivation_) {
      // Cleared before the start is queued again, so one activation queues it once.
      b->awaitsActivation_ = false;
      world_->schedulePendingStart(*b);
    }
    if (nowActive && !b->enabledCalled_) {
      // The flag pairs the hooks: onEnable is not repeated without an onDisable between. It is set
      // before the call, so a nested activation change sees the right state.
      b->enabledCalled_ = true;
      b->onEnable();
    } else if (!nowActive && b->enabledCalled_) {
      b->enabledCalled_ = false;
      b->onDisable();
    }
  }
  // By index, since a hook may add children and so move the vector's storage.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    Node& c = *children_[i];
    if (c.active_) c.propagateActivation(nowActive);
  }
}

Node& Node::createChild(std::string name) {
  auto child = std::make_unique<Node>(*world_, std::move(name));
  child->parent_ = this;
  // A new node's own flag is on, so its state in the hierarchy is simply its parent's.
  child->activeInHierarchy_ = activeInHierarchy();
  Node& ref = *child;
  children_.push_back(std::move(child));
  world_->noteTreeChanged();
  return ref;
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i) {
    if (sib[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void Node::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const int from = siblingIndex();
  // An index out of range is moved to the nearest end, so a negative one means first.
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from < 0 || from == index) return;
  auto self = std::move(sib[from]);
  sib.erase(sib.begin() + from);
  // The index counts positions after the removal: moving B to 2 in A B C D gives A C B D.
  sib.insert(sib.begin() + index, std::move(self));
  world_->noteTreeChanged();
}

void Node::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Node* Node::find(const std::string& name) {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    // A child's whole subtree is searched before its next sibling, so a deep match in an earlier
    // child wins over a direct child further on.
    if (Node* n = c->find(name)) return n;
  }
  return nullptr;
}

bool Node::isDescendantOf(const Node& ancestor) const {
  // The walk starts at the node itself, so a node counts as its own descendant.
  for (const Node* n = this; n; n = n->parent_) {
    if (n == &ancestor) return true;
  }
  return false;
}

// --- transform ------------------------------------------------------------------------------

Vec2 Node::parentSize() const { return parent_ ? parent_->size() : world_->canvasSize(); }

// The anchors take a share of the parent and sizeDelta is added to it. In a parent 400 wide,
// anchors at 0.25 and 0.75 with a sizeDelta of -20 give 400 * 0.5 - 20 = 180. With equal anchors
// the size is sizeDelta alone.
Vec2 Node::size() const {
  if (!parent_) return world_->canvasSize();
  const Vec2 p = parentSize();
  return {p.x * (rect_.anchorMax.x - rect_.anchorMin.x) + rect_.sizeDelta.x,
          p.y * (rect_.anchorMax.y - rect_.anchorMin.y) + rect_.sizeDelta.y};
}

Affine Node::localMatrix() const {
  if (!parent_) return {};  // the canvas: origin at its lower-left corner
  const Vec2 ps = parentSize();
  // A node's local origin is its pivot, so its lower-left corner lies at minus pivot times size.
  // The root is the exception: its origin is that corner already.
  const Vec2 pmin =
      parent_->parent_ ? Vec2{-parent_->rect_.pivot.x * ps.x, -parent_->rect_.pivot.y * ps.y} : Vec2{};
  const Vec2 amin = pmin + rect_.anchorMin * ps;
  const Vec2 amax = pmin + rect_.anchorMax * ps;
  // The pivot's place between the anchors, then the offset. In a parent 200 wide with a centred
  // pivot, pmin.x is -100; both anchors at 0.75 give 50, and an anchoredPosition of 10 puts the
  // pivot at 60.
  const Vec2 pivotPos = amin + (amax - amin) * rect_.pivot + rect_.anchoredPosition;
  // Read from the right: a point is scaled, then rotated about the pivot, then moved into the
  // parent's space.
  return Affine::translate(pivotPos) * Affine::rotate(rect_.rotation) *
         Affine::scale({rect_.localScale.x, rect_.localScale.y});
}

Affine Node::worldMatrix() const { return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix(); }

Vec2 Node::worldPosition() const { return worldMatrix().apply({0, 0}); }

std::array<Vec2, 4> Node::worldCorners() const {
  const Affine m = worldMatrix();
  const Vec2 s = size();
  const Vec2 pv = parent_ ? rect_.pivot : Vec2{0, 0};
  const Vec2 lo{-pv.x * s.x, -pv.y * s.y};
  const Vec2 hi = lo + s;
  return {m.apply(lo), m.apply({lo.x, hi.y}), m.apply(hi), m.apply({hi.x, lo.y})};
}

// Multiplies the local scales axis by axis up to the root; rotations are not taken into account.
Vec2 Node::worldScale() const {
  Vec2 s{1, 1};
  for (const Node* n = this; n; n = n->parent_) s = s * Vec2{n->rect_.localScale.x, n->rect_.localScale.y};
  return s;
}

float Node::worldRotation() const {
  float r = 0;
  for (const Node* n = this; n; n = n->parent_) r += n->rect_.rotation;
  return r;
}

bool Node::screenPointToLocal(Vec2 canvasPoint, Vec2& local) const {
  const Affine m = worldMatrix();
  // A zero determinant, as from a scale of 0 on one axis, has no inverse; `local` is then left
  // untouched.
  if (m.a * m.d - m.b * m.c == 0) return false;
  local = m.inverse().apply(canvasPoint);
  return true;
}

// The point is brought into local space, so the test is a plain box test even for a rotated or
// scaled node. Points on the edges count as inside.
bool Node::containsCanvasPoint(Vec2 canvasPoint) const {
  Vec2 local;
  if (!screenPointToLocal(canvasPoint, local)) return false;
  const Vec2 s = size();
  const Vec2 pv = parent_ ? rect_.pivot : Vec2{0, 0};
  const Vec2 lo{-pv.x * s.x, -pv.y * s.y};
  return local.x >= lo.x && local.y >= lo.y && local.x <= lo.x + s.x && local.y <= lo.y + s.y;
}

bool Node::canvasPointToFraction(Vec2 canvasPoint, Vec2& fraction) const {
  Vec2 local;
  const Vec2 s = size();
  if (s.x == 0 || s.y == 0 || !screenPointToLocal(canvasPoint, local)) return false;
  const Vec2 pv = parent_ ? rect_.pivot : Vec2{0, 0};
  // Local coordinates start at the pivot, so adding it moves the origin to the lower-left corner:
  // with a centred pivot, local 0 becomes 0.5.
  fraction = {local.x / s.x + pv.x, local.y / s.y + pv.y};
  return true;
}

void Node::setWorldPosition(Vec2 canvasPoint) {
  if (!parent_) return;
  Vec2 inParent;
  if (!parent_->screenPointToLocal(canvasPoint, inParent)) return;
  const Vec2 current = localMatrix().apply({0, 0});
  // Both points are in the parent's space, as anchoredPosition is, so their difference can be
  // added directly and the anchors stay as they are.
  rect_.anchoredPosition = rect_.anchoredPosition + (inParent - current);
}

// --- behaviours -----------------------------------------------------------------------------

void Node::attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour& b = *behaviour;
  b.node_ = this;
  behaviours_.push_back(std::move(behaviour));
  b.awake();
  // The behaviour is already in the list when awake runs, so awake can change the node's
  // activation and cause onEnable itself; the flag keeps it from running twice.
  if (b.enabled_ && activeInHierarchy() && !b.enabledCalled_) {
    b.enabledCalled_ = true;
    b.onEnable();
  }
  world_->schedulePendingStart(b);
}

// --- sequences ------------------------------------------------------------------------------

void Node::run(std::unique_ptr<Sequence> sequence) {
  if (!sequence || destroyed_ || !activeInHierarchy()) return;
  // Shared, so that this local copy keeps the sequence alive if its own step clears the host's
  // list.
  auto entry = std::make_shared<RunningSequence>();
  entry->sequence = std::move(sequence);
  // Lets stepSequences skip it for the rest of this frame; otherwise it would advance twice.
  entry->startFrame = context().clock().frameCount();
  sequences_.push_back(entry);
  sequencesChanged();
  // The first step, at once; its completion may stop or destroy this very host.
  if (entry->sequence->step(context().clock().deltaTime())) entry->done = true;
  std::erase_if(sequences_, [](const auto& s) { return s->done; });
  sequencesChanged();
}

void Node::stopAllSequences() {
  // Clearing the list is not enough: a stepSequences call in progress holds its own copy and skips
  // entries by this flag.
  for (auto& s : sequences_) s->done = true;
  sequences_.clear();
  sequencesChanged();
}

void Node::sequencesChanged() { world_->noteSequenceHost(*this, !sequences_.empty()); }

void Node::stepSequences(float dt, std::uint64_t frame) {
  if (sequences_.empty()) return;
  // A step may start or stop sequences on this node, so the loop walks a copy.
  auto snapshot = sequences_;
  for (auto& s : snapshot) {
    if (s->done || s->startFrame == frame) continue;
    if (destroyed_ || !activeInHierarchy()) break;
    if (s->sequence->step(dt)) s->done = true;
  }
  std::erase_if(sequences_, [](const auto& s) { return s->done; });
  sequencesChanged();
}

// --- destruction ----------------------------------------------------------------------------

void Node::destroy() {
  if (destroyed_) return;
  // During a frame the node is only marked and stays in the tree; outside one there is no frame
  // end to wait for, so it goes at once.
  if (world_->inFrame()) {
    destroyAtFrameEnd_ = true;
    world_->noteDestroyRequest();
  } else {
    destroyImmediate();
  }
}

void Node::destroyAfter(float seconds) {
  if (destroyed_) return;
  // The shorter delay wins: 5 then 2 stores 2, while 2 then 5 changes nothing. A negative stored
  // value means no request, so negative arguments become 0.
  if (destroyDelay_ < 0 || seconds < destroyDelay_) {
    destroyDelay_ = seconds < 0 ? 0 : seconds;
    // Counted from the call: the frame it is made in (if any) adds no time, as with a Delay.
    destroyDelayFrame_ = context().clock().frameCount();
  }
  world_->noteDestroyRequest();
}

void Node::destroyHooks() {
  world_->events().forget(*this);
  // By index: a hook may destroy a sibling further on (it leaves this list) or add a node.
  for (std::size_t i = 0; i < children_.size(); ++i) {  // NOLINT(modernize-loop-convert)
    if (!children_[i]->destroyed_) children_[i]->destroyHooks();
  }
  // Must be read before destroyed_ is set, since activeInHierarchy is false from then on and
  // onDisable would be skipped.
  const bool wasActive = activeInHierarchy();
  destroyed_ = true;
  world_->noteTreeChanged();
  // Expires every NodeRef to this node before the listeners and hooks below run.
  alive_.reset();
  stopAllSequences();
  Destroyed.emit();
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {  // NOLINT(modernize-loop-convert): may grow
    Behaviour& b = *behaviours_[i];
    // An unstarted behaviour must not be left pending: its memory goes with the node.
    world_->cancelPendingStart(b);
    if (wasActive && b.enabledCalled_) {
      b.enabledCalled_ = false;
      b.onDisable();
    }
    b.onDestroy();
    b.connections_.clear();
  }
}

void Node::destroyImmediate() {
  if (destroyed_) return;
  destroyHooks();
  if (!parent_) return;  // the root is only destroyed with its world
  auto& sib = parent_->children_;
  // Looked up only after the hooks, which may have added, removed or reordered siblings.
  auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
  assert(it != sib.end());
  std::unique_ptr<Node> self = std::move(*it);
  sib.erase(it);
  // Memory is released at the end of the frame: callers up the stack may still hold the node.
  world_->bury(std::move(self));
}

}  // namespace tb
