// Logic attached to a node. The world calls, in this order: awake (when the behaviour is added),
// onEnable / onDisable (as the node's activation or the behaviour's enabled flag change), start
// (at the beginning of its first frame, before its first update — never at creation), update
// once per frame with the scaled delta, and onDestroy. Subscriptions kept with `track` end when
// the behaviour is destroyed, before its memory is released.
#pragma once

#include <vector>

#include "engine/signal.h"

namespace tb {

class Context;
class Node;
class World;

class Behaviour {
 public:
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  Node& node() const { return *node_; }
  World& world() const;
  Context& context() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // True while the behaviour moves something every frame on its own (a falling brick, say), so
  // the front end keeps drawing frames although no timed sequence is pending.
  virtual bool wantsFrames() const { return false; }

 protected:
  Behaviour() = default;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The default does nothing, and says so: a behaviour without an update of its own is not
  // called again (most are, and the frame visits every active one).
  virtual void update(float /*dt*/) { updates_ = false; }
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Keeps a subscription for the behaviour's lifetime.
  void track(Connection connection) { connections_.push_back(std::move(connection)); }

 private:
  friend class Node;
  friend class World;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
  bool updates_ = true;  // false once the default update ran: see update
  // Its start came while its node was inactive or it was disabled: scheduled again when that ends.
  bool awaitsActivation_ = false;
  std::vector<Connection> connections_;
};

}  // namespace tb
