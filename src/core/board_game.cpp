#include "core/board_game.h"

#include <algorithm>
#include <string>

#include "core/board_view.h"
#include "core/brick.h"
#include "core/game_stats_store.h"
#include "core/hexagonal_board.h"
#include "core/numbered_brick.h"
#include "engine/context.h"
#include "engine/json_record.h"
#include "engine/random.h"
#include "engine/saturating.h"
#include "sound/play_sfx.h"

namespace tb {

BoardGame::BoardGame(const BoardSetup& setup, BoardSettings settings)
    : BaseGameController(setup), settings_(std::move(settings)) {}

void BoardGame::start() {
  field = Array2D<NumberedBrick*>(bricksCount.x, bricksCount.y, nullptr);
  auto& progress = UserProgress::Current(context());
  const std::string& id = node().name();
  state_ = FetchState(progress, id);
  progress.SetCurrentGameId(id);
  history_ = std::make_unique<MoveHistory>(context().prefs(), progress, id);
  const auto stored = ReadGameStats(context().prefs(), progress, id);
  stats_ = storedStats_ = stored.value_or(GameStats{});
  const double now = context().clock().time();
  if (state_->IsGameOver() && resumingStep_) {
    flaws_.clear();
    const bool loaded = LoadGame(*state_);
    flaws_.clear();  // the step was a settled moment of this game, not a damaged save
    if (loaded) {
      // The ended board as it was left, busy for good, with its card; the game's own check of
      // its end hides what an ended game does not show.
      context().random().reseed(history_->Current().seed);
      isAnimating = true;
      OnResumed();
      OnGameOver();
      return;
    }
  } else if (!state_->IsGameOver()) {
    flaws_.clear();
    // A game that mends its save while loading it (a new piece, a cleared cell) stores only
    // once the original text is kept aside, so the copy is always what was stored.
    loading_ = true;
    savedWhileLoading_ = false;
    const bool resumed = LoadGame(*state_);
    loading_ = false;
    const bool mended = !flaws_.empty() || savedWhileLoading_;
    if (!flaws_.empty()) {
      std::string why;
      for (const auto& f : flaws_) why += (why.empty() ? "" : "; ") + f;
      progress.KeepUnreadable(id, "the saved game \"" + id + "\" is " +
                                      (resumed ? "resumed with changes: " : "not resumed: ") + why);
      flaws_.clear();
    }
    if (resumed && mended) SaveGame();
    if (resumed) {
      playTime_.Start(now);
      // Figures that start here (the first launch that keeps them, or after a damaged record)
      // count the game under way, which was dealt before them.
      if (!stored && !state_->IsGameOver()) CountGameInProgress(stats_);
      {
        PrefStore::Batch together(context().prefs());
        // A save from before the history was kept starts it; otherwise the draws go on from the
        // step, whichever launch, undo or redo brought it back.
        if (history_->Empty()) {
          PushStep();
        } else {
          context().random().reseed(history_->Current().seed);
          CountBoard();
        }
        StoreStats();
      }
      OnResumed();
      return;
    }
  }
  // A new game is a step too: undo right after it brings back the game it replaced.
  PrefStore::Batch together(context().prefs());
  state_->SetScore(0);
  state_->SetIsGameOver(false);
  NewGame();
  SaveGame();
  TakeDroppedCoins();
  CountNewGame(stats_);
  playTime_.Start(now);
  PushStep();
  StoreStats();
}

int BoardGame::UndoCount() const { return history_ ? history_->UndoCount() : 0; }

int BoardGame::RedoCount() const { return history_ ? history_->RedoCount() : 0; }

void BoardGame::PushStep() {
  std::string record = toJsonText(*state_);
  const std::int32_t coins = TakeDroppedCoins();
  CountCoins(stats_, coins);
  CountBoard();
  // A tap that changed nothing is no move to take back.
  if (!history_->Empty() && coins == 0 && history_->Current().record == record) return;
  Random& random = context().random();
  const std::uint64_t seed = random.nextSeed();
  random.reseed(seed);
  history_->Push({std::move(record), seed, coins, stats_});
}

void BoardGame::CountPlayTime() const { CountSeconds(stats_, playTime_.Take(context().clock().time())); }

void BoardGame::CountBoard() {
  CountPlayTime();
  CountHowFar(stats_, HowFar());
}

const GameStats& BoardGame::Stats() const {
  if (Started()) CountPlayTime();
  return stats_;
}

void BoardGame::StopPlayTime() {
  if (!Started()) return;
  CountPlayTime();
  playTime_.Stop(context().clock().time());
}

void BoardGame::StoreStats() {
  if (!Started()) return;
  CountPlayTime();
  if (stats_ == storedStats_) return;
  StoreGameStats(context().prefs(), node().name(), stats_);
  storedStats_ = stats_;
}

void BoardGame::onDestroy() {
  // The time played since the last move is written as the board goes.
  StoreStats();
}

bool BoardGame::StepBack() { return TakeStep(&MoveHistory::Undo); }

bool BoardGame::StepForward() { return TakeStep(&MoveHistory::Redo); }

bool BoardGame::TakeStep(std::optional<MoveHistory::Move> (MoveHistory::*step)()) {
  if (!history_ || MoveInProgress()) return false;
  PrefStore::Batch together(context().prefs());
  const auto move = ((*history_).*step)();
  if (move) StoreStep(*move->step, move->coinChange);
  return move.has_value();
}

void BoardGame::StoreStep(const MoveStep& step, std::int32_t coinChange) {
  OrderedJson record = parseJsonText(step.record);
  if (!record.is_object()) record = OrderedJson::object();
  // The theme is the player's choice, not the move's; the best stays the best ever reached.
  record["themeId"] = state_->ThemeId();
  const auto top = record.find("topScore");
  if (top == record.end() || !top->is_number_integer() || top->get<std::int64_t>() < state_->TopScore())
    record["topScore"] = state_->TopScore();
  auto& progress = UserProgress::Current(context());
  progress.ReplaceStoredGameState(node().name(), record.dump());
  if (coinChange != 0) progress.SetCoins(std::max(0, SaturatingAdd(progress.Coins(), coinChange)));
  progress.Save();
  // The figures go back with the step, all but the time, which the player did spend; a step
  // from before the figures were kept leaves them as they stand.
  CountPlayTime();
  const std::int32_t seconds = stats_.secondsPlayed;
  if (step.stats) stats_ = *step.stats;
  stats_.secondsPlayed = seconds;
  StoreStats();
}

std::int32_t BoardGame::HowFar() const {
  std::int32_t highest = 0;
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) {
      if (const NumberedBrick* brick = field[{x, y}]) highest = std::max(highest, brick->Number());
    }
  }
  return highest;
}

bool BoardGame::LoadGame(GameState& state) { return RestoreBoard(state.GetField()); }

bool BoardGame::RestoreBoard(const std::vector<int>& saved) {
  // An empty board is a state that never held a game (a theme chosen first, say): nothing to keep.
  if (saved.empty()) return false;
  const std::size_t cells = static_cast<std::size_t>(bricksCount.x) * bricksCount.y;
  if (saved.size() != cells) {
    SavedStateFlaw("its board has " + std::to_string(saved.size()) + " cells, not " +
                   std::to_string(bricksCount.x) + " x " + std::to_string(bricksCount.y));
    return false;
  }
  const auto at = [&](int x, int y) { return saved[static_cast<std::size_t>(x) * bricksCount.y + y]; };
  int holes = 0;
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) {
      const int number = at(x, y);
      if (number == 0) ++holes;
      if (number < 0 || (number > 0 && !IsPossibleNumber(number))) {
        SavedStateFlaw("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds " +
                       std::to_string(number) + ", which this game cannot produce");
        return false;
      }
    }
  }
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) {
      if (at(x, y) > 0) SpawnBrick({x, y}, at(x, y));
    }
  }
  if (holes > 0 && KeepsBoardFull()) {
    // Filled in the order a new board is, after the stored bricks, so new numbers follow them.
    for (int x = 0; x < bricksCount.x; ++x) {
      for (int y = 0; y < bricksCount.y; ++y) {
        if (!field[{x, y}]) SpawnBrick({x, y}, NewBrickNumber());
      }
    }
    SavedStateFlaw("its board had " + std::to_string(holes) +
                   " empty cells; they are filled with new bricks");
  }
  return true;
}

BoardGame::~BoardGame() = default;

void BoardGame::SaveGame() {
  if (loading_) {
    savedWhileLoading_ = true;
    return;
  }
  WriteState(*state_);
  UserProgress::Current(context()).SaveGameState(node().name());
}

void BoardGame::BeginMove() {
  if (openMoves_++ == 0) moveSaves_ = std::make_unique<PrefStore::Batch>(context().prefs());
}

void BoardGame::SettleMove() {
  {
    PrefStore::Batch together(context().prefs());
    SaveGame();
    // Moves that overlap are one step, taken when the last of them settles.
    if (openMoves_ <= 1) PushStep();
    StoreStats();
    UserProgress::Current(context()).Save();
  }
  if (openMoves_ > 0 && --openMoves_ == 0) moveSaves_.reset();
}

NumberedBrick& BoardGame::SpawnBrick(Vec2i coords, int number) {
  NumberedBrick& brick = brickTemplate.Instantiate(*fieldTransform, "Brick " + CellName(coords));
  brick.node().rect().anchoredPosition =
      GetBrickPosition({static_cast<float>(coords.x), static_cast<float>(coords.y)});
  brick.SetNumber(number);
  brick.SetColorIndex(ColorIndexOf(number));
  field[coords] = &brick;
  // The brick is the board's own descendant, so the board outlives the subscription.
  brick.PointerClick.connect([this](Brick& b) { OnBrickClick(b); }).release();
  return brick;
}

void BoardGame::EndGame() {
  if (state_->IsGameOver()) return;
  isAnimating = true;
  state_->SetIsGameOver(true);
  // The time up to the end and how far the last move got; an ended game's time is no play.
  CountBoard();
  playTime_.Stop(context().clock().time());
  CountGameOver(stats_, state_->Score());
  if (loading_) {
    savedWhileLoading_ = true;
  } else {
    PrefStore::Batch together(context().prefs());
    UserProgress::Current(context()).SaveGameState(node().name());
    StoreStats();
    // The end belongs to the move's step: a move still open takes it into its own; a game found
    // ended after its move settled marks that move's step.
    if (history_ && !MoveInProgress() && !history_->Empty())
      history_->MarkCurrent(toJsonText(*state_), stats_);
  }
  OnGameOver();
}

PlaySfx& BoardGame::AddSound(const std::string& role, const std::string& fallbackClip, float minPitch,
                             float maxPitch) {
  std::string nodeName = role;
  if (!nodeName.empty())
    nodeName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(nodeName[0])));
  Node& sfxNode = node().createChild(nodeName + "Sfx");
  auto it = settings_.sounds.find(role);
  PlaySfx& sfx = sfxNode.addBehaviour<PlaySfx>(AudioSource{}, minPitch, maxPitch, /*playOnAwake=*/false);
  sfx.clipName = it != settings_.sounds.end() ? it->second : fallbackClip;
  return sfx;
}

BoardSetup MakeBoardSetup(const BoardView& view, const BoardSettings& settings, BoardShape shape) {
  BoardSetup setup;
  setup.bricksCount = settings.bricksCount;
  setup.fieldTransform = view.field;
  setup.coinProbability = settings.coinProbability;
  setup.fieldAnimator = view.fieldAnimator;
  setup.brickTemplate = settings.brick;
  const Vec2 field = view.field->size();
  if (shape == BoardShape::Hexagonal) {
    const Vec2 cell = HexagonalCellSize(field, settings.bricksCount);
    setup.brickTemplate.size = {cell.x * kHexagonWidthInColumns, cell.y};
    setup.brickTemplate.outline = HexagonOutline();
  } else {
    setup.brickTemplate.size = {field.x / static_cast<float>(settings.bricksCount.x),
                                field.y / static_cast<float>(settings.bricksCount.y)};
  }
  return setup;
}

}  // namespace tb
