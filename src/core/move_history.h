// A game's undo history: the steps a player can go back and forth through, one per settled
// move and one for every new game dealt. A step is what resume needs to show that moment again:
// the game's stored record, the seed the random source was reseeded with right after it (so the
// same move made again draws the same refill, piece and coin chance) and the coins its move
// dropped (taken back when it is undone), and the game's figures as they were after its move
// (put back with the step, so an undone move is taken out of them again). A step stored before
// the figures were kept has none; the figures then stay as they stand.
//
// The history lives in the preference store beside the game's record: the steps under
// "<id>.history.<n mod 500>", one key per step so a move writes only its own, and which of them
// hold the history under "<id>.history" ({"first", "at", "last"}, step numbers). Only the last
// 500 steps are kept. Only the index and the step the game is at are read when the history
// opens (a board opens it at every start, undo and redo); another step is read when undo or redo
// reaches it, so a long history costs neither the start nor a step. A damaged history (an index
// or a step that cannot be read, found when it is read) is kept aside as every unreadable record
// is, logged, and started anew from the game as it stands; the game itself is never touched by it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/game_stats.h"

namespace tb {

class UserProgress;
class PrefStore;

struct MoveStep {
  std::string record;      // the game's record as JSON text, as resume reads it
  std::uint64_t seed = 0;  // the random source's seed from this step on
  std::int32_t coins = 0;  // coins the move that led here dropped
  std::optional<GameStats> stats;  // the figures after the move
};

class MoveHistory {
 public:
  static constexpr std::int64_t kMostSteps = 500;
  static constexpr std::string_view KeySuffix = ".history";

  // Reads the history of game `id`; an unreadable one is kept aside and logged, and the history
  // starts empty.
  MoveHistory(PrefStore& prefs, UserProgress& progress, std::string id);

  bool Empty() const { return !current_; }
  // Steps there are to go back to and forward to.
  int UndoCount() const { return current_ ? static_cast<int>(at_ - first_) : 0; }
  int RedoCount() const { return current_ ? static_cast<int>(last_ - at_) : 0; }
  // The step the game is at; the history must not be empty.
  const MoveStep& Current() const { return *current_; }

  // A new step after the current one: the steps ahead of it (what redo would bring back) go, the
  // oldest beyond the limit too. Written to the store at once (inside the caller's batch).
  void Push(MoveStep step);
  // Replaces the current step's record and figures (the move's game found ended after it
  // settled).
  void MarkCurrent(std::string record, const GameStats& stats);
  // Moves one step back or forward and stores where the history is; the step now current, with
  // the coins to give back (negative when undoing). Nothing when there is no such step, or when
  // it cannot be read: the history is then dropped, as a damaged one is when it opens.
  struct Move {
    const MoveStep* step;
    std::int32_t coinChange;
  };
  std::optional<Move> Undo();
  std::optional<Move> Redo();

 private:
  std::string IndexKey() const { return id_ + std::string(KeySuffix); }
  std::string StepKey(std::int64_t n) const;
  void Load();
  // Step `n` as stored; nothing, with the history dropped, when it cannot be read.
  std::optional<MoveStep> ReadStep(std::int64_t n);
  void StoreIndex();
  void StoreCurrent();
  void Dropped(const std::string& key, const std::string& why);

  PrefStore& prefs_;
  UserProgress& progress_;
  std::string id_;
  // Step numbers first_ … last_ are stored; current_ is step at_, empty with no history.
  std::optional<MoveStep> current_;
  std::int64_t first_ = 0;
  std::int64_t at_ = 0;
  std::int64_t last_ = 0;
};

}  // namespace tb
