// Freezes time while its node is shown: every card and panel over the game carries one (its
// veil does), so nothing of the game moves behind it. Hiding it lets time go on as it ran
// before, frozen still for a locked or minimised game, and a card over a panel keeps time
// frozen until both are closed.
#pragma once

#include "engine/behaviour.h"

namespace tb {

class Pause final : public Behaviour {
 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace tb
