// Feeds the window's events to the screen: the pointer to the event system, keys to the input.
// The desktop window loop and the browser's frame loop share it.
#pragma once

#include "platform/sdl/platform_event.h"

namespace tb {

class Application;

// False when the event asks the game to stop (the window was closed).
bool DeliverEvent(Application& app, const PlatformEvent& e);

}  // namespace tb
