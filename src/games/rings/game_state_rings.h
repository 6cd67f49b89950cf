// The rings game's saved state: besides the (unused) board, one RingState per cell flattened
// like the board, the slot states of the next ring piece, how many colours are in play (a state
// with 0 colours is not resumed), and the rings cleared in this game so far, the game's measure
// of how far the player got (a save from before that count reads as 0). The cells are shared:
// GetRings and SetRings copy the list, not the RingState objects in it, so a cell view and the
// record edit the same object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/rings/ring_state.h"
#include "persistence/game_state.h"

namespace tb {

class GameStateRings : public GameState {
 public:
  std::vector<std::shared_ptr<RingState>> GetRings() const { return rings; }
  void SetRings(const std::vector<std::shared_ptr<RingState>>& value) { rings = value; }
  std::vector<std::int32_t> GetNextRings() const { return nextRing; }
  void SetNextRings(const std::vector<std::int32_t>& value) { nextRing = value; }
  std::int32_t Colors() const { return colors; }
  void SetColors(std::int32_t value) { colors = value; }
  std::int32_t RingsCleared() const { return ringsCleared; }
  void SetRingsCleared(std::int32_t value) { ringsCleared = value; }

  const char* TypeName() const override { return "GameStateRings"; }

  template <class V>
  void visit(V& v) {
    GameState::visit(v);
    v("rings", rings);
    v("nextRing", nextRing);
    v("colors", colors);
    v("ringsCleared", ringsCleared);
  }
  void writeJson(OrderedJson& out) const override { writeMembers(*this, out); }
  void readJson(const OrderedJson& in) override { readMembers(*this, in); }
  std::vector<std::string> wrongMembers(const OrderedJson& in) override { return WrongMembers(*this, in); }

 private:
  std::vector<std::shared_ptr<RingState>> rings;
  std::vector<std::int32_t> nextRing;
  std::int32_t colors = 0;
  std::int32_t ringsCleared = 0;
};

}  // namespace tb
