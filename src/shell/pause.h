// Freezes time while its node is shown: the global time scale is 0 while it is active and 1 once
// it is hidden again, whatever it was before it was shown.
#pragma once

#include "engine/behaviour.h"

namespace tb {

class Pause final : public Behaviour {
 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace tb
