// The score setter, the one place the best score rises.
#include "persistence/game_state.h"

namespace tb {

void GameState::SetScore(std::int32_t value) {
  score = value;
  if (score > topScore) topScore = score;
  if (!StateUpdate.empty()) StateUpdate.emit();
}

}  // namespace tb
