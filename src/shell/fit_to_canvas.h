// Panels (the theme shop, the language selector, the how-to-play card) are drawn for the
// portrait canvas. On a canvas of another shape their parts are moved together to its centre
// and, where they would not fit between its edges, scaled down as one, so a card keeps its own
// proportions and nothing of it leaves the screen. Parts that stretch with the panel (its veil's
// own children stretched over it) stretch with the canvas already and are left alone.
#pragma once

#include "engine/behaviour.h"

namespace tb {

class FitToCanvas : public Behaviour {
 protected:
  // At the panel's first frame, when its builder has placed every part.
  void start() override;
};

}  // namespace tb
