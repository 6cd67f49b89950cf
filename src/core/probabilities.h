// Weighted random choice: the rings game picks the colours of new rings with it. The pure choice
// from a draw is kept apart from the draw itself so its boundaries can be checked exactly.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

#include "engine/random.h"

namespace tb {

class Probabilities {
 public:
  // The index that a draw r in [0, total weight] picks: the first entry whose running sum of
  // weights reaches r (a draw exactly on a boundary goes to the earlier entry), else the last one.
  // With all weights 0 the draw is 0 and picks the first entry. `probabilities` must not be empty.
  static std::size_t ChooseIndex(const std::vector<float>& probabilities, float r);

  // One value drawn by weight. `values` and `probabilities` are parallel arrays of the same,
  // non-zero length; anything else is a programming error, caught by an assertion.
  template <class T>
  static T GetRandomValue(Random& random, const std::vector<T>& values,
                          const std::vector<float>& probabilities) {
    assert(!values.empty() && values.size() == probabilities.size());
    const float r = random.value(0.0f, TotalWeight(probabilities));
    return values[ChooseIndex(probabilities, r)];
  }

  // `count` independent draws of GetRandomValue, first to last.
  template <class T>
  static std::vector<T> GetRandomValues(Random& random, const std::vector<T>& values,
                                        const std::vector<float>& probabilities, std::size_t count) {
    std::vector<T> result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i) result.push_back(GetRandomValue(random, values, probabilities));
    return result;
  }

 private:
  static float TotalWeight(const std::vector<float>& probabilities);
};

}  // namespace tb
