/*
 * Ties a click of the Button on its own node to the app's quit.
 */
#include "shell/quit_button.h"

#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"

namespace tb {

void QuitButton::start() {
  if (auto* button = node().getBehaviour<Button>()) {
    track(button->onClick.connect([this] { context().app().quit(); }));
  }
}

}  // namespace tb
