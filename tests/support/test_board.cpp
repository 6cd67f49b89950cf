/*
 * Builds boards from text pictures and records how their bricks move. Building from a picture
 * makes the nodes, then Fill places a brick for each number, and every placed brick gets a
 * TrailKeeper. After that the fixture samples the bricks following each world frame, and
 * TrailKeeper samples once more on destruction; both write to the board's trails map. UseCascade
 * ties a MergeCascade to the same field and animation flag, with hooks that append to events.
 */
#include "support/test_board.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "core/hexagonal_board.h"
#include "core/numbered_brick.h"
#include "engine/node.h"
#include "support/board_picture.h"
#include "support/test_context.h"

namespace tb::test {
namespace {

// Writes a brick's last cell into the board's trails as the brick is destroyed, so a brick that
// vanishes at the end of its walk still shows where it got to.
class TrailKeeper : public Behaviour {
 public:
  explicit TrailKeeper(TestBoard& board) : board_(board) {}
  void onDestroy() override;

 private:
  TestBoard& board_;
};

// The trail is stored in the board under the brick's name, not in the node, so it can still be
// read once the node is gone.
void TrailKeeper::onDestroy() { board_.Sample(node()); }

// Rounds instead of truncating, so a logarithm that comes out a hair under a whole number still
// gives the right one: 8 gives 3. n must be positive.
int roundLog2(int n) { return static_cast<int>(std::lround(std::log2(static_cast<double>(n)))); }

}  // namespace

std::vector<Vec2i> TestBoard::GetAdjacentCoords(Vec2i c) const {
  if (hexagonal) return HexagonalAdjacentCoords(c, field.width(), field.height());
  return BaseGameController::GetAdjacentCoords(c);
}

// Place and NearestCell both get their positions through here, so the hexagonal flag has to be set
// before bricks are placed. Building from a picture fills a new board at once, while the flag is
// still false.
Vec2 TestBoard::GetBrickPosition(Vec2 c) const {
  if (hexagonal) return HexagonalBrickPosition(c, fieldTransform->size(), bricksCount, brickTemplate.pivot);
  return BaseGameController::GetBrickPosition(c);
}

Vec2 TestBoard::CellPosition(Vec2i c) const {
  return GetBrickPosition({static_cast<float>(c.x), static_cast<float>(c.y)});
}

Vec2i TestBoard::NearestCell(Vec2 position, std::optional<Vec2i> preferred) const {
  const auto distance = [&](Vec2i c) {
    const Vec2 d = CellPosition(c) - position;
    return std::hypot(d.x, d.y);
  };
  Vec2i best = preferred.value_or(Vec2i{0, 0});
  float bestDistance = distance(best);
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) {
      const float d = distance({x, y});
      // The margin keeps rounding noise from deciding a tie. A brick halfway between cells 100
      // apart is 50 from both and stays with the preferred one until another is nearer by more
      // than 0.001.
      if (d < bestDistance - 1e-3f) {
        best = {x, y};
        bestDistance = d;
      }
    }
  }
  return best;
}

void TestBoard::Sample(const Node& brick) {
  const Vec2 position = brick.rect().anchoredPosition;
  Trail& trail = trails[brick.name()];
  // The first sample only sets the starting cell and position; it does not count as a move.
  if (trail.cells.empty()) {
    trail.cells.push_back(NearestCell(position));
    trail.last = position;
    return;
  }
  if (position == trail.last) return;
  const std::uint64_t frame = context().clock().frameCount();
  // A brick can be sampled twice in one frame, after the frame and on destruction, so the frame
  // number is added only once.
  if (trail.movedIn.empty() || trail.movedIn.back() != frame) trail.movedIn.push_back(frame);
  trail.last = position;
  // Preferring the last cell keeps a brick on the border between two cells from adding a cell it
  // has not clearly reached.
  const Vec2i cell = NearestCell(position, trail.cells.back());
  if (cell != trail.cells.back()) trail.cells.push_back(cell);
}

void TestBoard::ClearField() { field = Array2D<NumberedBrick*>(bricksCount.x, bricksCount.y, nullptr); }

void TestBoard::Fill(const std::vector<std::string>& picture) {
  ClearField();
  const int rows = static_cast<int>(picture.size());
  if (rows != bricksCount.y) throw std::invalid_argument("picture rows differ from the board");
  for (int r = 0; r < rows; ++r) {
    std::istringstream line(picture[static_cast<std::size_t>(r)]);
    std::string token;
    int x = 0;
    for (; line >> token; ++x) {
      if (x >= bricksCount.x) throw std::invalid_argument("picture row too long");
      // The picture lists the top row first while y grows upwards: in a picture of 4 rows, row 0
      // lands at y = 3 and row 3 at y = 0.
      if (token != ".") Place({x, rows - 1 - r}, std::stoi(token));
    }
    if (x != bricksCount.x) throw std::invalid_argument("picture row too short");
  }
}

NumberedBrick& TestBoard::Place(Vec2i cell, int number) {
  NumberedBrick& brick = brickTemplate.Instantiate(
      *fieldTransform, "Brick " + std::to_string(cell.x) + "," + std::to_string(cell.y));
  brick.node().rect().anchoredPosition = CellPosition(cell);
  brick.SetNumber(number);
  // Colours come from the cascade's policy, so bricks placed before UseCascade get index 0.
  brick.SetColorIndex(cascade_ ? cascade_->policy().colorIndex(number) : 0);
  brick.node().addBehaviour<TrailKeeper>(*this);
  field[cell] = &brick;
  // Sampling at once puts the starting cell first in the trail, so the first step already counts
  // as a move.
  Sample(brick.node());
  return brick;
}

std::vector<std::string> TestBoard::Picture() const { return test::BoardPicture(field); }

MergeCascade& TestBoard::UseCascade(MergePolicy policy,
                                    decltype(MergeCascade::Hooks::afterScore) afterScore) {
  MergeCascade::Hooks hooks;
  hooks.afterScore = std::move(afterScore);
  hooks.addScore = [this](int points) {
    score += points;
    events.push_back("score +" + std::to_string(points));
  };
  hooks.playMergingSfx = [this] { events.emplace_back("merging"); };
  hooks.playLandingSfx = [this] { events.emplace_back("landing"); };
  // Replaces any earlier cascade. Cascade() dereferences this pointer, so it may be called only
  // after UseCascade.
  cascade_ = std::make_unique<MergeCascade>(*this, field, isAnimating, std::move(policy), std::move(hooks));
  return *cascade_;
}

MergePolicy PathMovePolicy(int bricksToMerge) {
  MergePolicy p;
  p.threshold = bricksToMerge;
  // The group's size is ignored: with 4 to merge, 1 becomes 4 and 4 becomes 16, whose colour
  // indices are 2 and 4.
  p.newNumber = [bricksToMerge](int number, int) { return number * bricksToMerge; };
  p.colorIndex = roundLog2;
  p.targetDrawnAbove = true;
  p.compaction = MergePolicy::Compaction::None;
  return p;
}

MergePolicy Get11Policy() {
  MergePolicy p;
  p.threshold = 2;
  p.newNumber = [](int number, int) { return number + 1; };
  p.colorIndex = [](int n) { return n - 1; };
  p.targetDrawnAbove = true;
  p.compaction = MergePolicy::Compaction::Gravity;
  return p;
}

MergePolicy FallingBricksPolicy() {
  MergePolicy p;
  p.threshold = 2;
  // The power of two nearest to the group's size (a size midway takes the lower one).
  p.newNumber = [](int number, int areaSize) {
    int power = 1;
    while (power * 2 <= areaSize) power *= 2;
    // Three bricks give power 2, and the distances 1 and 1 tie, so the number doubles. Six tie at
    // 2 and 2 and multiply by 4; seven are 3 from 4 but 1 from 8 and multiply by 8.
    return number * (areaSize - power <= 2 * power - areaSize ? power : 2 * power);
  };
  p.colorIndex = [](int n) { return roundLog2(n) - 1; };
  p.targetDrawnAbove = false;
  p.compaction = MergePolicy::Compaction::Gravity;
  p.landingSfxOnCompaction = true;
  p.alwaysChain = true;
  return p;
}

BoardFixture::BoardFixture() : ctx(testOptions()), world(ctx) {}

BoardFixture::~BoardFixture() = default;

TestBoard& BoardFixture::Build(Vec2i bricksCount, Vec2 fieldSize) {
  Node& root = world.root().createChild("Board");
  root.rect().stretch();
  Node& fieldNode = root.createChild("Field");
  fieldNode.rect().sizeDelta = fieldSize;
  board = &root.addBehaviour<TestBoard>();
  board->bricksCount = bricksCount;
  board->fieldTransform = &fieldNode;
  board->brickTemplate.size = board->GetBrickSize();
  // Needs bricksCount, which sets the size of the new array.
  board->ClearField();
  return *board;
}

TestBoard& BoardFixture::Build(const std::vector<std::string>& picture, float moveDuration) {
  // Only the first row sets the column count; Fill then throws if another row differs. Two rows of
  // three tokens make a 300 by 200 field.
  std::istringstream first(picture.empty() ? std::string() : picture.front());
  int columns = 0;
  for (std::string token; first >> token;) ++columns;
  const int rows = static_cast<int>(picture.size());
  TestBoard& b =
      Build({columns, rows}, {100.0f * static_cast<float>(columns), 100.0f * static_cast<float>(rows)});
  b.brickTemplate.moveDuration = moveDuration;
  b.Fill(picture);
  return b;
}

void BoardFixture::frames(int n) {
  for (int i = 0; i < n; ++i) {
    world.frame();
    sample();
  }
}

void BoardFixture::sample() const {
  if (!board) return;
  Node& field = *board->fieldTransform;
  // Walks the nodes rather than the field array, so a brick that has left the array but still has
  // its node is sampled too.
  for (std::size_t c = 0; c < field.childCount(); ++c) {
    if (field.child(c).getBehaviour<NumberedBrick>()) board->Sample(field.child(c));
  }
}

void BoardFixture::seconds(float s) { frames(static_cast<int>(std::lround(s * Clock::kFrameRate))); }

}  // namespace tb::test
