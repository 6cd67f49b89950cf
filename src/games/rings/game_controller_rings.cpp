/*
 * Fills the board with ring cells, deals a piece whose rings are drawn to suit the free slots, and
 * lands it where the player lets go. Pressing the piece highlights the cells that can take it;
 * releasing it leads through CanTake to DropPiece, which merges the rings, checks the lines and
 * then the end of the game. A cell that raises MergeColor comes back through OnColorMerge, which
 * clears that colour from the whole board. The score decides how many colours are in play, and
 * OnScoreUpdate must have filled the colour and weight lists before a piece is dealt from them.
 */
#include "games/rings/game_controller_rings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/board_view.h"
#include "core/draggable_piece.h"
#include "core/piece_cells.h"
#include "core/probabilities.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/node.h"
#include "games/rings/next_ring_controller.h"
#include "sound/play_sfx.h"
#include "themes/set_theme_color.h"

namespace tb {
GameController_Rings::GameController_Rings(const BoardSetup& setup, BoardSettings settings)
    : BoardGameOf(setup, std::move(settings)) {
  // The board's cells and the dragged piece are both built from this template, so they share the
  // brick's size.
  cellTemplate_.size = brickTemplate.size;
}

void GameController_Rings::awake() {
  settings_ = RingsSettings::FromBoard(Settings().raw, context().log());
  landingSfx = &AddSound("landing", "land", 0.95f, 1.05f);
  mergingSfx = &AddSound("merging", "merge", 0.94f, 1.08f);
}

void GameController_Rings::start() {
  rings = Array2D<RingsController*>(bricksCount.x, bricksCount.y, nullptr);
  // The empty cells under the rings are the board view's own.
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) SpawnRingBrick({x, y});
  }
  Node& linesNode = fieldTransform->createChild("Lines");
  linesNode.rect().stretch();
  lineParent = &linesNode;
  Node& target = fieldTransform->createChild("Target");
  target.rect().anchorMin = target.rect().anchorMax = {0, 0};
  target.rect().sizeDelta = GetBrickSize();
  // The outline is 2.5% of the cell's width but never under 3 units: a cell 200 wide gets 5, one
  // 100 wide gets 3 instead of 2.5.
  KeyboardOutline::Draw(target, Shape::Outline, 0.16f, std::max(3.0f, GetBrickSize().x * 0.025f));
  target.setActive(false);
  target_ = &target;
  if (!nextRingParent) {
    Node& home = node().createChild("NextRingParent");
    home.rect().anchorAt({0.5f, 0}, {GetBrickSize().x * 2, GetBrickSize().y});
    home.rect().anchoredPosition = {0, -GetBrickSize().y * 0.4f};
    nextRingParent = &home;
  }
  keys_.Start(world());
  // NewGame counts free slots in `rings` and hangs the piece on nextRingParent, so the base start
  // runs only once both are in place.
  BoardGameOf::start();
}

void GameController_Rings::SpawnRingBrick(Vec2i coords) {
  RingsController& cell = cellTemplate_.Instantiate(*fieldTransform, "Rings " + CellName(coords));
  cell.node().rect().anchoredPosition =
      GetBrickPosition({static_cast<float>(coords.x), static_cast<float>(coords.y)});
  // The cell is the board's own descendant, so the board outlives the subscription.
  cell.MergeColor.connect([this, &cell](int color) { OnColorMerge(cell, color); }).release();
  rings[coords] = &cell;
}

// The most rings a piece may have now: the free slots of the emptiest cell, capped at
// maxRingsToSpawn. A full board gives 0.
int GameController_Rings::MaxRingsCount() const {
  int most = 0;
  for (int x = 0; x < rings.width(); ++x) {
    for (int y = 0; y < rings.height(); ++y) most = std::max(most, rings.at(x, y)->FreeStates());
  }
  return std::min(most, maxRingsToSpawn);
}

// `ringsCount` is one less than the number of rings wanted, so 0 asks for cells with at least one
// free slot and 1 for at least two. The slots are returned as copies.
std::vector<RingSlots> GameController_Rings::FreeBricks(int ringsCount) const {
  std::vector<RingSlots> out;
  for (int x = 0; x < rings.width(); ++x) {
    for (int y = 0; y < rings.height(); ++y) {
      if (rings.at(x, y)->FreeStates() >= ringsCount + 1) out.push_back(rings.at(x, y)->ringStates);
    }
  }
  return out;
}

void GameController_Rings::SpawnNextRing(bool loaded) {
  Node& pieceNode = nextRingParent->createChild("NextRing");
  pieceNode.rect().anchorAt({0.5f, 0.5f}, GetBrickSize());
  auto& ring = pieceNode.addBehaviour<NextRingController>();
  ring.verticalOffset = settings_.verticalOffset;
  const NodeRef<GameController_Rings> self(*this, node());
  ring.Init(cellTemplate_, [self]() -> const BaseGameController* { return self.get(); });
  // At home the piece fits the height it is given; it is lifted to full size while held.
  const float room = nextRingParent->size().y;
  // A home 60 units high and a brick of 100 give 0.552. A roomy home stops at full size, and a
  // cramped one at 0.3.
  const float homeScale = std::clamp(room * 0.92f / std::max(1.0f, GetBrickSize().y), 0.3f, 1.0f);
  pieceNode.rect().localScale = {homeScale, homeScale, 1};
  ring.PointerDown.connect([this](NextRingController& r) { RingOnPointerDown(r); }).release();
  ring.PointerUp.connect([this](NextRingController& r) { RingOnPointerUp(r); }).release();
  nextRing = &ring;
  // A loaded piece is left without rings here, for the caller to fill from the saved state.
  if (!loaded) SetNextRing(ring);
}

// Copies the free slots of a randomly chosen cell and puts rings only into those, so the piece
// fits at least that cell unless the board is full. With slots {empty, 2, empty} and ringsCount 1,
// slots 0 and 2 each get a ring.
void GameController_Rings::SetNextRing(NextRingController& ring) {
  Random& random = context().random();
  const int maxRings = MaxRingsCount();
  // The upper bound is exclusive, so a maximum of 2 gives 0 or 1, meaning one or two rings.
  int ringsCount = maxRings > 0 ? random.range(0, maxRings) : 0;
  auto candidates = FreeBricks(ringsCount);
  while (ringsCount > 0 && candidates.empty()) candidates = FreeBricks(--ringsCount);
  // With no free slot anywhere the game is over; the piece still gets rings, as a full board's
  // last piece has always had.
  const RingSlots pattern =
      maxRings == 0 || candidates.empty()
          ? RingSlots{RingsController::emptyColor, RingsController::emptyColor, 1}
          : candidates[static_cast<std::size_t>(random.range(0, static_cast<int>(candidates.size())))];
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(pattern.size()); ++i) {
    if (pattern[static_cast<std::size_t>(i)] == RingsController::emptyColor) free.push_back(i);
  }
  std::vector<int> colors = colorsIndexes;
  std::vector<float> weights = probabilities;
  // Stops early when slots or colours run out, so with a single colour in play the piece has one
  // ring at most.
  for (int n = 0; n < ringsCount + 1 && !free.empty() && !colors.empty(); ++n) {
    const int p = random.range(0, static_cast<int>(free.size()));
    const int c = Probabilities::GetRandomValue(random, colors, weights);
    ring.SetState(free[static_cast<std::size_t>(p)], c);
    // Colour and weight leave at the same index to keep the two lists paired. Removing the colour
    // also means a piece never carries the same one twice.
    const auto at = std::find(colors.begin(), colors.end(), c) - colors.begin();
    colors.erase(colors.begin() + at);
    weights.erase(weights.begin() + at);
    free.erase(free.begin() + p);
  }
}

void GameController_Rings::RingOnPointerDown(NextRingController& ring) {
  if (isAnimating) return;
  HighlightField(&ring, true);
}

// Switching on marks only the cells that can take the piece and leaves the others as they are;
// switching off resets every cell and needs no piece.
void GameController_Rings::HighlightField(const NextRingController* ring, bool value) {
  for (int x = 0; x < rings.width(); ++x) {
    for (int y = 0; y < rings.height(); ++y) {
      RingsController& cell = *rings.at(x, y);
      if (!value) {
        cell.Highlight(false);
      } else if (ring && cell.CanMerge(ring->Slots())) {
        cell.Highlight(true);
      }
    }
  }
}

Vec2i GameController_Rings::BrickPositionToCoords(Vec2 p, Vec2 pivot) const {
  // The `tb::` is needed: the member of the same name hides the free function.
  return tb::BrickPositionToCoords(*this, p, pivot);
}

void GameController_Rings::RingOnPointerUp(NextRingController& ring) {
  // Comes before the checks so that the highlights go even when the drop is refused.
  HighlightField(nullptr, false);
  if (isAnimating || &ring != nextRing) return;
  const auto cells = ring.Drag()->CellsOver(*this);
  if (cells.size() == 1) DropPiece(ring, cells.front());
}

bool GameController_Rings::CanTake(const NextRingController& ring, Vec2i c) const {
  const RingSlots pattern = ring.Slots();
  // The callback reports a blocked cell, hence the negation.
  return CanTakeCells(*this, {c}, [&](Vec2i cell) { return !rings[cell]->CanMerge(pattern); });
}

void GameController_Rings::DropPiece(NextRingController& ring, Vec2i c) {
  if (!CanTake(ring, c)) return;
  RingsController& cell = *rings[c];
  // Read before ring.Clear() empties the piece.
  const RingSlots pattern = ring.Slots();
  currentRing = &cell;
  BeginMove();
  cell.Merge(pattern);
  ring.Clear();
  landingSfx->Play();
  // The piece is spent from here on, so a late release of it fails the test in RingOnPointerUp.
  nextRing = nullptr;
  CheckLines();
  CheckGameOver();
  // Lines that clear settle the move when their effects end.
  if (lines.empty()) SettleMove();
}

void GameController_Rings::OnColorMerge(RingsController& ring, int value) {
  // The cells are gathered first and cleared afterwards, each listed once however many of its
  // slots match.
  colorToRemove.clear();
  for (int x = 0; x < rings.width(); ++x) {
    for (int y = 0; y < rings.height(); ++y) {
      const auto& slots = rings.at(x, y)->ringStates;
      if (std::find(slots.begin(), slots.end(), value) != slots.end())
        colorToRemove.push_back(rings.at(x, y));
    }
  }
  currentRing = &ring;
  int removed = 0;
  for (RingsController* cell : colorToRemove) {
    // Counted before Clear takes the rings away. A cell with three matching rings and two others
    // with one each make 5.
    removed += static_cast<int>(std::count(cell->ringStates.begin(), cell->ringStates.end(), value));
    cell->Clear(value);
  }
  CountRingsCleared(removed);
  mergingSfx->Play();
  GetCoins();
}

void GameController_Rings::OnScoreUpdate() {
  // Stays -1 until a threshold is reached, which leaves just the starting colours. With thresholds
  // 100 and 300, 3 starting colours and a score of 150, k is 0 and 4 colours are in play.
  int k = -1;
  for (int i = 0; i < static_cast<int>(settings_.scoresForUpgrade.size()); ++i) {
    if (settings_.scoresForUpgrade[static_cast<std::size_t>(i)] <= gameState->Score()) k = i;
  }
  currentColorsCount = std::clamp(k + settings_.startColorsCount + 1, 0, settings_.colorsCount);
  GetProbabilities();
}

void GameController_Rings::GetProbabilities() {
  const auto n = static_cast<std::size_t>(std::max(currentColorsCount, 0));
  colorsIndexes.resize(n);
  for (std::size_t i = 0; i < n; ++i) colorsIndexes[i] = static_cast<int>(i);
  probabilities.assign(settings_.colorsProbabilities.begin(),
                       settings_.colorsProbabilities.begin() +
                           static_cast<std::ptrdiff_t>(std::min(n, settings_.colorsProbabilities.size())));
  // Colours beyond the configured weights get weight 1: four colours with two weights set end with
  // 1, 1.
  probabilities.resize(n, 1.0f);
}

void GameController_Rings::NewGame() {
  gameState->SetRingsCleared(0);
  // Must precede the piece, which draws from the lists this fills.
  OnScoreUpdate();
  SpawnNextRing(false);
}

void GameController_Rings::WriteState(GameState&) {
  std::vector<std::shared_ptr<RingState>> saved;
  saved.reserve(static_cast<std::size_t>(rings.width()) * rings.height());
  // Cells are saved column by column, so their order must stay that of BoardSlots.
  for (const RingSlots& slots : BoardSlots()) {
    auto cell = std::make_shared<RingState>();
    cell->State.assign(slots.begin(), slots.end());
    saved.push_back(std::move(cell));
  }
  gameState->SetColors(currentColorsCount);
  gameState->SetRings(saved);
  // With no piece waiting, the stored one is left untouched.
  if (nextRing) gameState->SetNextRings({nextRing->Slots().begin(), nextRing->Slots().end()});
}

std::vector<RingSlots> GameController_Rings::BoardSlots() const {
  std::vector<RingSlots> out;
  for (int x = 0; x < rings.width(); ++x) {
    for (int y = 0; y < rings.height(); ++y) out.push_back(rings.at(x, y)->ringStates);
  }
  return out;
}

}  // namespace tb
