// Resuming a saved rings game. The record is checked in full before any cell is touched, so a
// refused record leaves the empty board to the new game. A board that cannot be trusted (wrong
// length, a cell without exactly three slots, a colour outside the preset's colours) starts a new
// game, and so does a full board (only a finished game fills every slot); a colour count above the
// preset's is lowered to it, and a piece that is damaged or fits no cell is replaced by a fresh
// one, so the player keeps the board either way. Every such flaw goes to the board's shared
// resume path, which logs it and keeps the stored text aside.
#include <algorithm>
#include <string>

#include "games/rings/game_controller_rings.h"
#include "games/rings/next_ring_controller.h"

namespace tb {
namespace {

bool slotInRange(int value, int colors) { return value >= RingsController::emptyColor && value < colors; }

// A record that has never held a game: the first start, not a fault.
bool neverPlayed(const GameStateRings& state) {
  return state.GetRings().empty() && state.GetNextRings().empty() && state.Colors() == 0 &&
         state.Score() == 0 && state.TopScore() == 0 && state.GetField().empty();
}

}  // namespace

std::optional<std::vector<RingSlots>> GameController_Rings::ValidSavedBoard(const GameStateRings& state,
                                                                            int colors) {
  const auto saved = state.GetRings();
  const auto cells = static_cast<std::size_t>(bricksCount.x) * bricksCount.y;
  if (saved.size() != cells) {
    SavedStateFlaw("Rings: the saved board has " + std::to_string(saved.size()) + " cells, not " +
                   std::to_string(cells));
    return std::nullopt;
  }
  std::vector<RingSlots> board;
  for (const auto& cell : saved) {
    if (!cell || cell->State.size() != 3) {
      SavedStateFlaw("Rings: a saved cell does not have three ring slots");
      return std::nullopt;
    }
    if (!std::all_of(cell->State.begin(), cell->State.end(),
                     [colors](int v) { return slotInRange(v, colors); })) {
      SavedStateFlaw("Rings: a saved ring has a colour outside the game's " + std::to_string(colors));
      return std::nullopt;
    }
    board.push_back({cell->State[0], cell->State[1], cell->State[2]});
  }
  const bool full = std::none_of(board.begin(), board.end(), [](const RingSlots& slots) {
    return std::find(slots.begin(), slots.end(), RingsController::emptyColor) != slots.end();
  });
  if (full && !state.IsGameOver()) {
    // Only a finished game fills every slot: one not marked over is damaged. (An ended game is
    // resumed only to be shown again, by undo and redo.)
    SavedStateFlaw("Rings: the saved board is full but not marked over");
    return std::nullopt;
  }
  return board;
}

bool GameController_Rings::LoadGame(GameState&) {
  if (neverPlayed(*gameState)) return false;
  int colors = gameState->Colors();
  if (colors <= 0) {
    SavedStateFlaw("Rings: the saved game has no colours in play");
    return false;
  }
  if (colors > settings_.colorsCount) {
    SavedStateFlaw("Rings: the saved game has " + std::to_string(colors) + " colours in play, more than " +
                   std::to_string(settings_.colorsCount) + "; it goes on with " +
                   std::to_string(settings_.colorsCount));
    colors = settings_.colorsCount;
  }
  // Rings keep the colour they were dealt in while the count in play follows the score, so a ring
  // on the board or in the piece may carry any of the preset's colours, not only those in play.
  const auto board = ValidSavedBoard(*gameState, settings_.colorsCount);
  if (!board) return false;
  const auto next = gameState->GetNextRings();
  if (next.empty()) {
    SavedStateFlaw("Rings: the saved game has no piece");
    return false;
  }

  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) {
      rings.at(x, y)->Merge((*board)[static_cast<std::size_t>(x) * bricksCount.y + y]);
    }
  }
  currentColorsCount = colors;
  GetProbabilities();
  SpawnNextRing(true);

  const auto ringsInPiece =
      std::count_if(next.begin(), next.end(), [](int v) { return v != RingsController::emptyColor; });
  bool usable =
      next.size() == 3 && ringsInPiece >= 1 && ringsInPiece <= maxRingsToSpawn &&
      std::all_of(next.begin(), next.end(), [this](int v) { return slotInRange(v, settings_.colorsCount); });
  if (usable && !gameState->IsGameOver()) {
    // A piece that fits no cell would leave a board with free slots but no move (on an ended
    // board, shown again by undo or redo, it is the piece that ended it).
    const RingSlots piece{next[0], next[1], next[2]};
    usable = false;
    for (int x = 0; x < bricksCount.x && !usable; ++x) {
      for (int y = 0; y < bricksCount.y && !usable; ++y) usable = rings.at(x, y)->CanMerge(piece);
    }
  }
  if (usable) {
    for (std::size_t i = 0; i < next.size(); ++i) nextRing->SetState(static_cast<int>(i), next[i]);
  } else {
    SavedStateFlaw("Rings: the saved piece cannot be played; the game goes on with a new one");
    SetNextRing(*nextRing);
  }
  return true;
}

}  // namespace tb
