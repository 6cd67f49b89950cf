#include "engine/world.h"

#include <cmath>
#include <optional>

#include "engine/animator.h"
#include "engine/context.h"
#include "engine/pref_store.h"

namespace tb {

World::World(Context& context, Vec2 canvasSize)
    : context_(context),
      canvasSize_(canvasSize),
      root_(std::make_unique<Node>(*this, "Canvas")),
      events_(*this) {}

World::~World() {
  clear();
  root_->destroyHooks();
  graveyard_.clear();
  buriedBehaviours_.clear();
}

void World::visit(Node& node, const std::function<void(Node&)>& fn) {
  fn(node);
  for (std::size_t i = 0; i < node.childCount(); ++i) visit(node.child(i), fn);
}

void World::runPendingStarts() {
  // Only what was pending when the frame began starts now; behaviours added by a start wait for
  // the next frame. A behaviour whose node is inactive (or that is disabled) waits aside until it
  // is activated or enabled, which schedules it again: the inactive boards' behaviours are most
  // of the tree, and would otherwise be looked at every frame.
  if (pendingStarts_.empty()) return;
  auto pending = std::move(pendingStarts_);
  pendingStarts_.clear();
  for (Behaviour* b : pending) {
    if (b->node_->isDestroyed()) continue;
    if (!b->isActiveAndEnabled()) {
      b->awaitsActivation_ = true;
      continue;
    }
    b->started_ = true;
    b->start();
  }
}

void World::collectActive(Node& node, std::vector<Node*>& out) {
  out.push_back(&node);
  for (const auto& c : node.children_) {
    if (c->active_ && !c->destroyed_) collectActive(*c, out);
  }
}

void World::noteSequenceHost(Node& node, bool hosting) {
  if (hosting) {
    sequenceHosts_.insert(&node);
  } else {
    sequenceHosts_.erase(&node);
  }
}

void World::frame(float unscaledDelta) {
  Clock& clock = context_.clock();
  clock.beginFrame(unscaledDelta);
  const float dt = clock.deltaTime();
  const auto frameIndex = clock.frameCount();
  inFrame_ = true;
  // Whatever this frame stores (a move's board, its coin, a purchase) reaches the file in one
  // transaction, at the end of the frame.
  std::optional<PrefStore::Batch> saves(std::in_place, context_.prefs());

  runPendingStarts();

  // Only what is active when the frame begins is visited: the inactive boards and panels are
  // most of the tree. A node activated during the frame is updated from the next one.
  if (walkStale_) {
    walk_.clear();
    if (root_->active_) collectActive(*root_, walk_);
    walkStale_ = false;
  }
  std::vector<Node*> nodes = std::move(walk_);
  walk_.clear();

  for (Node* n : nodes) {
    if (n->isDestroyed() || !n->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < n->behaviours_.size(); ++i) {
      Behaviour* b = n->behaviours_[i].get();
      if (b->started_ && b->updates_ && b->isActiveAndEnabled()) b->update(dt);
      if (n->isDestroyed()) break;
    }
  }
  for (Node* n : nodes) {
    if (n->hasSequences() && !n->isDestroyed() && n->activeInHierarchy()) n->stepSequences(dt, frameIndex);
  }
  walk_ = std::move(nodes);  // stale if this frame changed the tree: made again before it is used

  if (destroyRequested_) runDestructions(dt, frameIndex);
  if (pendingReload_) {
    auto build = std::move(pendingReload_);
    pendingReload_ = nullptr;
    clear();
    build();
    // The rebuilt screen starts before it is first drawn; otherwise the frame shown right
    // after a restart would be an unpainted screen.
    runPendingStarts();
  }
  inFrame_ = false;
  context_.input().endFrame();
  graveyard_.clear();
  buriedBehaviours_.clear();
  saves.reset();
  PrefStore& prefs = context_.prefs();
  // Saves that another program's lock held back are tried again about twice a second.
  if (frameIndex % kPrefsRetryFrames == 0) prefs.retryPending();
  // The journal goes back into the file once the screen is at rest, where the few milliseconds
  // it takes hold up no motion, and once some moves' worth of it has gathered.
  if (prefs.journalPages() >= PrefStore::kRestCheckpointPages && !busy()) prefs.checkpoint();
}

void World::runDestructions(float dt, std::uint64_t frameIndex) {
  // Timed destruction counts scaled time, inactive nodes included; end-of-frame destruction comes
  // after everything.
  std::vector<Node*> nodes;
  forEach(*root_, [&](Node& n) { nodes.push_back(&n); });
  destroyRequested_ = false;  // the hooks run below may ask again
  bool waiting = false;
  for (Node* n : nodes) {
    if (n->isDestroyed()) continue;
    if (n->destroyDelay_ >= 0) {
      if (n->destroyDelayFrame_ != frameIndex) n->destroyDelay_ -= dt;
      if (n->destroyDelay_ <= static_cast<float>(kTimeEpsilon)) n->destroyAtFrameEnd_ = true;
    }
  }
  for (Node* n : nodes) {
    if (n->isDestroyed()) continue;
    if (n->destroyAtFrameEnd_) {
      n->destroyImmediate();
    } else if (n->destroyDelay_ >= 0) {
      waiting = true;
    }
  }
  if (waiting) destroyRequested_ = true;
}

bool World::busy() const {
  if (pendingReload_) return true;
  if (!pendingStarts_.empty()) {
    for (Behaviour* b : pendingStarts_) {
      if (b->isActiveAndEnabled()) return true;
    }
  }
  for (const Node* n : sequenceHosts_) {
    if (n->activeInHierarchy() && n->hasSequences()) return true;
  }
  for (const Animator* a : animators_) {
    if (a->isActiveAndEnabled() && a->isPlaying()) return true;
  }
  if (!destroyRequested_) return false;
  bool pending = false;
  forEach(*root_, [&](const Node& n) { pending = pending || n.destroyPending(); });
  return pending;
}

bool World::needsFrames() const {
  if (busy()) return true;
  std::vector<Node*> fresh;
  // The frame's walk when it is current (between frames, after a frame that changed nothing).
  const bool current = !walkStale_ && !inFrame_;
  if (!current && root_->active_) collectActive(*root_, fresh);
  for (const Node* n : current ? walk_ : fresh) {
    for (const auto& b : n->behaviours()) {
      if (b->isActiveAndEnabled() && b->wantsFrames()) return true;
    }
  }
  return false;
}

void World::clear() {
  while (root_->childCount() > 0) root_->child(root_->childCount() - 1).destroyImmediate();
  // The root itself stays, but what a screen put on it goes with that screen; otherwise every
  // reload would add another copy of the root's behaviours (and their subscriptions).
  root_->stopAllSequences();
  auto behaviours = std::move(root_->behaviours_);
  root_->behaviours_.clear();
  for (auto& b : behaviours) {
    if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      b->onDisable();
    }
    b->onDestroy();
    b->connections_.clear();
  }
  // Like destroyed nodes, they are freed at the end of the frame: a caller may still hold one.
  for (auto& b : behaviours) buriedBehaviours_.push_back(std::move(b));
  pendingStarts_.clear();
}

DrawList World::draw() const {
  DrawList out;
  out.canvasSize = canvasSize_;
  out.clearColor = clearColor;
  collectDraw(*root_, Affine{}, 1.0f, Vec2{}, out);
  return out;
}

void World::collectDraw(const Node& node, const Affine& parentMatrix, float parentAlpha, Vec2 parentOffset,
                        DrawList& out) const {
  if (!node.active_ || node.destroyed_) return;
  const Affine m = node.parent_ ? parentMatrix * node.localMatrix() : Affine{};
  const float alpha = parentAlpha * node.alpha;
  // Like alpha, an animated offset carries the whole subtree: a bouncing brick takes its label.
  const Vec2 offset = parentOffset + node.visualOffset;
  if (alpha <= 0) return;
  if (const Graphic* g = node.graphic(); g && g->color.a > 0) {
    const Vec2 s = node.size();
    const Vec2 pv = node.parent_ ? node.rect_.pivot : Vec2{0, 0};
    const Vec2 centerLocal{(0.5f - pv.x) * s.x, (0.5f - pv.y) * s.y};
    const float sx = std::hypot(m.a, m.c), sy = std::hypot(m.b, m.d);
    DrawItem item;
    item.center = m.apply(centerLocal) + offset;
    item.size = {s.x * sx, s.y * sy};
    item.rotation = std::atan2(m.c, m.a) * 180.0f / 3.14159265358979f;
    item.color = g->color.withAlpha(g->color.a * alpha);
    item.node = node.name_;
    if (const auto* img = dynamic_cast<const Image*>(g)) {
      item.shape = img->shape;
      item.radius = img->radius * std::min(item.size.x, item.size.y);
      item.thickness = img->thickness * std::min(sx, sy);
      item.picture = img->picture;
      item.points = img->points;
      if (img->shape == Shape::Line) {
        const Vec2 lo{-pv.x * s.x, -pv.y * s.y};
        item.from = m.apply(lo + img->from * s) + offset;
        item.to = m.apply(lo + img->to * s) + offset;
      }
    } else if (const auto* txt = dynamic_cast<const Text*>(g)) {
      item.shape = Shape::Text;
      item.text = txt->text;
      item.textStyle = txt->style;
      item.textStyle.size *= std::min(sx, sy);
    }
    // A text without characters or a picture without a name draws nothing.
    const bool empty = (item.shape == Shape::Text && item.text.empty()) ||
                       (item.shape == Shape::Picture && item.picture.empty());
    if (!empty) out.items.push_back(std::move(item));
  }
  for (const auto& c : node.children_) collectDraw(*c, m, alpha, offset, out);
}

}  // namespace tb
