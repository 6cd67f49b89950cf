// Keys for the shell's own controls: N starts a new game, M switches the sound. They press the
// named controls, so a key does exactly what the click does.
#pragma once

#include <functional>

#include "engine/behaviour.h"

namespace tb {

class ShellShortcuts final : public Behaviour {
 protected:
  void update(float dt) override;
};

}  // namespace tb
