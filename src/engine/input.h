// Keyboard state for play without a pointer: which keys went down during the current frame.
#pragma once

#include <set>

namespace tb {

enum class Key { Left, Right, Up, Down, Space, Enter, Escape, Backspace, R, N, P, M, T };

class Input {
 public:
  bool keyDown(Key key) const { return down_.contains(key); }
  // The front end (or a script) reports a press before the frame that should see it.
  void pressKey(Key key) { down_.insert(key); }
  // Called once every frame has run its updates.
  void endFrame() { down_.clear(); }

 private:
  std::set<Key> down_;
};

}  // namespace tb
