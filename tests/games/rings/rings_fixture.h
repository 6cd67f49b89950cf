// A rings board for tests: the real controller built on the common board on a fresh context
// (in-memory store, recording audio, the real assets and themes), a home for the piece beside
// the board, a way to leave a saved game in the store before the board starts (so its start
// resumes it, exactly as a later launch would), drops through the pointer path, and time that
// moves only by exact frames of 1/60 s.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/context.h"
#include "engine/recording_audio_backend.h"
#include "engine/world.h"
#include "games/rings/game_controller_rings.h"
#include "games/rings/next_ring_controller.h"

namespace tb::test {

constexpr RingSlots kEmpty{-1, -1, -1};

// A 3 × 3 board of empty cells in save order (cell x · 3 + y), to fill in with At.
struct RingBoard {
  std::vector<RingSlots> cells = std::vector<RingSlots>(9, kEmpty);
  RingSlots& At(int x, int y) { return cells[static_cast<std::size_t>(x) * 3 + y]; }
};

class RingsFixture {
 public:
  static constexpr const char* kId = "rings";

  explicit RingsFixture(std::uint64_t seed = 1);

  // Leaves a saved game under the game's id.
  void StoreGame(const RingBoard& board, RingSlots piece, int colors = 8, int score = 0, bool over = false);
  void StoreText(const std::string& json);

  // Builds the board from the shipped preset (members of `overrides` replace its own) and runs
  // its first frame, in which it starts.
  GameController_Rings& Start(const nlohmann::ordered_json& overrides = nlohmann::ordered_json::object());
  // Destroys the board and builds a fresh one for the same game, as the next launch would.
  GameController_Rings& Restart();

  void Frames(int n);
  // Frames until nothing timed is pending; fails the test if that takes more than ten seconds.
  void Settle();
  // Drags the piece from its home over the cell and releases it there, as a finger would.
  void Drop(Vec2i cell);

  std::vector<RingSlots> Board() const { return game->BoardSlots(); }
  RingSlots Piece() const { return game->NextRing() ? game->NextRing()->Slots() : kEmpty; }
  RingsController& Cell(Vec2i c) const { return *game->Rings()[c]; }
  int Score() const;
  // The game's state as the store holds it now (null when nothing is stored).
  nlohmann::json Stored();
  int GameOvers() const { return gameOvers_; }
  bool Logged(const std::string& text) { return ctx.log().contains(text); }

  Context ctx;
  RecordingAudioBackend& audio;
  World world;
  Node& area;
  Node& controls;
  GameController_Rings* game = nullptr;

 private:
  nlohmann::ordered_json overrides_;
  int gameOvers_ = 0;
  Connection gameOver_;
};

}  // namespace tb::test
