// The undo and redo controls of the screen, and their keys: Ctrl+Z or U steps the current game
// back one move, Ctrl+Y, Ctrl+Shift+Z or Y forward again. A request made while a move still runs
// waits until it settles, and requests made meanwhile are kept in order, none lost. Each step
// stores the moment it brings back and rebuilds the board from it, as paging does, so the board
// shows it as it would after a relaunch, without the move's animations. A control is dimmed when
// there is nothing to go back or forward to.
#pragma once

#include <deque>

#include "engine/behaviour.h"

namespace tb {

class Button;
class GameSelector;
class Image;

class UndoRedo final : public Behaviour {
 public:
  enum class Step { Back, Forward };

  UndoRedo(GameSelector& selector, Button& undo, Button& redo)
      : selector_(selector), undo_(undo), redo_(redo) {}

  // Asks for one step; it is taken as soon as the board is at rest.
  void Request(Step step) { requests_.push_back(step); }
  // Requests not taken yet.
  std::size_t Waiting() const { return requests_.size(); }

 protected:
  void start() override;
  void update(float dt) override;

 private:
  // Takes the oldest request when the board can go back or forward now; false while it waits.
  bool TakeRequest();
  void ReadKeys();
  void ShowAvailable();

  GameSelector& selector_;
  Button& undo_;
  Button& redo_;
  std::deque<Step> requests_;
};

}  // namespace tb
