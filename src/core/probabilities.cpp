// The weighted choice from a given draw, and the total weight it is drawn against.
#include "core/probabilities.h"

namespace tb {

float Probabilities::TotalWeight(const std::vector<float>& probabilities) {
  // Summed in the same order and precision as ChooseIndex's running sum, so the draw range and
  // the boundaries it is compared against agree to the last bit.
  float total = 0.0f;
  for (const float weight : probabilities) total += weight;
  return total;
}

std::size_t Probabilities::ChooseIndex(const std::vector<float>& probabilities, float r) {
  assert(!probabilities.empty());
  float sum = 0.0f;
  // The last entry needs no test: whatever is left over belongs to it.
  for (std::size_t i = 0; i + 1 < probabilities.size(); ++i) {
    sum += probabilities[i];
    if (r <= sum) return i;
  }
  return probabilities.size() - 1;
}

}  // namespace tb
