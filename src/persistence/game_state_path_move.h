// The path-move game's saved state: besides the board, the numbers of the preview under it, so
// a relaunch offers the bricks the player was shown rather than drawing new ones.
#pragma once

#include <cstdint>
#include <vector>

#include "persistence/game_state.h"

namespace tb {

class GameStatePathMove : public GameState {
 public:
  // Empty in a record stored before the preview was kept: the game draws a new one then.
  std::vector<std::int32_t> GetNextBricks() const { return nextBricks; }
  void SetNextBricks(const std::vector<std::int32_t>& value) { nextBricks = value; }

  const char* TypeName() const override { return "GameStatePathMove"; }

  template <class V>
  void visit(V& v) {
    GameState::visit(v);
    v("nextBricks", nextBricks);
  }
  void writeJson(OrderedJson& out) const override { writeMembers(*this, out); }
  void readJson(const OrderedJson& in) override { readMembers(*this, in); }

 private:
  std::vector<std::int32_t> nextBricks;
};

}  // namespace tb
