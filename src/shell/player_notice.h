// A short card that tells the player what happened to their saves: a file that cannot be
// written, saving that keeps failing, a damaged file set aside. The preference store collects
// these messages (each is also in the log); this card shows each one for a few seconds between
// the board and the restart control, one after the other, and never takes a tap.
#pragma once

#include <deque>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace tb {

class Node;

class PlayerNotice : public Behaviour {
 public:
  // Seconds of real time a message stays up (a frozen game does not keep it there).
  static constexpr float kShowSeconds = 6;

  // The card, hidden, under `parent`, with this behaviour on its holder node; `centre` and
  // `width` place it over the game's controls.
  static PlayerNotice& Create(Node& parent, Vec2 centre, float width);

  // The message on screen; empty when the card is hidden.
  const std::string& Showing() const { return showing_; }
  // Shows `message` at once, ahead of whatever waits: the last thing said before the game closes
  // cannot wait its turn.
  void ShowNow(const std::string& message);

 protected:
  void update(float dt) override;
  bool wantsFrames() const override { return !showing_.empty() || !queue_.empty(); }

 private:
  void show(const std::string& message);

  Node* card_ = nullptr;
  Node* lines_[2] = {nullptr, nullptr};
  std::deque<std::string> queue_;
  std::string showing_;
  float left_ = 0;
};

}  // namespace tb
