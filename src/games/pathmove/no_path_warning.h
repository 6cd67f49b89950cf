// The warning that a tapped cell cannot be reached: a short message over the board in the
// interface language, which shakes as it appears and then fades. It follows its board's NoPath
// from its first frame and plays "Play" on its own state machine each time.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/signal.h"

namespace tb {

class GameController;
class Node;

class NoPathWarning final : public Behaviour {
 public:
  static constexpr float kShownSeconds = 1.6f;

  // `textId` names the message in the language files; `fallback` is shown without one.
  NoPathWarning(GameController& gameController, Node& message, std::string textId, std::string fallback);

  GameController& gameController;

  void OnNoPath();

 protected:
  void start() override;

 private:
  Node& message_;
  std::string textId_;
  std::string fallback_;
};

// Builds the warning over `board`'s panel (hidden until it plays) and returns it.
NoPathWarning& AddNoPathWarning(GameController& board, const std::string& textId,
                                const std::string& fallback);

}  // namespace tb
