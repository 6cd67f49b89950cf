// Shows the current game's score on the text element it sits on. It learns of changes only
// through notifications: every progress change re-binds it to the current game's state (so it
// follows the game the player pages to), and that state's StateUpdate repaints it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/behaviour.h"
#include "engine/signal.h"

namespace tb {

class GameState;
class Text;

class ScoreCounter : public Behaviour {
 public:
  void OnProgressUpdate();
  void OnStateUpdate();

 protected:
  virtual std::int32_t Value() const;
  void start() override;
  void onDestroy() override;

  Text* label = nullptr;
  std::shared_ptr<GameState> currentGameState;

 private:
  Connection stateConnection_;
};

}  // namespace tb
