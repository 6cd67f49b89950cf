// The block puzzle. Figures from a fixed table wait in slots beside the board; the player drags
// one onto empty cells, its bricks land, and every full column and row clears, one point per
// brick landed and per cell cleared. When every slot is used a new set is dealt, and the game is
// over when no figure in hand fits anywhere.
//
// A brick's number is its colour index. Colours are dealt from 1 to maxColorIndex, never 0,
// because a saved board cell of 0 means an empty cell: a brick of colour 0 would vanish on resume.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/board_game.h"
#include "core/preset_limits.h"
#include "games/blocks/game_state_1010.h"

namespace tb {

class FigureController;
class FigureHighlight;
class PlaySfx;

class GameController1010 : public BoardGameOf<GameState1010> {
 public:
  static constexpr const char* kController = "GameController1010";
  static constexpr int maxColorIndex = 6;
  // A preset gives 1 to this many figure slots, each with its own key.
  static constexpr int kMaxFigureSlots = 5;

  // The board's own settings in its preset.
  struct FigureSettings {
    std::int32_t figureSlots = 3;
    float verticalOffset = 120;  // how far above the finger a held figure floats, canvas units

    template <class V>
    void visit(V& v) {
      v("figureSlots", figureSlots);
      v("verticalOffset", verticalOffset);
    }
  };

  GameController1010(const BoardSetup& setup, BoardSettings settings);

  // A held figure must float where it can be seen and dropped.
  static std::string PresetProblem(const BoardSettings& settings) { return DragOffsetProblem(settings); }

  const FigureSettings& OwnSettings() const { return own_; }
  // A slot's panel, made beside the board before the board's first frame, in slot order.
  void AddFigureSlot(FigureController& figure);
  const std::vector<FigureController*>& FigureControllers() const { return figureControllers_; }
  const std::vector<std::int32_t>& Figures() const { return figures_; }
  const std::vector<float>& FigureRotations() const { return figureRotations_; }

  void SpawnNewFigures();
  void SpawnStartingBricks();
  void SpawnFigure(FigureController& figure, int figureIndex, float rotation, int index);

  // The drop of a released figure: true when it fitted and landed.
  bool FigureOnPointerUp(FigureController& figure);
  // Lands a slot's figure with the lower-left cell of its bounding box on `cell`, as a drop there
  // would (keyboard play); false when it does not fit.
  bool PlaceFigure(int slot, Vec2i cell);
  // The cells, relative to the lower-left cell of its bounding box, of a slot's figure as turned;
  // empty for a used slot.
  std::vector<Vec2i> FigureCells(int slot) const;
  // The same cells counted from the figure's first brick: what its panel's bricks take when the
  // first one lies on a cell.
  std::vector<Vec2i> FigureOffsets(int slot) const;
  // Whether a slot's figure fits with the lower-left cell of its bounding box at (x, y).
  bool IsCanPlaceFigure(int x, int y, const FigureController& figure) const;
  // Cells that would clear if bricks landed on `cells` (which must be free): full columns first,
  // then full rows, each cell once.
  std::vector<Vec2i> LinesCompletedBy(const std::vector<Vec2i>& cells) const;

  void CheckLines();
  void CheckGameOver();

  FigureHighlight& Highlight() const { return *highlight_; }

  // How far a player got: the lines (full columns and rows) cleared in this game.
  std::int32_t HowFar() const override { return gameState ? gameState->LinesCleared() : 0; }

 protected:
  void awake() override;
  void start() override;
  void NewGame() override;
  bool LoadGame(GameState& state) override;
  void WriteState(GameState& state) override;
  int ColorIndexOf(int number) const override { return number; }

 private:
  bool Land(FigureController& figure, const std::vector<Vec2i>& cells);
  bool Fits(const std::vector<Vec2i>& cells) const;
  void AddPoint();
  void ShowDropAt(FigureController& figure);
  // Why a stored game cannot be resumed, or none when it can.
  std::optional<std::string> StoredProblem(const GameState1010& state) const;

  FigureSettings own_;
  std::vector<FigureController*> figureControllers_;
  std::vector<std::int32_t> figures_;
  std::vector<float> figureRotations_;
  FigureHighlight* highlight_ = nullptr;
  PlaySfx* landingSfx_ = nullptr;
  PlaySfx* mergingSfx_ = nullptr;
};

}  // namespace tb
