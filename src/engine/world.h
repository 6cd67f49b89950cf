// The scene: the root node (the canvas), the frame loop and the bookkeeping behind the node
// lifecycle. One frame: pending starts, updates, sequence steps, timed and end-of-frame
// destruction, then the keyboard state is cleared. Drawing produces a flat DrawList.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/draw_list.h"
#include "engine/event_system.h"
#include "engine/node.h"

namespace tb {

class Animator;
class Context;

class World {
 public:
  static constexpr Vec2 kCanvasSize{720, 1280};
  // Every this many frames the preference store retries the saves a lock held back.
  static constexpr std::uint64_t kPrefsRetryFrames = 30;

  explicit World(Context& context, Vec2 canvasSize = kCanvasSize);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Context& context() const { return context_; }
  Node& root() { return *root_; }
  Vec2 canvasSize() const { return canvasSize_; }
  // A window of another shape gets another canvas; what is laid out on the old one is built
  // again by whoever owns the screen.
  void setCanvasSize(Vec2 size) { canvasSize_ = size; }
  EventSystem& events() { return events_; }

  // Runs one frame of `unscaledDelta` seconds (the clock applies the time scale).
  void frame(float unscaledDelta = 1.0f / 60.0f);
  DrawList draw() const;

  Color clearColor{0.1f, 0.1f, 0.12f, 1};

  // Anything timed still pending: sequences, delayed destruction, animations, unstarted behaviours.
  bool busy() const;
  // busy(), or a behaviour that moves on its own every frame.
  bool needsFrames() const;
  // Destroys the whole tree and leaves an empty root (no children, no behaviours).
  void clear();
  // Reloads the screen at the end of the current frame (or of the next one, when asked between
  // frames): the whole tree is destroyed and `build` makes it again. Deferred so that the control
  // asking for it is not destroyed under its own click.
  void requestReload(std::function<void()> build) { pendingReload_ = std::move(build); }
  bool reloadPending() const { return static_cast<bool>(pendingReload_); }

  // Every behaviour of type B in the tree, inactive nodes included, in tree order.
  template <class B>
  std::vector<B*> findAll() const {
    std::vector<B*> out;
    visit(*root_, [&](Node& n) {
      for (auto& b : n.behaviours()) {
        if (auto* p = dynamic_cast<B*>(b.get())) out.push_back(p);
      }
    });
    return out;
  }
  // First node with this name in the tree, inactive ones included.
  Node* find(const std::string& name) { return root_->find(name); }

  // Visits nodes depth first in draw order.
  static void visit(Node& node, const std::function<void(Node&)>& fn);

  // --- used by Node ---------------------------------------------------------------------------
  void schedulePendingStart(Behaviour& behaviour) { pendingStarts_.push_back(&behaviour); }
  // A node was added, destroyed, moved among its siblings, activated or deactivated: the
  // frame's walk is made again before the next frame uses it.
  void noteTreeChanged() { walkStale_ = true; }
  void cancelPendingStart(Behaviour& behaviour) { std::erase(pendingStarts_, &behaviour); }
  void bury(std::unique_ptr<Node> node) { graveyard_.push_back(std::move(node)); }
  bool inFrame() const { return inFrame_; }
  // A node asked to be destroyed at the end of a frame or after a delay.
  void noteDestroyRequest() { destroyRequested_ = true; }
  // A node now hosts timed sequences, or no longer does.
  void noteSequenceHost(Node& node, bool hosting);

  // --- used by Animator ------------------------------------------------------------------------
  // Animators say they exist, so that busy() need not look for them in every node.
  void trackAnimator(const Animator& animator) { animators_.push_back(&animator); }
  void untrackAnimator(const Animator& animator) { std::erase(animators_, &animator); }

 private:
  // Depth first in draw order, inactive nodes included; `fn` may not change the tree.
  template <class Fn>
  static void forEach(const Node& node, Fn&& fn) {
    fn(const_cast<Node&>(node));
    for (const auto& c : node.children_) forEach(*c, fn);
  }
  // Depth first in draw order, skipping inactive subtrees.
  static void collectActive(Node& node, std::vector<Node*>& out);
  void runDestructions(float dt, std::uint64_t frameIndex);
  void runPendingStarts();
  void collectDraw(const Node& node, const Affine& parentMatrix, float parentAlpha, Vec2 parentOffset,
                   DrawList& out) const;

  Context& context_;
  Vec2 canvasSize_;
  std::unique_ptr<Node> root_;
  EventSystem events_;
  std::vector<Behaviour*> pendingStarts_;
  std::vector<std::unique_ptr<Node>> graveyard_;
  std::vector<std::unique_ptr<Behaviour>> buriedBehaviours_;
  bool inFrame_ = false;
  std::function<void()> pendingReload_;
  // Whether some node may wait for its destruction; cleared once a frame finds none.
  bool destroyRequested_ = false;
  std::unordered_set<const Node*> sequenceHosts_;
  std::vector<const Animator*> animators_;
  // The frame's walk: every active node in tree order, kept from frame to frame and made again
  // only after the tree changed (most frames change nothing in it). Empty while a frame runs.
  std::vector<Node*> walk_;
  bool walkStale_ = true;
};

}  // namespace tb
