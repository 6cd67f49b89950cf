/*
 * Runs a move from the drop to the next deal, and deals, saves and restores the hand.
 * figureControllers_, figures_ and figureRotations_ run parallel, indexed by slot, and -1 in
 * figures_ marks a used slot. A drag is previewed by ShowDropAt; a release comes in through
 * FigureOnPointerUp and a key press through PlaceFigure, and both end in Land, which places the
 * bricks, clears lines, refills an empty hand and looks for the end of the game. Slots must be
 * added before start, because dealing and the check of a stored hand go by their number.
 */
#include "games/blocks/game_controller_1010.h"

#include <algorithm>
#include <string>

#include "core/numbered_brick.h"
#include "core/piece_cells.h"
#include "engine/context.h"
#include "engine/json_record.h"
#include "engine/saturating.h"
#include "games/blocks/figure_controller.h"
#include "games/blocks/figure_highlight.h"
#include "games/blocks/figure_keyboard.h"
#include "games/blocks/figures_1010.h"
#include "sound/play_sfx.h"

namespace tb {
namespace {

constexpr int kStartingBricks = 9;

}  // namespace

GameController1010::GameController1010(const BoardSetup& setup, BoardSettings settings)
    : BoardGameOf(setup, std::move(settings)) {
  readMembers(own_, Settings().raw);
  // BuildFigureSlots divides by this number and FigureKeyboard has five keys, so 0 becomes 1 and 9
  // becomes 5.
  own_.figureSlots = std::clamp(own_.figureSlots, 1, kMaxFigureSlots);
}

void GameController1010::awake() {
  landingSfx_ = &AddSound("landing", "land", 0.95f, 1.05f);
  mergingSfx_ = &AddSound("merging", "merge", 0.97f, 1.03f);
  highlight_ = &node().addBehaviour<FigureHighlight>(*this);
  node().addBehaviour<FigureKeyboard>(*this);
}

// The position in figureControllers_ serves as the slot number, so the order of the calls matters.
// A move refreshes the preview, and a release hides it whether or not the figure landed.
void GameController1010::AddFigureSlot(FigureController& figure) {
  figureControllers_.push_back(&figure);
  DraggablePiece& piece = figure.Piece();
  FigureController* f = &figure;
  track(piece.Moved.connect([this, f](DraggablePiece&) { ShowDropAt(*f); }));
  track(piece.Released.connect([this](DraggablePiece&) { highlight_->Hide(); }));
}

void GameController1010::start() {
  BoardGame::start();
  // A resumed hand must never stall the game: a hand with every slot used gets a new set, and
  // a hand that fits nowhere ends the game at once.
  if (!figureControllers_.empty() && std::none_of(figureControllers_.begin(), figureControllers_.end(),
                                                  [](const FigureController* f) { return f->HasFigure(); })) {
    SpawnNewFigures();
    SaveGame();
  }
  CheckGameOver();
}

// --- a new game ------------------------------------------------------------------------------

void GameController1010::NewGame() {
  gameState->SetLinesCleared(0);
  SpawnNewFigures();
  SpawnStartingBricks();
}

void GameController1010::SpawnNewFigures() {
  const std::size_t slots = figureControllers_.size();
  figures_.assign(slots, -1);
  figureRotations_.assign(slots, 0);
  auto& random = context().random();
  for (std::size_t i = 0; i < slots; ++i) {
    // The upper bound of range is exclusive: shapes run from 0 to Count() - 1, turns from 0 to 3
    // (3 gives 270 degrees) and colours from 1 to 6.
    const int shape = random.range(0, Figures1010::Count());
    const int turn = random.range(0, 4);
    const int colour = random.range(1, maxColorIndex + 1);
    SpawnFigure(*figureControllers_[i], shape, static_cast<float>(turn * 90), colour);
    figures_[i] = shape;
    figureRotations_[i] = static_cast<float>(turn * 90);
  }
}

void GameController1010::SpawnStartingBricks() {
  std::vector<Vec2i> cells;
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) cells.push_back({x, y});
  }
  auto& random = context().random();
  for (int n = 0; n < kStartingBricks && !cells.empty(); ++n) {
    const int i = random.range(0, static_cast<int>(cells.size()));
    const int colour = random.range(1, maxColorIndex + 1);
    SpawnBrick(cells[static_cast<std::size_t>(i)], colour);
    cells.erase(cells.begin() + i);
  }
}

// Refills a slot's panel: the bricks are laid out with the panel at 0 degrees and turned together
// at the end. An index outside the table leaves the slot empty. Bricks are added bottom row first,
// left to right, as Figures1010::Cells lists its cells, because Land puts brick i on cell i.
void GameController1010::SpawnFigure(FigureController& figure, int figureIndex, float rotation, int index) {
  DraggablePiece& piece = figure.Piece();
  piece.DestroyBricks();
  piece.Rotate(0);
  if (!Figures1010::IsShape(figureIndex)) return;
  const auto& shape = Figures1010::Figures()[static_cast<std::size_t>(figureIndex)];
  const int rows = static_cast<int>(shape.size());
  const int columns = static_cast<int>(shape.front().size());
  const Vec2 panel = piece.node().size();
  const float w = panel.x * 0.25f, h = panel.y * 0.25f;
  BrickTemplate cell = brickTemplate;
  cell.size = {w, h};
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      if (shape[static_cast<std::size_t>(rows - 1 - i)][static_cast<std::size_t>(j)] == 0) continue;
      NumberedBrick& brick =
          cell.Instantiate(piece.node(), "Brick " + std::to_string(j) + "," + std::to_string(i));
      RectTransform& r = brick.node().rect();
      r.anchorMin = r.anchorMax = {0.5f, 0.5f};
      // Centres the shape on the panel. With a pivot of 0.5, a bar of three has its bricks at -w,
      // 0 and w.
      r.anchoredPosition = {w * (j - columns * 0.5f) + w * r.pivot.x, h * (i - rows * 0.5f) + h * r.pivot.y};
      brick.SetNumber(index);
      brick.SetColorIndex(index);
      piece.AddBrick(brick);
    }
  }
  piece.Rotate(rotation);
}

// --- resuming --------------------------------------------------------------------------------

std::optional<std::string> GameController1010::StoredProblem(const GameState1010& state) const {
  const auto field = state.GetField();
  if (field.size() != static_cast<std::size_t>(bricksCount.x) * bricksCount.y)
    return "a board of the wrong size";
  for (int v : field) {
    if (v < 0 || v > maxColorIndex) return "a board cell of " + std::to_string(v);
  }
  const auto figures = state.GetFigures();
  const auto rotations = state.GetFigureRotations();
  const auto indexes = state.GetFigureIndexes();
  if (figures.size() != figureControllers_.size()) return "a hand of the wrong size";
  if (rotations.size() != figures.size() || indexes.size() != figures.size())
    return "figure arrays of unequal sizes";
  for (std::size_t i = 0; i < figures.size(); ++i) {
    // A used slot is skipped, so its rotation and colour may hold anything. Other negative values
    // fail as shapes.
    if (figures[i] == -1) continue;
    const std::string slot = "slot " + std::to_string(i);
    if (!Figures1010::IsShape(figures[i])) return slot + ": shape " + std::to_string(figures[i]);
    if (!Figures1010::QuarterTurns(rotations[i])) return slot + ": rotation " + std::to_string(rotations[i]);
    if (indexes[i] < 0 || indexes[i] > maxColorIndex) return slot + ": colour " + std::to_string(indexes[i]);
  }
  return std::nullopt;
}

bool GameController1010::LoadGame(GameState& base) {
  auto& state = static_cast<GameState1010&>(base);
  if (auto problem = StoredProblem(state)) {
    // A damaged save starts a new game (the best score stays); a wrong-sized one is simply
    // another board's and needs no warning.
    if (!state.GetField().empty()) SavedStateFlaw("blocks: stored game not resumed: " + *problem);
    return false;
  }
  if (!RestoreBoard(state.GetField())) return false;
  figures_ = state.GetFigures();
  const auto rotations = state.GetFigureRotations();
  const auto indexes = state.GetFigureIndexes();
  figureRotations_ = rotations;
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    if (figures_[i] < 0) continue;
    // Kept as an exact multiple of 90 from 0 to 270: 450 becomes 90 and -90 becomes 270.
    // StoredProblem has already turned down rotations that give no quarter turn.
    figureRotations_[i] = static_cast<float>(*Figures1010::QuarterTurns(rotations[i]) * 90);
    // Games saved before colours started at 1 may hold a figure of colour 0, which would be lost
    // once it landed and was saved: it takes the colour no such game dealt.
    const int colour = indexes[i] == 0 ? maxColorIndex : indexes[i];
    SpawnFigure(*figureControllers_[i], figures_[i], figureRotations_[i], colour);
  }
  return true;
}

void GameController1010::WriteState(GameState& base) {
  auto& state = static_cast<GameState1010&>(base);
  state.SetField(SavedBoard());
  state.SetFigures(figures_);
  state.SetFigureRotations(figureRotations_);
  std::vector<std::int32_t> indexes;
  // Colours are read from the panels, as the board keeps no list of its own. For a used slot the
  // value does not matter, since StoredProblem and LoadGame skip it.
  for (const FigureController* f : figureControllers_) indexes.push_back(f->ColorIndex());
  state.SetFigureIndexes(indexes);
}

// --- dropping --------------------------------------------------------------------------------

std::vector<Vec2i> GameController1010::FigureCells(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= figures_.size() || figures_[slot] < 0) return {};
  if (!figureControllers_[static_cast<std::size_t>(slot)]->HasFigure()) return {};
  return Figures1010::Cells(figures_[slot], figureRotations_[slot]);
}

std::vector<Vec2i> GameController1010::FigureOffsets(int slot) const {
  auto cells = FigureCells(slot);
  if (cells.empty()) return cells;
  const Vec2i first = cells.front();
  // Offsets may be negative. The unturned Z has cells (1, 0), (2, 0), (0, 1), (1, 1); counted from
  // its first brick they are (0, 0), (1, 0), (-1, 1), (0, 1).
  for (Vec2i& c : cells) c = {c.x - first.x, c.y - first.y};
  return cells;
}

bool GameController1010::Fits(const std::vector<Vec2i>& cells) const {
  return CanTakeCells(*this, cells, [this](Vec2i c) { return field[c] != nullptr; });
}

bool GameController1010::IsCanPlaceFigure(int x, int y, const FigureController& figure) const {
  auto cells = FigureCells(figure.Slot());
  for (Vec2i& c : cells) c = {c.x + x, c.y + y};
  return Fits(cells);
}

std::vector<Vec2i> GameController1010::LinesCompletedBy(const std::vector<Vec2i>& cells) const {
  // Cells about to be filled count as full without touching the board, so the same search serves
  // the preview and, with an empty list, CheckLines.
  const auto filled = [&](Vec2i c) {
    return field[c] != nullptr || std::find(cells.begin(), cells.end(), c) != cells.end();
  };
  std::vector<Vec2i> out;
  const auto add = [&](Vec2i c) {
    // A cell where a full column and a full row cross is listed once: on a 10 by 10 board the two
    // give 19 cells, not 20.
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  };
  for (int x = 0; x < bricksCount.x; ++x) {
    bool full = true;
    for (int y = 0; y < bricksCount.y && full; ++y) full = filled({x, y});
    if (full) {
      for (int y = 0; y < bricksCount.y; ++y) add({x, y});
    }
  }
  for (int y = 0; y < bricksCount.y; ++y) {
    bool full = true;
    for (int x = 0; x < bricksCount.x && full; ++x) full = filled({x, y});
    if (full) {
      for (int x = 0; x < bricksCount.x; ++x) add({x, y});
    }
  }
  return out;
}

void GameController1010::ShowDropAt(FigureController& figure) {
  if (isAnimating) return;
  DraggablePiece& piece = figure.Piece();
  const auto cells = piece.CellsOver(*this);
  if (!Fits(cells)) {
    highlight_->Hide();
    piece.SnapToCells(nullptr);
    return;
  }
  highlight_->Show(cells, LinesCompletedBy(cells), figure.ColorIndex(), true);
  piece.SnapToCells(this);
}

bool GameController1010::FigureOnPointerUp(FigureController& figure) {
  if (isAnimating) return false;
  return Land(figure, figure.Piece().CellsOver(*this));
}

bool GameController1010::PlaceFigure(int slot, Vec2i cell) {
  if (isAnimating || slot < 0 || static_cast<std::size_t>(slot) >= figureControllers_.size()) return false;
  auto cells = FigureCells(slot);
  for (Vec2i& c : cells) c = {c.x + cell.x, c.y + cell.y};
  FigureController& figure = *figureControllers_[static_cast<std::size_t>(slot)];
  if (!Land(figure, cells)) return false;
  figure.Piece().ResetPosition();
  return true;
}

// Puts brick i of the piece on cells[i], so the two lists must be equally long; on a mismatch or a
// taken cell nothing changes and the caller gets false. A bar of four that completes one row of
// ten scores 4 + 10 = 14.
bool GameController1010::Land(FigureController& figure, const std::vector<Vec2i>& cells) {
  DraggablePiece& piece = figure.Piece();
  if (cells.size() != piece.Bricks().size() || !Fits(cells)) return false;
  // The drop may come between frames: its coin waits for the board.
  BeginMove();
  highlight_->Hide();
  const Vec2 coinAt = piece.node().worldPosition();
  // Taking the bricks empties the slot, which the test for a used-up hand below relies on. The
  // board gets new bricks with the same numbers, and the panel's own are destroyed.
  const auto bricks = piece.TakeBricks();
  for (std::size_t i = 0; i < bricks.size(); ++i) {
    NumberedBrick& landed = SpawnBrick(cells[i], bricks[i]->Number());
    landed.DoLandingAnimation();
    bricks[i]->node().destroy();
    AddPoint();
  }
  DropCoin(coinAt);
  landingSfx_->Play();
  // Marked as used before a new set can be dealt, or the mark would wipe out the new figure's
  // entry.
  figures_[static_cast<std::size_t>(figure.Slot())] = -1;
  CheckLines();
  if (std::none_of(figureControllers_.begin(), figureControllers_.end(),
                   [](const FigureController* f) { return f->HasFigure(); })) {
    SpawnNewFigures();
  }
  // Comes after the clearing, which may free the room a figure needs, and after the deal, since an
  // empty hand would count as one that fits nowhere.
  CheckGameOver();
  SettleMove();
  return true;
}

void GameController1010::AddPoint() { gameState->AddScore(1); }

void GameController1010::CheckLines() {
  const auto cells = LinesCompletedBy({});
  if (cells.empty()) return;
  // A column or row is full exactly when every one of its cells clears.
  std::vector<int> inColumn(static_cast<std::size_t>(bricksCount.x)),
      inRow(static_cast<std::size_t>(bricksCount.y));
  for (Vec2i c : cells) {
    ++inColumn[static_cast<std::size_t>(c.x)];
    ++inRow[static_cast<std::size_t>(c.y)];
  }
  // With one full row and one full column on a 10 by 10 board, that row and that column each count
  // 10 cells and the others 1, so lines is 2.
  const auto lines = std::count(inColumn.begin(), inColumn.end(), bricksCount.y) +
                     std::count(inRow.begin(), inRow.end(), bricksCount.x);
  gameState->SetLinesCleared(SaturatingAdd(gameState->LinesCleared(), static_cast<std::int32_t>(lines)));
  mergingSfx_->Play();
  for (Vec2i c : cells) {
    NumberedBrick* brick = field[c];
    // The cell is free at once, though the brick's node lives on until its animation ends:
    // CheckGameOver runs in the same move and must see the room.
    field[c] = nullptr;
    Node* n = &brick->node();
    // The brick pops and fades as it goes.
    n->run(std::make_unique<Tween>(NumberedBrick::kAnimationCompletion, [n](float f) { n->alpha = 1 - f; }));
    brick->DoMergingAnimation([n] { n->destroy(); });
    AddPoint();
  }
}

void GameController1010::CheckGameOver() {
  if (gameState->IsGameOver() || figureControllers_.empty()) return;
  // Tries each remaining figure, in its present turn only, with the lower-left cell of its
  // bounding box on each board cell, and stops at the first fit.
  for (const FigureController* f : figureControllers_) {
    if (!f->HasFigure()) continue;
    for (int x = 0; x < bricksCount.x; ++x) {
      for (int y = 0; y < bricksCount.y; ++y) {
        if (IsCanPlaceFigure(x, y, *f)) return;
      }
    }
  }
  highlight_->Hide();
  EndGame();
}

}  // namespace tb
