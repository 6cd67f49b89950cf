// One cell of the rings game as saved: the states of its ring slots.
#pragma once

#include <cstdint>
#include <vector>

namespace tb {

struct RingState {
  std::vector<std::int32_t> State;

  template <class V>
  void visit(V& v) {
    v("State", State);
  }
};

}  // namespace tb
