// Keyboard state for play without a pointer: which keys went down during the current frame.
#pragma once

#include <map>

#include "engine/math.h"

namespace tb {

enum class Key {
  Left,
  Right,
  Up,
  Down,
  Space,
  Enter,
  Escape,
  Backspace,
  R,
  N,
  P,
  M,
  T,
  // The number row (and the keypad): picking one of a few slots.
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  // Undo and redo: U and Y alone, Z with Ctrl (Ctrl+Shift+Z redoes).
  U,
  Y,
  Z,
};

// Modifier keys held with a press, as a set of bits.
enum KeyModifier : unsigned { kNoModifier = 0, kCtrl = 1, kShift = 2 };

// A key pressed with modifiers held, as a script names it ("ctrl+z").
struct KeyChord {
  KeyChord(Key k, unsigned m = kNoModifier) : key(k), modifiers(m) {}  // NOLINT: a plain key is a chord
  Key key;
  unsigned modifiers;
};

class Input {
 public:
  // Whether the key went down this frame, whatever modifiers were held with it.
  bool keyDown(Key key) const { return down_.contains(key); }
  // Whether it went down with exactly these modifiers held.
  bool keyDown(Key key, unsigned modifiers) const {
    auto it = down_.find(key);
    return it != down_.end() && it->second == modifiers;
  }
  // The cell step the arrow keys of this frame ask for: x to the right, y up; zero for none.
  Vec2i arrowStep() const {
    return {(keyDown(Key::Right) ? 1 : 0) - (keyDown(Key::Left) ? 1 : 0),
            (keyDown(Key::Up) ? 1 : 0) - (keyDown(Key::Down) ? 1 : 0)};
  }
  // Space or Enter: act on what the keyboard points at.
  bool confirmDown() const { return keyDown(Key::Space) || keyDown(Key::Enter); }
  // The front end (or a script) reports a press before the frame that should see it.
  void pressKey(Key key, unsigned modifiers = kNoModifier) { down_[key] = modifiers; }
  // Called once every frame has run its updates.
  void endFrame() { down_.clear(); }

  // While a panel over the game has the keyboard (KeyCapture), the boards hear no keys; panels
  // nest, so each capture is released once.
  void capture() { ++captures_; }
  void release() {
    if (captures_ > 0) --captures_;
  }
  bool captured() const { return captures_ > 0; }

 private:
  std::map<Key, unsigned> down_;  // with the modifiers held
  int captures_ = 0;
};

}  // namespace tb
