// Leaves the app when its button is clicked. Every change is stored as it happens, so quitting
// at any moment loses nothing.
#pragma once

#include "engine/behaviour.h"

namespace tb {

class QuitButton final : public Behaviour {
 protected:
  void start() override;
};

}  // namespace tb
