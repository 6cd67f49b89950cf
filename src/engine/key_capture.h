// Sits on a panel shown over the game (a card, a shop, a menu): while its node is active the
// panel has the keyboard, so the boards' own keyboards (which read their keys through
// BaseGameController::PlayerInput) hear none, as its veil already keeps the pointer from them.
#pragma once

#include "engine/behaviour.h"

namespace tb {

class KeyCapture final : public Behaviour {
 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace tb
