// Shows its node's children exactly while another node is shown: a part of a card that sits
// elsewhere on the screen (the game-over mark in the score row) comes and goes with the card.
// It looks every frame rather than hooking the card's activation, since the two may be
// destroyed in either order when the screen reloads.
#pragma once

#include "engine/behaviour.h"
#include "engine/node.h"

namespace tb {

class ShownWith final : public Behaviour {
 public:
  explicit ShownWith(const Node& leader) : leader_(leader) {}

 protected:
  void start() override { follow(); }
  void update(float) override { follow(); }

 private:
  void follow() {
    const bool shown = leader_.activeInHierarchy();
    for (std::size_t i = 0; i < node().childCount(); ++i) node().child(i).setActive(shown);
  }

  const Node& leader_;
};

}  // namespace tb
