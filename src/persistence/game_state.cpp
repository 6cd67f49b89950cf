// The score setter, the one place the best score rises.
#include "persistence/game_state.h"

#include "engine/saturating.h"

namespace tb {

void GameState::SetScore(std::int32_t value) {
  score = value;
  if (score > topScore) topScore = score;
  if (!StateUpdate.empty()) StateUpdate.emit();
}

void GameState::AddScore(std::int32_t points) { SetScore(SaturatingAdd(score, points)); }

}  // namespace tb
