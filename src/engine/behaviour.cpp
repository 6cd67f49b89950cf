/*
 * Reaches the world through the node, and pairs the enable and disable callbacks when the enabled
 * flag changes.
 */
#include "engine/behaviour.h"

#include "engine/node.h"
#include "engine/world.h"

namespace tb {

World& Behaviour::world() const { return node_->world(); }
Context& Behaviour::context() const { return node_->context(); }

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && node_ && !node_->isDestroyed() && node_->activeInHierarchy();
}

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive node only the flag changes; no callback runs here.
  if (!node_ || node_->isDestroyed() || !node_->activeInHierarchy()) return;
  if (enabled && !enabledCalled_) {
    enabledCalled_ = true;
    // A start that was held back is queued before onEnable runs, and clearing the flag keeps it
    // from being queued twice.
    if (awaitsActivation_) {
      awaitsActivation_ = false;
      node_->world().schedulePendingStart(*this);
    }
    onEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    onDisable();
  }
}

}  // namespace tb
