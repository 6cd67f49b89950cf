// The time a game is played, taken from the clock's scaled time: that stands still behind every
// card and panel, for a locked game and while the player looks away, so only the time the board
// ran in front of the player counts. The figures keep whole seconds; what is left of a second is
// kept here for the next count, so short moves add up instead of each being cut to nothing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tb {

class PlayTime {
 public:
  // Counts from the clock time `now` on.
  void Start(double now) {
    countedTo_ = now;
    running_ = true;
  }
  // Counts what ran up to `now`, and nothing after it (the game ended, or the app closes).
  void Stop(double now) {
    Run(now);
    running_ = false;
  }
  bool Running() const { return running_; }

  // The whole seconds the board ran since the last Take, up to `now`.
  std::int32_t Take(double now) {
    Run(now);
    const double whole = std::floor(pending_);
    pending_ -= whole;
    constexpr double most = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(whole, most));
  }

 private:
  void Run(double now) {
    if (running_ && now > countedTo_) pending_ += now - countedTo_;
    countedTo_ = now;
  }

  double countedTo_ = 0;
  double pending_ = 0;
  bool running_ = false;
};

}  // namespace tb
