// Hides its node's children while another node is shown, and shows them again once it has gone:
// the game's own controls give their place to the game-over card while it shows.
// Children that come while the other node is away (the next game's controls) show as made. It
// looks every frame, for the same reason as ShownWith.
#pragma once

#include "engine/behaviour.h"
#include "engine/node.h"

namespace tb {

class GivesPlaceTo final : public Behaviour {
 public:
  explicit GivesPlaceTo(const Node& other) : other_(other) {}

 protected:
  void update(float) override {
    const bool shown = other_.activeInHierarchy();
    if (shown == hidden_) return;
    hidden_ = shown;
    for (std::size_t i = 0; i < node().childCount(); ++i) node().child(i).setActive(!shown);
  }

 private:
  const Node& other_;
  bool hidden_ = false;
};

}  // namespace tb
