// A tiny game that lives only in the test tree, to show that a game needs nothing outside its
// own files: a 3 × 3 board of 1s and 2s where tapping a brick that has an equal neighbour
// merges the two into one brick of twice the number; the emptied cell gets a new 1 and the game
// ends when no two neighbours are equal. It registers every kind of extra a game may have: a
// `dump` member ("pairs"), a script command ("tap-pair") and a key ("t", tap the first pair),
// and a control beside the board (a caption). Selector and screen tests reuse it.
#pragma once

#include <optional>

#include "core/board_game.h"
#include "core/game_registry.h"
#include "core/merge_cascade.h"

namespace tb::test {

class PairGame : public BoardGameOf<GameState> {
 public:
  static constexpr const char* kController = "TestPairGame";
  using BoardGameOf::BoardGameOf;

  // The first brick (column by column) that has an equal neighbour.
  std::optional<Vec2i> FirstPair() const;
  int Pairs() const;
  // What the key and the control beside the board do: tap the first pair, when there is one.
  void TapFirstPair();

 protected:
  void awake() override;
  void update(float dt) override;
  void NewGame() override;
  int ColorIndexOf(int number) const override;
  void OnBrickClick(Brick& brick) override;

 private:
  void Refill();
  std::unique_ptr<MergeCascade> cascade_;
};

void RegisterPairGame(GameRegistry& registry);

}  // namespace tb::test
