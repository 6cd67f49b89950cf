/*
 * Polls the board's player input on every update and turns fresh arrow-key presses into the shared
 * commands.
 */
#include "games/falling/standalone_input_controller.h"

#include "core/base_game_controller.h"

namespace tb {

void StandaloneInputController::update(float) {
  const Input& input = board_.PlayerInput();
  if (input.keyDown(Key::Left)) OnLeft();
  if (input.keyDown(Key::Right)) OnRight();
  if (input.keyDown(Key::Down)) OnDown();
}

}  // namespace tb
