#include "games/pathmove/game_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/board_cursor.h"
#include "core/board_view.h"
#include "core/numbered_brick.h"
#include "core/preset_limits.h"
#include "core/wave_algorithm.h"
#include "engine/context.h"
#include "engine/join.h"
#include "engine/json_record.h"
#include "engine/layout_group.h"
#include "sound/play_sfx.h"
#include "themes/theme_controller.h"

namespace tb {
namespace {

// What a path-move board reads of its preset beyond the common settings.
struct PathMoveSettings {
  std::int32_t bricksToMerge = 4;
  std::int32_t nextBricksCount = 3;
  template <class V>
  void visit(V& v) {
    v("bricksToMerge", bricksToMerge);
    v("nextBricksCount", nextBricksCount);
  }
};

// The numbers a new game or a refill can bring: the starting bricks 2 … 32, the preview 1 … 8.
constexpr int kLargestNewNumber = 32;
// A preview of more bricks than this would not fit beside the board.
constexpr int kMostPreviewBricks = 8;

}  // namespace

GameController::GameController(const BoardSetup& setup, BoardSettings settings)
    : BoardGameOf(setup, std::move(settings)) {
  PathMoveSettings own;
  readMembers(own, Settings().raw);
  // A group must hold the target and at least one other brick; the preview must fit.
  bricksToMerge = std::max(2, own.bricksToMerge);
  nextBricksCount = std::clamp(own.nextBricksCount, 0, kMostPreviewBricks);
}

std::string GameController::PresetProblem(const BoardSettings& settings) {
  return FewCellsProblem(settings, 6, "its five starting bricks and a free cell to move one to");
}

int GameController::GetColorIndex(int number) {
  if (number <= 0) return 0;
  return static_cast<int>(std::lround(std::log2(static_cast<double>(number))));
}

void GameController::awake() {
  MergePolicy policy;
  policy.threshold = bricksToMerge;
  const int factor = bricksToMerge;
  // A brick too large to be raised once more keeps its number rather than overflow.
  policy.newNumber = [factor](int number, int) {
    return number > std::numeric_limits<int>::max() / factor ? number : number * factor;
  };
  policy.colorIndex = &GameController::GetColorIndex;
  policy.targetDrawnAbove = true;
  policy.compaction = MergePolicy::Compaction::None;
  MergeCascade::Hooks hooks;
  hooks.addScore = [this](int points) { gameState->AddScore(points); };
  hooks.playMergingSfx = [this] { mergingSfx_->Play(); };
  cascade_ = std::make_unique<MergeCascade>(*this, field, isAnimating, std::move(policy), std::move(hooks));
  clickSfx_ = &AddSound("click", "click", 0.96f, 1.04f);
  landingSfx_ = &AddSound("landing", "land", 0.92f, 1.08f);
  mergingSfx_ = &AddSound("merging", "merge", 0.94f, 1.08f);

  // Every cell's backdrop is also its tap target; numbered bricks are created later, so they
  // are drawn over it and catch the taps on occupied cells.
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) {
      Node* cell = fieldTransform ? fieldTransform->find("Cell " + CellName({x, y})) : nullptr;
      if (!cell) continue;
      auto& empty = cell->addBehaviour<Brick>();
      empty.sprite = cell->image();
      // The cell is the board's own descendant, so the board outlives the subscription.
      empty.PointerClick.connect([this, c = Vec2i{x, y}](Brick&) { OnEmptyBrickClick(c); }).release();
    }
  }
  node().addBehaviour<BoardCursor>(*this);
}

void GameController::start() {
  if (!nextBricksParent) {
    Node& preview = node().createChild("NextBricks");
    const float height = brickTemplate.size.y * 0.7f;
    preview.rect().anchorMin = preview.rect().anchorMax = {0.5f, 1};
    preview.rect().sizeDelta = {node().size().x, height};
    preview.rect().anchoredPosition = {0, height / 2};
    preview.addBehaviour<LayoutGroup>(LayoutGroup::Axis::Horizontal, height * 0.2f);
    nextBricksParent = &preview;
  }
  // The preview is drawn before the saved game is fetched, so a new game and a resumed one draw
  // the same numbers from the seed; a resumed game then shows its stored preview instead.
  SpawnNextBricks();
  BoardGameOf::start();
}

NumberedBrick& GameController::Spawn(Vec2i coords, int number) { return SpawnBrick(coords, number); }

int GameController::GetRandomNumber() { return 1 << context().random().range(0, 4); }

void GameController::SpawnNextBricks() {
  nextBricks_.clear();
  if (!nextBricksParent) return;
  // Preview bricks look like the board's, a little smaller so they fit beside it.
  BrickTemplate preview = brickTemplate;
  const float parentHeight = nextBricksParent->size().y;
  const float scale = parentHeight > 0 ? std::min(1.0f, parentHeight * 0.9f / brickTemplate.size.y) : 0.7f;
  preview.size = brickTemplate.size * scale;
  for (int i = 0; i < nextBricksCount; ++i) {
    NumberedBrick& brick = preview.Instantiate(*nextBricksParent, "Next " + std::to_string(i));
    const int number = GetRandomNumber();
    brick.SetNumber(number);
    brick.SetColorIndex(GetColorIndex(number));
    // Preview bricks show what comes; they do not react to taps.
    for (std::size_t c = 0; c < brick.node().childCount(); ++c) {
      if (Graphic* g = brick.node().child(c).graphic()) g->raycastTarget = false;
    }
    nextBricks_.emplace_back(brick, brick.node());
  }
}

std::vector<int> GameController::PreviewNumbers() const {
  std::vector<int> out;
  for (const auto& b : nextBricks_) {
    if (b) out.push_back(b.get()->Number());
  }
  return out;
}

void GameController::SpawnStartingBricks() {
  std::vector<Vec2i> cells;
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) cells.push_back({x, y});
  }
  for (int k = 1; k <= 5 && !cells.empty(); ++k) {
    const int index = context().random().range(0, static_cast<int>(cells.size()));
    Spawn(cells[static_cast<std::size_t>(index)], 1 << k);
    cells.erase(cells.begin() + index);
  }
}

bool GameController::IsPossibleNumber(int number) const {
  const auto isNewNumber = [](int n) { return n <= kLargestNewNumber && (n & (n - 1)) == 0; };
  if (number <= 0) return false;
  // Undo merges until a new brick's number shows; a factor that is not a power of two makes
  // numbers such as 6 or 12 that only this division finds.
  while (!isNewNumber(number) && number % bricksToMerge == 0) number /= bricksToMerge;
  return isNewNumber(number);
}

bool GameController::LoadGame(GameState& state) {
  const std::vector<int> saved = state.GetField();
  const std::string& id = node().name();
  int bricks = 0;
  int largest = 0;
  for (const int number : saved) {
    if (number == 0) continue;
    if (!IsPossibleNumber(number)) {
      SavedStateFlaw("Saved game \"" + id + "\" holds a brick of " + std::to_string(number) +
                     ", which this game cannot make; a new game starts");
      return false;
    }
    ++bricks;
    largest = std::max(largest, number);
  }
  // A board without a brick would leave nothing to select: it is not a game to resume.
  if (bricks == 0 || !RestoreBoard(saved)) return false;
  if (const auto& theme = ThemeController::Instance(context()).CurrentTheme();
      theme && GetColorIndex(largest) >= static_cast<int>(theme->spriteColors.size())) {
    context().log().info("Saved game \"" + id + "\" holds a " + std::to_string(largest) +
                         ", beyond the theme's colours; such bricks show its last colour");
  }
  RestorePreview(gameState->GetNextBricks());
  // A full board takes no move: stored as running, it ends at once.
  if (EmptyCells().empty()) EndGame();
  return true;
}

void GameController::RestorePreview(const std::vector<int>& saved) {
  if (saved.empty()) return;  // stored before the preview was kept
  const bool drawable =
      std::all_of(saved.begin(), saved.end(), [](int n) { return n == 1 || n == 2 || n == 4 || n == 8; });
  if (saved.size() != nextBricks_.size() || !drawable) {
    SavedStateFlaw("its preview is not one this game draws; a new one is drawn");
    return;
  }
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (NumberedBrick* brick = nextBricks_[i].get()) {
      brick->SetNumber(saved[i]);
      brick->SetColorIndex(GetColorIndex(saved[i]));
    }
  }
}

void GameController::WriteState(GameState& state) {
  state.SetField(SavedBoard());
  gameState->SetNextBricks(PreviewNumbers());
}

std::vector<Vec2i> GameController::EmptyCells() const {
  std::vector<Vec2i> out;
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      if (!field.at(x, y)) out.push_back({x, y});
    }
  }
  return out;
}

std::optional<Vec2i> GameController::SelectedCoords() const {
  if (!currentBrick_) return std::nullopt;
  return currentBrickCoords_;
}

void GameController::ClearSelection() { currentBrick_ = {}; }

bool GameController::IsWalking(const NumberedBrick& brick) const {
  return std::any_of(walking_.begin(), walking_.end(), [&](const auto& w) { return w.get() == &brick; });
}

void GameController::OnNumberedBrickClick(Brick& brick) {
  if (Busy() || currentBrick_.get() == &brick) return;
  auto* numbered = dynamic_cast<NumberedBrick*>(&brick);
  // A brick on its way cannot be sent again before it arrives: its route would start from a
  // cell it has not reached yet.
  if (!numbered || IsWalking(*numbered)) return;
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      if (field.at(x, y) != numbered) continue;
      if (NumberedBrick* previous = currentBrick_.get()) previous->DoStopBlinking();
      numbered->DoBlinkingAnimation();
      currentBrick_ = NodeRef<NumberedBrick>(*numbered, numbered->node());
      currentBrickCoords_ = {x, y};
      clickSfx_->Play();
      return;
    }
  }
}

void GameController::OnEmptyBrickClick(Vec2i coords) {
  NumberedBrick* brick = currentBrick_.get();
  if (Busy() || !brick || field[coords]) return;
  brick->DoStopBlinking();
  // A merge that another move started may have taken the selected brick off the board while it
  // still walks to its target: it can no longer be sent anywhere.
  if (field[currentBrickCoords_] != brick) {
    ClearSelection();
    return;
  }
  const auto adjacent = [this](Vec2i c) { return GetAdjacentCoords(c); };
  const std::vector<Vec2i> route =
      WaveAlgorithm::GetPath(field, currentBrickCoords_, coords, adjacent,
                             [](NumberedBrick* const& cell) { return cell == nullptr; });
  if (route.size() < 2) {
    ClearSelection();
    NoPath.emit();
    return;
  }
  // The board knows the brick at its destination at once, so every search made while it walks
  // (another move, a drop) already sees it there.
  field[currentBrickCoords_] = nullptr;
  field[coords] = brick;
  const int number = brick->Number();
  auto path = std::make_shared<std::vector<Vec2>>();
  for (const Vec2i c : route)
    path->push_back(GetBrickPosition({static_cast<float>(c.x), static_cast<float>(c.y)}));
  ClearSelection();
  BeginMove();
  walking_.emplace_back(*brick, brick->node());
  brick->DoLocalPath(std::move(path), [this, brick, coords, number] { OnWalkEnded(*brick, coords, number); });
}

void GameController::update(float) { SettleTakenWalks(); }

void GameController::SettleTakenWalks() {
  // A brick that another merge took on its way never ends its walk: its move ends there, and
  // what it changed is stored with the move that took it.
  const auto taken = std::erase_if(walking_, [](const auto& w) { return !w; });
  for (std::size_t i = 0; i < taken; ++i) SettleMove();
}

void GameController::OnWalkEnded(NumberedBrick& brick, Vec2i coords, int number) {
  SettleTakenWalks();
  std::erase_if(walking_, [&](const auto& w) { return w.get() == &brick; });
  // A brick that another merge took on its way has done its move; an ended game moves no more.
  if (field[coords] != &brick || gameState->IsGameOver()) {
    SettleMove();
    return;
  }
  const auto adjacent = [this](Vec2i c) { return GetAdjacentCoords(c); };
  const auto area = WaveAlgorithm::GetArea(field, coords, adjacent, [number](NumberedBrick* const& cell) {
    return cell != nullptr && cell->Number() == number;
  });
  if (static_cast<int>(area.size()) >= bricksToMerge) {
    cascade_->Merge(coords, true, [this] { SettleMove(); });
  } else {
    SpawnNewBricks([this] {
      CheckGameOver();
      SettleMove();
    });
  }
}

void GameController::SpawnNewBricks(std::function<void()> onComplete) {
  isAnimating = true;
  std::vector<int> numbers = PreviewNumbers();
  for (auto& b : nextBricks_) {
    if (NumberedBrick* brick = b.get()) {
      // Out of the preview's layout at once; gone at the end of the frame.
      brick->node().setActive(false);
      brick->node().destroy();
    }
  }
  SpawnNextBricks();
  SpawnNewBricks(std::move(numbers), [this, onComplete = std::move(onComplete)] {
    // Drops run while other moves may still be under way; an ended game stays busy.
    isAnimating = gameState->IsGameOver();
    if (onComplete) onComplete();
  });
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): each drop hands the rest to the next.
void GameController::SpawnNewBricks(std::vector<int> numbers, std::function<void()> onComplete) {
  const std::vector<Vec2i> empty = EmptyCells();
  if (numbers.empty() || empty.empty() || gameState->IsGameOver()) {
    if (onComplete) onComplete();
    return;
  }
  // The last empty cell is never chosen while there are others.
  const int count = static_cast<int>(empty.size());
  const Vec2i cell = empty[static_cast<std::size_t>(context().random().range(0, count - 1))];
  const int number = numbers.front();
  numbers.erase(numbers.begin());
  NumberedBrick& brick = Spawn(cell, number);
  // Joined on the brick, so a drop that another merge takes while it lands does not stop the
  // refill: the next drop then follows on the board's next frame.
  auto landed =
      Join::Start(node(), [this, cell, numbers = std::move(numbers), onComplete = std::move(onComplete)] {
        cascade_->Merge(cell, true, [this, numbers, onComplete] { SpawnNewBricks(numbers, onComplete); });
      });
  brick.DoLandingAnimation(landed->Add(brick.node()));
  landed->Seal();
  landingSfx_->Play();
}

void GameController::CheckGameOver() {
  if (EmptyCells().empty()) EndGame();
}

}  // namespace tb
