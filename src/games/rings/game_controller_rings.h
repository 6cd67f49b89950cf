// The rings game. A square board of ring cells, and one piece of one or two rings off the board.
// The player drags the piece onto a cell whose slots for its rings are free. A cell whose three
// rings then share a colour clears that colour from the whole board (no score); every row,
// column and diagonal whose cells all hold a common colour loses it, for the rings removed times
// the number of such lines. More colours come into play at score thresholds, and the game is
// over when every slot is full.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/board_game.h"
#include "core/keyboard_outline.h"
#include "engine/array2d.h"
#include "games/rings/game_state_rings.h"
#include "games/rings/ring_cell_template.h"
#include "games/rings/rings_controller.h"
#include "games/rings/rings_line.h"
#include "games/rings/rings_settings.h"

namespace tb {

class NextRingController;
class PlaySfx;

class GameController_Rings : public BoardGameOf<GameStateRings> {
 public:
  static constexpr const char* kController = "GameController_Rings";
  static constexpr int maxRingsToSpawn = 2;
  static constexpr float kLineEffectLifetime = 1.0f;

  GameController_Rings(const BoardSetup& setup, BoardSettings settings);

  static std::string PresetProblem(const BoardSettings& settings) {
    return RingsSettings::PresetProblem(settings);
  }

  // Where the piece waits; set before the board's first frame (else it waits below the board).
  void SetNextRingParent(Node& parent) { nextRingParent = &parent; }

  const Array2D<RingsController*>& Rings() const { return rings; }
  NextRingController* NextRing() const { return nextRing; }
  int CurrentColorsCount() const { return currentColorsCount; }
  const RingsSettings& RingSettings() const { return settings_; }
  int MaxRingsCount() const;
  // The cell a piece at world position `p` with this pivot is over (possibly off the board).
  Vec2i BrickPositionToCoords(Vec2 p, Vec2 pivot) const;
  // Where the pointer must be for the dragged piece to sit on `cell` (canvas units).
  Vec2 PointerPointFor(Vec2i cell) const;
  // The board's slots in save order (cell x · rows + y), and the piece's (empty when none).
  std::vector<RingSlots> BoardSlots() const;
  // The keyboard's cell and whether its outline shows.
  std::optional<Vec2i> TargetCell() const;

  // How far a player got: the rings cleared from the board in this game, by lines and by cells
  // whose three rings shared a colour.
  std::int32_t HowFar() const override { return gameState ? gameState->RingsCleared() : 0; }

 protected:
  void awake() override;
  void start() override;
  void update(float dt) override;
  bool LoadGame(GameState& state) override;
  void NewGame() override;
  void WriteState(GameState& state) override;

 private:
  void SpawnRingBrick(Vec2i coords);
  void SpawnNextRing(bool loaded);
  void SetNextRing(NextRingController& ring);
  std::vector<RingSlots> FreeBricks(int ringsCount) const;
  void RingOnPointerDown(NextRingController& ring);
  void RingOnPointerUp(NextRingController& ring);
  void HighlightField(const NextRingController* ring, bool value);
  void OnColorMerge(RingsController& ring, int value);
  void CheckLines();
  void CheckLine(const std::vector<int>& colors, const std::vector<RingsController*>& ringsLine);
  void CountScore();
  void DrawLines();
  void CreateLine(const RingsLine& line);
  void GetCoins();
  void CheckGameOver();
  void OnScoreUpdate();
  void CountRingsCleared(int rings);
  void GetProbabilities();
  // The slot arrays of a stored board, or none (with its flaw noted) when it cannot be resumed.
  std::optional<std::vector<RingSlots>> ValidSavedBoard(const GameStateRings& state, int colors);
  // Whether every ring of the piece finds its slot free in `cell`, a cell of the board.
  bool CanTake(const NextRingController& ring, Vec2i cell) const;
  // Lands the piece on `cell` when every one of its rings finds its slot free there.
  void DropPiece(NextRingController& ring, Vec2i cell);
  void PlaceTarget();

  RingsSettings settings_;
  RingCellTemplate cellTemplate_;
  Node* lineParent = nullptr;
  Node* nextRingParent = nullptr;
  Node* target_ = nullptr;  // outlines the cell the piece would land in, and the keyboard's cell
  std::optional<Vec2i> keyboardCell_;
  bool keyboardShown_ = false;  // a press of the pointer hides the keyboard's outline till a key
  KeyboardOutline keys_;
  PlaySfx* landingSfx = nullptr;
  PlaySfx* mergingSfx = nullptr;
  Array2D<RingsController*> rings;
  NextRingController* nextRing = nullptr;
  std::vector<RingsLine> lines;
  std::vector<RingsController*> colorToRemove;
  RingsController* currentRing = nullptr;
  std::vector<int> colorsIndexes;
  std::vector<float> probabilities;
  int currentColorsCount = 0;
};

}  // namespace tb
