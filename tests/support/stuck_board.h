// A saved Dad 11 game whose board has no two equal neighbours: it ends the moment it resumes, for
// the tests that need a game-over card with a given score and best.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace tb::test {

inline nlohmann::ordered_json StuckBoardJson(int side, int score, int topScore) {
  nlohmann::ordered_json j;
  j["score"] = score;
  j["topScore"] = topScore;
  std::vector<int> field;
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) field.push_back((x + y) % 2 + 1);
  }
  j["field"] = field;
  return j;
}

}  // namespace tb::test
