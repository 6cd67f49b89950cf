// A scene node: a name, an active flag, owned ordered children (later siblings draw on top), a
// rectangle transform, at most one graphic, behaviours, and the timed sequences it hosts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/behaviour.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/sequence.h"
#include "engine/signal.h"

namespace tb {

class Context;
class World;

class Node {
 public:
  Node(World& world, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  World& world() const { return *world_; }
  Context& context() const;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // --- activation -------------------------------------------------------------------------
  bool activeSelf() const { return active_; }
  // Kept up to date as nodes are activated, deactivated and destroyed: asked for every node and
  // behaviour in every frame, it must not walk up the parents.
  bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
  void setActive(bool active);

  // --- hierarchy ----------------------------------------------------------------------------
  Node* parent() const { return parent_; }
  Node& createChild(std::string name);
  std::size_t childCount() const { return children_.size(); }
  Node& child(std::size_t index) const { return *children_[index]; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  // First descendant (depth first, inactive ones included) with this name.
  Node* find(const std::string& name);
  bool isDescendantOf(const Node& ancestor) const;

  // --- transform ----------------------------------------------------------------------------
  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }
  Vec2 size() const;  // the rectangle's width and height in its own (parent) units
  Affine localMatrix() const;
  Affine worldMatrix() const;
  Vec2 worldPosition() const;                // the pivot in canvas units
  std::array<Vec2, 4> worldCorners() const;  // lower-left, upper-left, upper-right, lower-right
  Vec2 worldScale() const;
  float worldRotation() const;
  // A canvas point in this rectangle's local space (origin at the pivot); false if degenerate.
  bool screenPointToLocal(Vec2 canvasPoint, Vec2& local) const;
  bool containsCanvasPoint(Vec2 canvasPoint) const;
  // A canvas point in fractions of this rectangle ((0, 0) its lower-left corner, (1, 1) its
  // upper-right); false if the rectangle is degenerate.
  bool canvasPointToFraction(Vec2 canvasPoint, Vec2& fraction) const;
  // Moves the node so that its pivot lands on a canvas point.
  void setWorldPosition(Vec2 canvasPoint);

  // Visual-only state that animations drive without touching the layout.
  float alpha = 1;          // multiplies every descendant's colour alpha
  Vec2 visualOffset{0, 0};  // canvas units, added when this node and its descendants are drawn

  // --- graphic ------------------------------------------------------------------------------
  template <class G>
  G& setGraphic() {
    auto g = std::make_unique<G>();
    G& ref = *g;
    graphic_ = std::move(g);
    return ref;
  }
  Graphic* graphic() const { return graphic_.get(); }
  Image* image() const { return dynamic_cast<Image*>(graphic_.get()); }
  Text* text() const { return dynamic_cast<Text*>(graphic_.get()); }

  // --- behaviours ---------------------------------------------------------------------------
  template <class B, class... Args>
  B& addBehaviour(Args&&... args) {
    auto b = std::make_unique<B>(std::forward<Args>(args)...);
    B& ref = *b;
    attach(std::move(b));
    return ref;
  }
  template <class B>
  B* getBehaviour() const {
    for (auto& b : behaviours_) {
      if (auto* p = dynamic_cast<B*>(b.get())) return p;
    }
    return nullptr;
  }
  // The first behaviour of type B on this node or its nearest ancestor that has one.
  template <class B>
  B* getBehaviourInParent() const {
    for (const Node* n = this; n; n = n->parent_) {
      if (auto* p = n->getBehaviour<B>()) return p;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  // --- timed sequences ----------------------------------------------------------------------
  // Takes the first step at once with the current frame's delta; an inactive host runs nothing.
  void run(std::unique_ptr<Sequence> sequence);
  template <class S, class... Args>
  void run(Args&&... args) {
    run(std::make_unique<S>(std::forward<Args>(args)...));
  }
  void stopAllSequences();
  bool hasSequences() const { return !sequences_.empty(); }
  // Steps this node's sequences once; those started during this frame are left for the next.
  void stepSequences(float dt, std::uint64_t frame);

  // --- destruction --------------------------------------------------------------------------
  void destroy();                    // at the end of the current frame
  void destroyImmediate();           // now: hooks run, node leaves the tree
  void destroyAfter(float seconds);  // scaled seconds
  bool isDestroyed() const { return destroyed_; }
  bool destroyPending() const { return destroyAtFrameEnd_ || destroyDelay_ >= 0; }
  // Raised once as the node's destruction begins (its children's first), before its behaviours
  // hear of it. Timed work that waits on a node (a join, say) listens here.
  Signal<> Destroyed;
  // Expires as the node's destruction begins: lets a holder tell a live node from a freed one
  // without keeping it alive (see NodeRef).
  std::weak_ptr<const void> lifetime() const { return alive_; }

 private:
  friend class World;

  struct RunningSequence {
    std::unique_ptr<Sequence> sequence;
    std::uint64_t startFrame = 0;
    bool done = false;
  };

  void attach(std::unique_ptr<Behaviour> behaviour);
  void propagateActivation(bool nowActive);
  void setActiveInHierarchy(bool active);
  void sequencesChanged();
  void destroyHooks();
  Vec2 parentSize() const;

  World* world_;
  std::string name_;
  bool active_ = true;
  bool activeInHierarchy_ = true;  // active_ here and in every ancestor
  bool destroyed_ = false;
  bool destroyAtFrameEnd_ = false;
  float destroyDelay_ = -1;
  std::uint64_t destroyDelayFrame_ = 0;  // the clock's frame count when destroyAfter was called
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  RectTransform rect_;
  std::unique_ptr<Graphic> graphic_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  std::vector<std::shared_ptr<RunningSequence>> sequences_;
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

// A weak reference to a node or to a behaviour on one: empty once the node's destruction has
// begun, so a callback that fires later never reaches a freed object.
template <class T>
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(T& target, const Node& node) : target_(&target), alive_(node.lifetime()) {}
  explicit NodeRef(Node& node)
    requires std::is_same_v<T, Node>
      : NodeRef(node, node) {}

  T* get() const { return alive_.expired() ? nullptr : target_; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> alive_;
};

}  // namespace tb
