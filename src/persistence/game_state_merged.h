// The pair-merge game's saved state: besides the board, the numbers of the next piece's bricks
// in the piece's order. The path-move game keeps its preview in it too, so a relaunch offers the
// bricks the player was shown; a record stored before it kept one has none, and a new one is drawn.
// Two games' folders use it, and no game sees another's, so it lives here beside the base record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/game_state.h"

namespace tb {

class GameStateMerged : public GameState {
 public:
  std::vector<std::int32_t> GetNextBricks() const { return nextBricks; }
  void SetNextBricks(const std::vector<std::int32_t>& value) { nextBricks = value; }

  const char* TypeName() const override { return "GameStateMerged"; }

  template <class V>
  void visit(V& v) {
    GameState::visit(v);
    v("nextBricks", nextBricks);
  }
  void writeJson(OrderedJson& out) const override { writeMembers(*this, out); }
  void readJson(const OrderedJson& in) override { readMembers(*this, in); }
  std::vector<std::string> wrongMembers(const OrderedJson& in) override { return WrongMembers(*this, in); }

 private:
  std::vector<std::int32_t> nextBricks;
};

}  // namespace tb
