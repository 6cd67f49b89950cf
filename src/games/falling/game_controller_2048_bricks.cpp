#include "games/falling/game_controller_2048_bricks.h"

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "core/board_view.h"
#include "core/numbered_brick.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/sequence.h"
#include "games/falling/brick_glide.h"
#include "games/falling/input_controller.h"
#include "sound/play_sfx.h"
#include "themes/set_theme_color.h"

namespace tb {
namespace {

// How long the picture of a brick takes to reach the cell the rules put it on: a column move or
// a step of the steady fall. A step of the fast drop takes as long as the drop leaves it, so the
// brick slides without stopping.
constexpr float kGlideSeconds = 0.1f;
constexpr float kEvenColumnAlpha = 0.2f;
constexpr float kOddColumnAlpha = 0.55f;

}  // namespace

GameController_2048Bricks::GameController_2048Bricks(const BoardSetup& setup, BoardSettings settings)
    : BoardGameOf(setup, std::move(settings)) {
  FallingSettings own;
  readMembers(own, Settings().raw);
  speed = own.speed;
  fallSpeed = own.fallSpeed;
  spawnColumns = own.spawnColumns;
}

std::string GameController_2048Bricks::PresetProblem(const BoardSettings& settings) {
  const int widest = std::countr_zero(static_cast<unsigned>(kMaxNumber));
  if (settings.bricksCount.x <= widest) return {};
  return "a board of " + std::to_string(settings.bricksCount.x) + " columns is wider than " +
         std::to_string(widest) + ": its bottom row would need bricks above " + std::to_string(kMaxNumber);
}

int GameController_2048Bricks::GetColorIndex(int number) {
  if (number < 1) return 0;
  return static_cast<int>(std::lround(std::log2(static_cast<double>(number)))) - 1;
}

bool GameController_2048Bricks::IsBrickNumber(int number) {
  return number >= 2 && number <= kMaxNumber && (number & (number - 1)) == 0;
}

MergePolicy GameController_2048Bricks::Policy() {
  MergePolicy policy;
  policy.threshold = 2;
  // The power of two nearest to the group's size; a size midway between two (3, 6, 12, ...)
  // takes the lower one, so a group of 3 doubles like a group of 2.
  policy.newNumber = [](int number, int areaSize) {
    long long power = 1;
    while (power * 2 <= areaSize) power *= 2;
    const long long factor = areaSize - power <= 2 * power - areaSize ? power : 2 * power;
    const long long raised = static_cast<long long>(number) * factor;
    return static_cast<int>(raised > kMaxNumber ? kMaxNumber : raised);
  };
  policy.colorIndex = &GameController_2048Bricks::GetColorIndex;
  policy.targetDrawnAbove = false;
  policy.compaction = MergePolicy::Compaction::Gravity;
  policy.landingSfxOnCompaction = true;
  policy.alwaysChain = true;
  // Bricks falling between chained passes can close two groups at once; each is raised and
  // scored by its own size, so no group's bricks vanish for nothing.
  policy.raiseEveryGroup = true;
  return policy;
}

void GameController_2048Bricks::awake() {
  const auto keepPositive = [this](float& rate, float fallback, const char* name) {
    if (std::isfinite(rate) && rate > 0) return;
    context().log().warning(std::string("Falling bricks: ") + name + " must be above 0; using " +
                            std::to_string(fallback));
    rate = fallback;
  };
  const FallingSettings defaults;
  keepPositive(speed, defaults.speed, "speed");
  keepPositive(fallSpeed, defaults.fallSpeed, "fallSpeed");

  MergeCascade::Hooks hooks;
  hooks.addScore = [this](int points) { gameState->AddScore(points); };
  hooks.playMergingSfx = [this] { mergingSfx_->Play(); };
  hooks.playLandingSfx = [this] { landingSfx_->Play(); };
  cascade_ = std::make_unique<MergeCascade>(
      *this, field, [this](bool busy) { SetIsAnimating(busy); }, Policy(), std::move(hooks));
  landingSfx_ = &AddSound("landing", "land", 0.94f, 1.06f);
  mergingSfx_ = &AddSound("merging", "merge", 0.94f, 1.08f);
}

void GameController_2048Bricks::start() {
  if (spawnColumns) SpawnColumns();
  auto& commands = InputController::Of(context());
  // Kept for the board's lifetime: a destroyed board never hears a command. The commands come
  // from keys and from touches beside the board alike, so a covered board refuses them here.
  track(commands.Left.connect([this] { if (!InputHeld()) OnLeft(); }));
  track(commands.Right.connect([this] { if (!InputHeld()) OnRight(); }));
  track(commands.Down.connect([this] { if (!InputHeld()) OnDown(); }));
  track(commands.Move.connect([this](int value) { if (!InputHeld()) OnTapMove(value); }));
  SpawnNextBrick();
  BoardGame::start();
}

void GameController_2048Bricks::SetIsAnimating(bool value) {
  isAnimating = value;
  if (value) isMoved_ = false;
}

bool GameController_2048Bricks::wantsFrames() const {
  return started() && !isAnimating && gameState && !gameState->IsGameOver();
}

int GameController_2048Bricks::GetRandomNumber() { return 1 << context().random().range(1, 5); }

int GameController_2048Bricks::NextBrickNumber() const { return nextBrick_ ? nextBrick_->Number() : 0; }

void GameController_2048Bricks::SpawnColumns() {
  if (!columnsParent || !fieldTransform) return;
  const Vec2 board = fieldTransform->size();
  for (int i = 0; i < bricksCount.x; ++i) {
    Node& strip = columnsParent->createChild("Column " + std::to_string(i));
    strip.rect().anchorMin = strip.rect().anchorMax = {0, 0};
    strip.rect().anchoredPosition = {GetBrickPosition({static_cast<float>(i), 0}).x, board.y / 2};
    strip.rect().sizeDelta = {board.x / static_cast<float>(bricksCount.x), board.y};
    auto& image = strip.setGraphic<Image>();
    image.color.a = i % 2 == 0 ? kEvenColumnAlpha : kOddColumnAlpha;
    // The theme gives the colour, that of the empty cells, so a strip fills the gaps between
    // its column's cells into a lane; the strip keeps its own opacity.
    strip.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Empty, 0, /*setAlpha=*/false);
  }
}

void GameController_2048Bricks::SpawnNextBrick() {
  if (!nextBrickPoint) {
    // No controls beside the board (a board built on its own): the preview sits at the top
    // right of the board's area.
    Node& point = node().createChild("NextBrickPoint");
    point.rect().anchorAt({1, 1}, brickTemplate.size);
    point.rect().anchoredPosition = {-brickTemplate.size.x, -brickTemplate.size.y};
    nextBrickPoint = &point;
  }
  nextBrick_ = &brickTemplate.Instantiate(*nextBrickPoint, "NextBrick");
  nextBrick_->node().rect().anchorMin = nextBrick_->node().rect().anchorMax = {0.5f, 0.5f};
  nextBrick_->node().rect().anchoredPosition = {0, 0};
  if (nextBrick_->sprite) nextBrick_->sprite->raycastTarget = false;
}

void GameController_2048Bricks::SetNextBrickNumber(int number) {
  nextBrick_->SetNumber(number);
  nextBrick_->SetColorIndex(GetColorIndex(number));
}

NumberedBrick& GameController_2048Bricks::Spawn(Vec2i coords, int number) {
  NumberedBrick& brick = SpawnBrick(coords, number);
  // Bricks are never tapped here: touches go through them to the column strips.
  if (brick.sprite) brick.sprite->raycastTarget = false;
  return brick;
}

void GameController_2048Bricks::NewGame() {
  SpawnStartingBricks();
  SetNextBrickNumber(GetRandomNumber());
}

void GameController_2048Bricks::SpawnStartingBricks() {
  currentBrick_ = SpawnCell();
  Spawn(currentBrick_, GetRandomNumber());
  std::vector<int> numbers;
  for (int k = 1; k <= bricksCount.x; ++k) numbers.push_back(1 << k);
  for (int x = 0; x < bricksCount.x; ++x) {
    const int pick = context().random().range(0, static_cast<int>(numbers.size()));
    const int number = numbers[static_cast<std::size_t>(pick)];
    numbers.erase(numbers.begin() + pick);
    // On a board of one row the spawn cell is in the bottom row too; the falling brick keeps it.
    if (!field.at(x, 0)) Spawn({x, 0}, number);
  }
}

bool GameController_2048Bricks::LoadGame(GameState&) {
  const std::vector<int> saved = gameState->GetField();
  const std::size_t cells = static_cast<std::size_t>(bricksCount.x) * bricksCount.y;
  if (saved.size() != cells) {
    if (!saved.empty()) {
      SavedStateFlaw("Falling bricks: the stored board has " + std::to_string(saved.size()) + " cells, not " +
                     std::to_string(cells) + "; a new game starts");
    }
    return false;
  }
  for (const int number : saved) {
    if (number != 0 && !IsBrickNumber(number)) {
      SavedStateFlaw("Falling bricks: the stored board holds " + std::to_string(number) +
                     ", which no brick can carry; a new game starts");
      return false;
    }
  }
  const Vec2i current = gameState->CurrentBrick();
  const bool inside =
      current.x >= 0 && current.y >= 0 && current.x < bricksCount.x && current.y < bricksCount.y;
  if (!inside || saved[static_cast<std::size_t>(current.x) * bricksCount.y + current.y] == 0) {
    SavedStateFlaw("Falling bricks: the stored falling brick (" + CellName(current) +
                   ") is not a brick of the board; a new game starts");
    return false;
  }
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) {
      const int number = saved[static_cast<std::size_t>(x) * bricksCount.y + y];
      if (number > 0) Spawn({x, y}, number);
    }
  }
  currentBrick_ = current;
  int next = gameState->NextBrick();
  if (next < 2 || next > 16 || !IsBrickNumber(next)) {
    SavedStateFlaw("Falling bricks: the stored next brick " + std::to_string(next) +
                   " is not one of 2, 4, 8 and 16; a new one is drawn");
    next = GetRandomNumber();
  }
  SetNextBrickNumber(next);
  return true;
}

void GameController_2048Bricks::WriteState(GameState& state) {
  state.SetField(SavedBoard());
  gameState->SetCurrentBrick(currentBrick_);
  gameState->SetNextBrick(NextBrickNumber());
}

void GameController_2048Bricks::OnLeft() {
  // Arrow keys and swipes raise no column command, yet a keyboard or swipe player must be able
  // to drop: a step sideways counts as one.
  isMoved_ = true;
  if (isAnimating || isFalling_) return;
  Move(currentBrick_.x - 1);
}

void GameController_2048Bricks::OnRight() {
  isMoved_ = true;
  if (isAnimating || isFalling_) return;
  Move(currentBrick_.x + 1);
}

void GameController_2048Bricks::OnTapMove(int value) {
  isMoved_ = true;
  if (isAnimating || isFalling_) return;
  const int distance = std::abs(value - currentBrick_.x);
  const int step = value > currentBrick_.x ? 1 : -1;
  int empty = 0;
  for (int x = currentBrick_.x + step; distance > 0 && x >= 0 && x < bricksCount.x; x += step) {
    if (field.at(x, currentBrick_.y)) break;
    ++empty;
    if (x == value) break;
  }
  // A brick in the way stops the whole move, not just part of it.
  if (empty < distance) return;
  Move(value);
}

void GameController_2048Bricks::OnDown() {
  if (isAnimating || isFalling_ || !isMoved_) return;
  isFalling_ = true;
  timeSinceMoveDown_ = 0;
  // A dropped brick is a move: it is stored once it has landed and the next brick is in play.
  BeginMove();
  // The drop is timed work the board waits on (unlike the steady fall), until the next brick.
  node().run<WaitUntil>([this] { return !isFalling_; }, nullptr);
  MoveDown();
}

void GameController_2048Bricks::Move(int value) {
  if (value < 0 || value >= bricksCount.x) return;
  if (field.at(value, currentBrick_.y) || !field[currentBrick_]) return;
  PutFallingBrick({value, currentBrick_.y}, kGlideSeconds);
}

void GameController_2048Bricks::PutFallingBrick(Vec2i to, float glide) {
  NumberedBrick* brick = field[currentBrick_];
  field[currentBrick_] = nullptr;
  field[to] = brick;
  currentBrick_ = to;
  BrickGlide::Move(brick->node(), GetBrickPosition({static_cast<float>(to.x), static_cast<float>(to.y)}),
                   glide);
}

void GameController_2048Bricks::MoveDown() {
  NumberedBrick* brick = field[currentBrick_];
  if (!brick) return;
  if (currentBrick_.y > 0 && !field.at(currentBrick_.x, currentBrick_.y - 1)) {
    PutFallingBrick({currentBrick_.x, currentBrick_.y - 1}, isFalling_ ? 1.0f / fallSpeed : kGlideSeconds);
    return;
  }
  // A brick that lands on its own, without a drop, starts its move here.
  if (!MoveInProgress()) BeginMove();
  SetIsAnimating(true);
  landingSfx_->Play();
  brick->DoLandingAnimation([this] {
    isAnimating = false;
    cascade_->Merge(std::vector<Vec2i>{currentBrick_}, true, [this] { AfterCascade(); });
  });
}

void GameController_2048Bricks::update(float dt) {
  if (isAnimating) return;
  timeSinceMoveDown_ += dt;
  const float interval = 1.0f / (isFalling_ ? fallSpeed : speed);
  if (timeSinceMoveDown_ + static_cast<float>(kTimeEpsilon) < interval) return;
  timeSinceMoveDown_ -= interval;
  MoveDown();
}

void GameController_2048Bricks::AfterCascade() {
  isFalling_ = false;
  currentBrick_ = SpawnCell();
  if (field[currentBrick_]) {
    SetIsAnimating(true);
    EndGame();
    SettleMove();
    return;
  }
  Spawn(currentBrick_, NextBrickNumber());
  SetNextBrickNumber(GetRandomNumber());
  SettleMove();
}

}  // namespace tb
