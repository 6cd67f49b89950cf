// A block-puzzle board for tests: the real controller built on the common board with its three
// figure slots beside it, on a fresh context with an in-memory store and a recording audio
// backend; a way to leave a saved game in the store before the board starts (so its start
// resumes it); drops through the pointer path, as a finger makes them; and time that moves only by
// exact frames of 1/60 s. Boards are pictures of one character per cell, top row first: a colour
// digit, or '.' for an empty cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_registry.h"
#include "engine/context.h"
#include "engine/recording_audio_backend.h"
#include "engine/world.h"
#include "games/blocks/game_controller_1010.h"

namespace tb::test {

struct Hand {
  std::vector<std::int32_t> figures{-1, -1, -1};
  std::vector<float> rotations{0, 0, 0};
  std::vector<std::int32_t> indexes{0, 0, 0};
};

class BlocksFixture : public ScriptActions {
 public:
  static constexpr const char* kId = "blocks";

  explicit BlocksFixture(std::uint64_t seed = 1);

  // Leaves a saved game under the game's id.
  void StoreGame(const std::vector<std::string>& picture, const Hand& hand, int score = 0, int topScore = 0,
                 bool over = false);
  void StoreText(const std::string& json);

  // Builds the board of `bricksCount` cells and its slots, and runs its first frame, in which it
  // starts.
  GameController1010& Start(Vec2i bricksCount = {10, 10}, float coinProbability = 0);
  // Destroys the board and its slots and builds them again, as the next launch would.
  GameController1010& Restart();

  // Drags slot's figure so that the lower-left cell of its bounding box comes over `cell`.
  void Drop(int slot, Vec2i cell);
  void Settle();

  std::vector<std::string> Picture() const;
  // The game's state as the store holds it now (null when nothing is stored).
  nlohmann::json Stored();
  int Score() const { return game->gameState->Score(); }
  int PlaysOf(const std::string& clip) const;

  // ScriptActions: each pointer step and key takes effect in the frame it runs.
  void Down(Vec2 p) override;
  void Drag(Vec2 p) override;
  void Up(Vec2 p) override;
  void Tap(Vec2 p) override;
  void PressKey(Key key) override;
  void Frames(long count) override;

  Context ctx;
  RecordingAudioBackend& audio;
  World world;
  Node* area = nullptr;
  Node* controls = nullptr;
  GameController1010* game = nullptr;
  Vec2i size{10, 10};
  float coins = 0;
};

// A picture of `rows` rows of `columns` cells, every one empty.
std::vector<std::string> EmptyPicture(int columns = 10, int rows = 10);

}  // namespace tb::test
