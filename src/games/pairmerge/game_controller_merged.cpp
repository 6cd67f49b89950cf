/*
 * Runs a game in which a piece of one or two numbered bricks is dragged onto free cells, and
 * groups of equal numbers merge into the next number. Dragging marks the cells the piece would
 * take; releasing it there copies its numbers into new board bricks and starts the merging. A
 * merge result above MaxNumber explodes and clears the cells around it. A piece controller has to
 * be attached before anything is dealt or loaded. The game ends when the current piece has no
 * place left.
 */
#include "games/pairmerge/game_controller_merged.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/draggable_piece.h"
#include "core/effect_template.h"
#include "core/move_helper.h"
#include "core/numbered_brick.h"
#include "core/piece_cells.h"
#include "core/wave_algorithm.h"
#include "engine/context.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sequence.h"
#include "games/pairmerge/merged_brick.h"
#include "games/pairmerge/next_brick_controller.h"
#include "games/pairmerge/piece_controls.h"
#include "games/pairmerge/piece_cursor.h"
#include "sound/play_sfx.h"

namespace tb {
namespace {

// The settings only this game has, as its preset's board object writes them.
struct MergedSettings {
  std::int32_t bricksToMerge = 3;
  std::int32_t nextBrickMaxCount = 2;
  float verticalOffset = 160;
  template <class V>
  void visit(V& v) {
    v("bricksToMerge", bricksToMerge);
    v("nextBrickMaxCount", nextBrickMaxCount);
    v("verticalOffset", verticalOffset);
  }
};

}  // namespace

GameController_Merged::GameController_Merged(const BoardSetup& setup, BoardSettings settings)
    : BoardGameOf(setup, std::move(settings)) {
  MergedSettings own;
  readMembers(own, Settings().raw);
  // A group needs a brick besides its target, and the piece has places for two bricks.
  bricksToMerge = std::max(2, static_cast<int>(own.bricksToMerge));
  nextBrickMaxCount = std::clamp(static_cast<int>(own.nextBrickMaxCount), 1, 2);
  verticalOffset = own.verticalOffset;
  // SpawnNextBricks casts what this template creates to MergedBrick, so the behaviour made here
  // must stay of that type.
  brickTemplate.makeBehaviour = [](Node& root) -> NumberedBrick& { return root.addBehaviour<MergedBrick>(); };
  // Every brick can show the picture of the highest number.
  brickTemplate.imageLabel = true;
}

void GameController_Merged::awake() {
  MergePolicy policy;
  policy.threshold = bricksToMerge;
  // The second argument is ignored: a group of 4s becomes a 5 however it was formed.
  policy.newNumber = [](int number, int) { return number + 1; };
  policy.colorIndex = &GameController_Merged::GetColorIndex;
  policy.targetDrawnAbove = true;
  // Bricks do not move into the gaps, so cells emptied by a merge stay free for later pieces.
  policy.compaction = MergePolicy::Compaction::None;
  MergeCascade::Hooks hooks;
  hooks.addScore = [this](int points) { gameState->AddScore(points); };
  hooks.playMergingSfx = [this] { mergingSfx_->Play(); };
  // The continuation goes to AnimateDestroyBrick, which calls it at once for an ordinary number
  // and only after the effect's lifetime for an exploding one.
  hooks.afterScore = [this](NumberedBrick& target, Vec2i cell, std::function<void()> done) {
    AnimateDestroyBrick(target, cell, std::move(done));
  };
  cascade_ = std::make_unique<MergeCascade>(*this, field, isAnimating, std::move(policy), std::move(hooks));
  clickSfx_ = &AddSound("click", "click", 0.95f, 1.05f);
  landingSfx_ = &AddSound("landing", "land", 0.95f, 1.05f);
  mergingSfx_ = &AddSound("merging", "merge", 0.94f, 1.08f);
  dropCells_ = std::make_unique<CellMarks>(*this, Shape::RoundedRect, 0.28f, "DropCell");
  node().addBehaviour<PieceCursor>(*this);
}

// Must run before the first deal, because SpawnNextBricks uses nextBrickController without a null
// check. The pair marker may be null; its uses are guarded.
void GameController_Merged::AttachPiece(NextBrickController& piece, Node* pairMarker) {
  nextBrickController = &piece;
  nextBrickAnimator = pairMarker;
  track(piece.PointerClick.connect([this](NextBrickController& c) { OnNextBrickClick(c); }));
  track(piece.PointerUp.connect([this](NextBrickController& c) { OnNextBrickPointerUp(c); }));
  track(piece.Draggable().Moved.connect([this](DraggablePiece&) { ShowDropCells(); }));
  track(piece.Draggable().Released.connect([this](DraggablePiece&) { dropCells_->Hide(); }));
}

void GameController_Merged::ShowDropCells() {
  const std::vector<Vec2i> cells = PieceCellsOnBoard();
  const bool fits = CellsFree(cells);
  if (fits) {
    dropCells_->Show(cells, /*onTop=*/false);
  } else {
    dropCells_->Hide();
  }
  // The board is passed only while every cell is free, so the snapping and the marks switch on and
  // off together.
  nextBrickController->Draggable().SnapToCells(fits ? this : nullptr);
}

void GameController_Merged::start() {
  // A board built without the screen's controls area still gets a piece, below itself.
  if (!nextBrickController) BuildPieceControls(*this, node());
  // Comes after the piece is in place, because NewGame and LoadGame both deal into it.
  BoardGame::start();
}

void GameController_Merged::NewGame() { SpawnNextBricks(nullptr); }

// Accepts only what a random deal could produce: one or two numbers from 1 to below MaxNumber, and
// no equal pair. {1, 2} passes; {2, 2} and {0} give nullopt. A board brick, by contrast, may equal
// MaxNumber.
std::optional<std::vector<int>> GameController_Merged::ValidPiece(const std::vector<int>& saved) const {
  if (saved.empty() || saved.size() > 2) return std::nullopt;
  for (int n : saved) {
    if (n < 1 || n >= MaxNumber) return std::nullopt;
  }
  if (saved.size() == 2 && saved[0] == saved[1]) return std::nullopt;
  return saved;
}

bool GameController_Merged::LoadGame(GameState&) {
  const std::vector<int> cells = gameState->GetField();
  if (cells.size() != static_cast<std::size_t>(bricksCount.x) * bricksCount.y) {
    // An empty list is taken as having no saved board and is not reported; any other wrong size
    // is. Both return false before a brick is spawned.
    if (!cells.empty()) {
      SavedStateFlaw("Pairs: the saved board has " + std::to_string(cells.size()) + " cells, not " +
                     std::to_string(bricksCount.x * bricksCount.y) + "; a new game starts");
    }
    return false;
  }
  int dropped = 0;
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) {
      // Cells are stored column by column: with 5 rows, cell (2, 3) is at index 2 * 5 + 3 = 13.
      const int number = cells[static_cast<std::size_t>(x) * bricksCount.y + y];
      if (number >= 1 && number <= MaxNumber) {
        SpawnBrick({x, y}, number);
      } else if (number != 0) {
        // Zero means an empty cell, so it is not counted as dropped.
        ++dropped;
      }
    }
  }
  if (dropped > 0) {
    SavedStateFlaw("Pairs: " + std::to_string(dropped) +
                   " saved cells held numbers outside 1 to 7 and were left empty");
  }
  const std::vector<int> saved = gameState->GetNextBricks();
  if (const auto piece = ValidPiece(saved)) {
    SpawnNextBricks(&*piece);
    // Writes the board back without the dropped cells. The other branch needs no such check, as
    // DealFresh saves anyway.
    if (dropped > 0) SaveGame();
  } else {
    // A save made while the piece was empty (an explosion saves mid-drop) resumes with a new piece.
    DealFresh(saved.empty() ? "the saved game has no piece" : "the saved piece is not a valid one");
  }
  // Needs the piece dealt first, since whether the game is over depends on how many bricks it
  // holds.
  CheckGameOver();
  return true;
}

void GameController_Merged::DealFresh(const char* why) {
  context().log().info(std::string("Pairs: ") + why + "; dealing a new piece on the saved board");
  SpawnNextBricks(nullptr);
  // Saving at once makes this piece the one the next load finds, instead of another random draw.
  SaveGame();
}

// The result is empty without a controller or while the piece holds no bricks; LoadGame answers
// such a save with a fresh piece.
std::vector<int> GameController_Merged::NextBricks() const {
  std::vector<int> out;
  if (nextBrickController) {
    for (const MergedBrick* b : nextBrickController->Bricks()) out.push_back(b->Number());
  }
  return out;
}

void GameController_Merged::WriteState(GameState& state) {
  state.SetField(SavedBoard());
  gameState->SetNextBricks(NextBricks());
}

// Null asks for a random piece; otherwise the given numbers are used in order. A saved pair that
// no longer fits is also cut to one brick, keeping its first number.
void GameController_Merged::SpawnNextBricks(const std::vector<int>* saved) {
  NextBrickController& piece = *nextBrickController;
  piece.ResetPosition();
  int n = saved ? static_cast<int>(saved->size()) : 1 + context().random().range(0, nextBrickMaxCount);
  // A pair that fits nowhere is dealt as one brick.
  if (n >= 2 && !IsCanPlaceBricks(n)) n -= 1;
  if (n < 1) return;
  for (int i = 0; i < n; ++i) {
    auto& brick =
        static_cast<MergedBrick&>(brickTemplate.Instantiate(piece.node(), "Next " + std::to_string(i)));
    int number = 0;
    if (saved) {
      number = (*saved)[static_cast<std::size_t>(i)];
    } else {
      const std::vector<MergedBrick*> dealt = piece.Bricks();
      const auto taken = [&dealt](int k) {
        return std::any_of(dealt.begin(), dealt.end(),
                           [k](const MergedBrick* b) { return b->Number() == k; });
      };
      // Redraws until the number differs from those already in the piece, so a 4 is never dealt
      // beside a 4. This ends only if the range offers at least two numbers.
      do {
        number = context().random().range(1, MaxNumber);
      } while (taken(number));
    }
    brick.SetNumber(number);
    brick.SetColorIndex(GetColorIndex(number));
    piece.AddBrick(brick);
    brick.node().rect().anchorMin = brick.node().rect().anchorMax = {0.5f, 0.5f};
    if (n == 1) {
      if (nextBrickAnimator) nextBrickAnimator->setActive(false);
      brick.node().rect().anchoredPosition = {0, 0};
      break;
    }
    // The bricks' centres stand one board cell apart, half a cell each side of the piece's
    // centre: held at board scale, the pair lies over two neighbouring cells exactly as it lands,
    // with the board's own gap between them.
    const float s = i == 0 ? -1.0f : 1.0f;
    // With a board cell 120 wide, the two centres stand at -60 and 60.
    brick.node().rect().anchoredPosition = {s * GetBrickSize().x * 0.5f, 0};
    if (nextBrickAnimator) nextBrickAnimator->setActive(true);
  }
}

void GameController_Merged::OnNextBrickClick(NextBrickController&) {
  if (!isAnimating) clickSfx_->Play();
}

Vec2i GameController_Merged::BrickPositionToCoords(Vec2 position, Vec2 pivot) const {
  return tb::BrickPositionToCoords(*this, position, pivot);
}

std::vector<Vec2i> GameController_Merged::PieceCellsOnBoard() const {
  if (!nextBrickController) return {};
  return nextBrickController->Draggable().CellsOver(*this);
}

bool GameController_Merged::CellsFree(const std::vector<Vec2i>& cells) const {
  // The callback reports whether a cell is occupied, not whether it is free.
  return CanTakeCells(*this, cells, [this](Vec2i c) { return field[c] != nullptr; });
}

void GameController_Merged::OnNextBrickPointerUp(NextBrickController&) { PlacePiece(PieceCellsOnBoard()); }

bool GameController_Merged::PlacePiece(const std::vector<Vec2i>& cells) {
  NextBrickController& piece = *nextBrickController;
  const std::vector<MergedBrick*> bricks = piece.Bricks();
  // Every refusal happens before the first change, so a false result leaves board and piece as
  // they were. The size check also keeps bricks[i] in range in the loop below.
  if (bricks.empty() || cells.size() != bricks.size() || !CellsFree(cells)) return false;
  landingSfx_->Play();
  // The piece's bricks become board bricks of the same numbers on their cells, upright.
  std::vector<NumberedBrick*> placed;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Cell i takes the number of piece brick i, which is read here because the piece's bricks are
    // destroyed further down.
    NumberedBrick& brick = SpawnBrick(cells[i], bricks[i]->Number());
    brick.DoLandingAnimation();
    placed.push_back(&brick);
  }
  piece.ResetBricksRotation();
  for (MergedBrick* b : piece.TakeBricks()) b->node().destroy();
  if (nextBrickAnimator) nextBrickAnimator->setActive(false);
  BeginMove();
  MergeBricks(std::move(placed));
  return true;
}

// Puts off settling the move until the cascade has stopped, and checks for the end of the game
// first so that the move settles with the outcome known.
void GameController_Merged::SettleWhenTheChainEnds() {
  node().run<WaitUntil>([this] { return !cascade_->Running(); },
                        [this] {
                          // A chain that ran on after the deal may have filled the board.
                          CheckGameOver();
                          SettleMove();
                        });
}

// One brick needs just a free cell; a pair also needs a free neighbour, so free cells with no free
// neighbour cannot take it. The parameter bricksCount hides the board's size of the same name.
bool GameController_Merged::IsCanPlaceBricks(int x, int y, int bricksCount) const {
  if (field.at(x, y)) return false;
  if (bricksCount <= 1) return true;
  for (const Vec2i n : GetAdjacentCoords({x, y})) {
    if (!field[n]) return true;
  }
  return false;
}

// One fitting place is enough; a full board gives false even for a single brick.
bool GameController_Merged::IsCanPlaceBricks(int nextBricksCount) const {
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      if (IsCanPlaceBricks(x, y, nextBricksCount)) return true;
    }
  }
  return false;
}

void GameController_Merged::CheckGameOver() {
  if (gameState->IsGameOver()) return;
  // An empty piece counts 0, which is judged like one brick: any free cell keeps the game going.
  const int count = nextBrickController ? static_cast<int>(nextBrickController->Bricks().size()) : 1;
  if (!IsCanPlaceBricks(count)) EndGame();
}

void GameController_Merged::DestroyBrick(Vec2i coords) {
  NumberedBrick* brick = field[coords];
  // An explosion may list cells that are already empty, and those are skipped here.
  if (!brick) return;
  brick->node().destroy();
  // Clears the entry so that the field does not keep pointing to a destroyed brick.
  field[coords] = nullptr;
}

void GameController_Merged::AnimateDestroyBrick(NumberedBrick& brick, Vec2i coords,
                                                std::function<void()> onComplete) {
  // Only a merge of MaxNumber bricks gets past this check. For other numbers the continuation runs
  // before this method returns.
  if (brick.Number() <= MaxNumber) {
    if (onComplete) onComplete();
    return;
  }
  const std::vector<Vec2i> around = GetAdjacentAreaCoords(coords);
  // Taken before the brick is destroyed, because the effect is placed at this position afterwards.
  const Vec2 where = brick.node().worldPosition();
  DestroyBrick(coords);
  // The list is captured by value, as the call runs after this method has returned.
  // kNeighboursDelay has to be shorter than kExplosionLifetime, or the continuation would find the
  // neighbours still on the field.
  MoveHelper::DelayedCall(node(), kNeighboursDelay, [this, around] {
    for (const Vec2i c : around) DestroyBrick(c);
  });
  // The effect covers exactly the 3 × 3 block of cells around the brick.
  NodeRef<Node> effect;
  if (auto vfx = EffectTemplate::Load(context().resources(), "DestroyVFX", context().log())) {
    const Vec2 g = GetBrickSize();
    const Node* tile = fieldTransform->find("Cell 0,0");
    const Vec2 t = tile ? tile->size() : g;
    Node& parent = fieldTransform->parent() ? *fieldTransform->parent() : node();
    // The size is three tiles plus the two gaps between them: with tiles of 100 and a cell step of
    // 110, 3 * 100 + 2 * 10 = 320. Without a tile the gap counts as zero.
    Node& copy =
        vfx->Instantiate(parent, "DestroyVFX", {3 * t.x + 2 * (g.x - t.x), 3 * t.y + 2 * (g.y - t.y)});
    copy.setWorldPosition(where);
    effect = NodeRef<Node>(copy);
  }
  // Scheduled even if no effect was loaded, so the continuation still runs. The effect is held
  // through a NodeRef and checked, in case its node has gone by then.
  MoveHelper::DelayedCall(node(), kExplosionLifetime, [effect, onComplete = std::move(onComplete)] {
    if (Node* e = effect.get()) e->destroy();
    if (onComplete) onComplete();
  });
}

}  // namespace tb
