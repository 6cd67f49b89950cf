// The falling-brick game's saved state: besides the board, the cell of the falling brick and
// the number of the next one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "persistence/game_state.h"

namespace tb {

class GameState2048Bricks : public GameState {
 public:
  Vec2i CurrentBrick() const { return currentBrick; }
  void SetCurrentBrick(Vec2i value) { currentBrick = value; }
  std::int32_t NextBrick() const { return nextBrick; }
  void SetNextBrick(std::int32_t value) { nextBrick = value; }

  const char* TypeName() const override { return "GameState2048Bricks"; }

  template <class V>
  void visit(V& v) {
    GameState::visit(v);
    v("currentBrick", currentBrick);
    v("nextBrick", nextBrick);
  }
  void writeJson(OrderedJson& out) const override { writeMembers(*this, out); }
  void readJson(const OrderedJson& in) override { readMembers(*this, in); }
  std::vector<std::string> wrongMembers(const OrderedJson& in) override { return WrongMembers(*this, in); }

 private:
  Vec2i currentBrick;  // stored as {"x": column, "y": row}
  std::int32_t nextBrick = 0;
};

}  // namespace tb
