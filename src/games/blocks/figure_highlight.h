// Shows, over the block puzzle's board, where a held figure would land and which lines would
// clear if it were let go now: the landing cells tinted with the figure's colour, every cell of
// a line that would clear tinted more strongly, over its bricks. A figure that does not fit
// where the keyboard outline stands shows only an outline of its cells, in the keyboard outline's two tones.
// Colours come from the current theme and follow it when it changes.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace tb {

class BaseGameController;
class Node;
class ThemePreset;

class FigureHighlight final : public Behaviour {
 public:
  static constexpr float kLandingAlpha = 0.5f;
  static constexpr float kLineAlpha = 0.65f;
  static constexpr float kOutlineTone = 3.0f;  // the width of each of the outline's two tones

  explicit FigureHighlight(BaseGameController& board) : board_(board) {}

  // `lines` only counts when the figure fits.
  void Show(const std::vector<Vec2i>& cells, const std::vector<Vec2i>& lines, int colorIndex, bool fits);
  void Hide();

  bool Shown() const { return !cells_.empty(); }
  const std::vector<Vec2i>& Cells() const { return cells_; }
  const std::vector<Vec2i>& Lines() const { return lines_; }
  bool Fits() const { return fits_; }
  // The overlay over one cell (for tests and screenshots); none before the first frame.
  const Node* Overlay(Vec2i cell) const;

 protected:
  void start() override;

 private:
  Node* At(Vec2i cell) const;
  void Paint(const ThemePreset& theme);

  BaseGameController& board_;
  Node* layer_ = nullptr;
  std::vector<Node*> overlays_;  // x-major, like a saved board
  std::vector<Vec2i> cells_;
  std::vector<Vec2i> lines_;
  int colorIndex_ = 0;
  bool fits_ = false;
};

}  // namespace tb
