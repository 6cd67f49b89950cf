// Window mode: the screen in a resizable window, mouse and touch as the pointer, the keyboard,
// sound through the audio device, 60 frames a second while anything moves and a blocking wait
// for events while the board is at rest.
#pragma once

#include <string>

namespace tb {

class Application;
struct AppOptions;

// The process exit code; 1 with a message on standard error when no window can be opened.
int RunWindow(Application& app, const AppOptions& options);

}  // namespace tb
