// Shows the current game's best score; it follows the game exactly as the score counter does.
#pragma once

#include "shell/score_counter.h"

namespace tb {

class TopScoreCounter final : public ScoreCounter {
 protected:
  std::int32_t Value() const override;
};

}  // namespace tb
