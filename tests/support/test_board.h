// A board for tests of the shared game core: a BaseGameController on a real World and Context,
// its field filled from a picture of numbers, and a MergeCascade built from a given MergePolicy
// whose hooks write every sound and score they are asked for, in order, to `events`. Every brick
// keeps a trail of the cells it passed and the frames in which it moved, which outlives the
// brick. Time advances only by exact frames of the engine clock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base_game_controller.h"
#include "core/merge_cascade.h"
#include "engine/context.h"
#include "engine/world.h"

namespace tb::test {

class TestBoard : public BaseGameController {
 public:
  // Where a brick has been, sampled after every frame and once more as it is destroyed. A walk
  // goes on in the frame in which its previous step ended, so a brick is seldom seen standing
  // exactly on a cell; the cells are those it came nearest, in order.
  struct Trail {
    std::vector<Vec2i> cells;            // consecutive repeats folded
    std::vector<std::uint64_t> movedIn;  // frames (clock frame count) in which it moved
    Vec2 last;
  };

  // Hexagonal neighbours and positions in place of the square ones.
  bool hexagonal = false;
  // "merging", "landing", "score +N", and whatever a test appends ("complete", say).
  std::vector<std::string> events;
  int score = 0;
  // Brick name → its trail.
  std::map<std::string, Trail> trails;

  std::vector<Vec2i> GetAdjacentCoords(Vec2i coords) const override;
  Vec2 GetBrickPosition(Vec2 coords) const override;
  Vec2 CellPosition(Vec2i cell) const;
  // The cell whose brick position is nearest to `position`; on a tie, `preferred`.
  Vec2i NearestCell(Vec2 position, std::optional<Vec2i> preferred = {}) const;
  // Adds the brick's present position to its trail.
  void Sample(const Node& brick);

  // An empty field of bricksCount cells.
  void ClearField();
  // Fills the field from a picture: one string per row, top row first, numbers separated by
  // spaces, "." for an empty cell. Bricks are named "Brick x,y" after the cell they start in.
  void Fill(const std::vector<std::string>& picture);
  NumberedBrick& Place(Vec2i cell, int number);
  // The field as a picture in the same format.
  std::vector<std::string> Picture() const;

  // `afterScore`, when given, becomes the cascade's hook of that name.
  MergeCascade& UseCascade(MergePolicy policy, decltype(MergeCascade::Hooks::afterScore) afterScore = {});
  MergeCascade& Cascade() { return *cascade_; }
  Array2D<NumberedBrick*>& Cells() { return field; }
  void SetAnimating(bool value) { isAnimating = value; }

 private:
  std::unique_ptr<MergeCascade> cascade_;
};

// The policies of the merging games, as the cascade's tests use them.
MergePolicy PathMovePolicy(int bricksToMerge = 4);
MergePolicy Get11Policy();
MergePolicy FallingBricksPolicy();

// A context, a world and one board under its root: the board's node fills the canvas, its field
// rectangle is `fieldSize` large and centred.
class BoardFixture {
 public:
  BoardFixture();
  virtual ~BoardFixture();
  BoardFixture(const BoardFixture&) = delete;
  BoardFixture& operator=(const BoardFixture&) = delete;

  // A board of `bricksCount` cells on a field of `fieldSize`.
  TestBoard& Build(Vec2i bricksCount, Vec2 fieldSize);
  // A board of 100 × 100 cells sized and filled from the picture (see TestBoard::Fill).
  TestBoard& Build(const std::vector<std::string>& picture, float moveDuration = 0.1f);

  // Runs n frames, sampling every brick's trail after each.
  void frames(int n);
  // Samples every brick now (after a call that moved bricks between frames, say).
  void sample() const;
  // Frames of 1/60 s until `seconds` of unscaled time have passed (rounded to whole frames).
  void seconds(float seconds);

  Context ctx;
  World world;
  TestBoard* board = nullptr;
};

}  // namespace tb::test
