// The game-over card's own behaviour: when the card comes up it shows the ended game's score,
// says "New best" when that score is the game's best, and hangs the card under the final board
// (at the size the board shrinks to behind it) so the board stays in view; where the room under
// the board is short, the card overlaps as little of it as it must. The record keeps no earlier
// best, so a game that ends exactly on the old best counts as a new one: the player matched it.
#pragma once

#include <optional>

#include "engine/behaviour.h"

namespace tb {

class Node;

class GameOverSummary final : public Behaviour {
 public:
  // `lowestBottom`: the lowest the card's lower edge may go under the board, in canvas units
  // (above the paging); none for a card that stands where it was built (beside the board).
  GameOverSummary(Node& finalScore, Node& newBest, std::optional<float> lowestBottom)
      : finalScore_(finalScore), newBest_(newBest), lowestBottom_(lowestBottom) {}

  static constexpr float kGap = 10;

 protected:
  void onEnable() override;

 private:
  void ShowScore();
  void PlaceUnderBoard();

  Node& finalScore_;
  Node& newBest_;
  std::optional<float> lowestBottom_;
};

}  // namespace tb
