// The block puzzle's saved state: besides the board, the offered figure slots — each figure's
// index in the figure table (-1 for a used slot), its rotation in degrees and its colour index
// (the number of its first brick, 0 for an empty slot) — and the lines (full columns and rows)
// cleared in this game so far, the game's measure of how far the player got. A save from before
// that count was kept reads as 0 and counts on from there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/game_state.h"

namespace tb {

class GameState1010 : public GameState {
 public:
  std::vector<std::int32_t> GetFigures() const { return figures; }
  void SetFigures(const std::vector<std::int32_t>& value) { figures = value; }
  std::vector<float> GetFigureRotations() const { return figureRotations; }
  void SetFigureRotations(const std::vector<float>& value) { figureRotations = value; }
  std::vector<std::int32_t> GetFigureIndexes() const { return figureIndexes; }
  void SetFigureIndexes(const std::vector<std::int32_t>& value) { figureIndexes = value; }
  std::int32_t LinesCleared() const { return linesCleared; }
  void SetLinesCleared(std::int32_t value) { linesCleared = value; }

  const char* TypeName() const override { return "GameState1010"; }

  template <class V>
  void visit(V& v) {
    GameState::visit(v);
    v("figures", figures);
    v("figureRotations", figureRotations);
    v("figureIndexes", figureIndexes);
    v("linesCleared", linesCleared);
  }
  void writeJson(OrderedJson& out) const override { writeMembers(*this, out); }
  void readJson(const OrderedJson& in) override { readMembers(*this, in); }
  std::vector<std::string> wrongMembers(const OrderedJson& in) override { return WrongMembers(*this, in); }

 private:
  std::vector<std::int32_t> figures;
  std::vector<float> figureRotations;
  std::vector<std::int32_t> figureIndexes;
  std::int32_t linesCleared = 0;
};

}  // namespace tb
