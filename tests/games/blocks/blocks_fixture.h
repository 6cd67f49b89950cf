// A block-puzzle board for tests: the shared game fixture on the real controller with its three
// figure slots beside the board, with the game's saved state (the figures in hand) and drops of a
// figure through the pointer path, as a finger makes them. Boards are pictures of one character
// per cell, top row first: a colour digit, or '.' for an empty cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/blocks/game_controller_1010.h"
#include "support/game_fixture.h"

namespace tb::test {

struct Hand {
  std::vector<std::int32_t> figures{-1, -1, -1};
  std::vector<float> rotations{0, 0, 0};
  std::vector<std::int32_t> indexes{0, 0, 0};
};

class BlocksFixture : public GameFixture<GameController1010> {
 public:
  static constexpr const char* kId = "blocks";

  explicit BlocksFixture(std::uint64_t seed = 1);

  // Leaves a saved game under the game's id.
  void StoreGame(const std::vector<std::string>& picture, const Hand& hand, int score = 0, int topScore = 0,
                 bool over = false);

  // Builds the board of `bricksCount` cells and its slots, and runs its first frame, in which it
  // starts.
  GameController1010& Start(Vec2i bricksCount = {10, 10}, float coinProbability = 0, int slots = 3);

  // Drags slot's figure so that the lower-left cell of its bounding box comes over `cell`.
  void Drop(int slot, Vec2i cell);

  // The board as a picture in StoreGame's format.
  std::vector<std::string> Picture() const;
};

// A picture of `rows` rows of `columns` cells, every one empty.
std::vector<std::string> EmptyPicture(int columns = 10, int rows = 10);

}  // namespace tb::test
