#include "games/falling/standalone_input_controller.h"

#include "engine/context.h"

namespace tb {

void StandaloneInputController::update(float) {
  const Input& input = context().input();
  if (input.keyDown(Key::Left)) OnLeft();
  if (input.keyDown(Key::Right)) OnRight();
  if (input.keyDown(Key::Down)) OnDown();
}

}  // namespace tb
