// The saved state every game keeps: its board, score, best score, whether the last game ended,
// and the theme chosen for it. Dad 11 uses it as it is; the other games extend it with what they
// need to resume, each in its own folder (games/<game>/game_state_*.h), but for GameStateMerged
// beside this file, which two games share. Stored as JSON under the game's id; the array
// accessors copy on the way in and out, so a game's working arrays and the record never alias.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "engine/signal.h"

namespace tb {

class GameState {
 public:
  GameState() = default;
  virtual ~GameState() = default;
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // Raised after every write of the score (the counters listen).
  Signal<> StateUpdate;

  std::int32_t Score() const { return score; }
  // A score above the best also becomes the best; nothing else changes topScore.
  void SetScore(std::int32_t value);
  // Adds points, stopping at the largest score rather than overflowing: a stored score may
  // already sit at the edge.
  void AddScore(std::int32_t points);
  std::int32_t TopScore() const { return topScore; }

  bool IsGameOver() const { return isGameOver; }
  void SetIsGameOver(bool value) { isGameOver = value; }

  // Empty when no theme was chosen for this game.
  const std::string& ThemeId() const { return themeId; }
  void SetThemeId(const std::string& value) { themeId = value; }

  // The board flattened column by column: cell (x, y) at x * rows + y, 0 for an empty cell.
  std::vector<std::int32_t> GetField() const { return field; }
  void SetField(const std::vector<std::int32_t>& value) { field = value; }

  // The record's class, for diagnostics; type tests use dynamic_cast.
  virtual const char* TypeName() const { return "GameState"; }

  template <class V>
  void visit(V& v) {
    v("score", score);
    v("topScore", topScore);
    v("field", field);
    v("isGameOver", isGameOver);
    v("themeId", themeId);
  }
  // Each subclass overrides all three with its own visit, so a GameState& saves, loads and is
  // checked whole. wrongMembers names the members of `in` that reading would not take as stored
  // (see WrongMembers); it only visits the record's members, changing none.
  virtual void writeJson(OrderedJson& out) const { writeMembers(*this, out); }
  virtual void readJson(const OrderedJson& in) { readMembers(*this, in); }
  virtual std::vector<std::string> wrongMembers(const OrderedJson& in) { return WrongMembers(*this, in); }

 private:
  std::int32_t score = 0;
  std::int32_t topScore = 0;
  std::vector<std::int32_t> field;
  bool isGameOver = false;
  std::string themeId;
};

}  // namespace tb
