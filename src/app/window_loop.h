// Window mode: the screen in a resizable window, mouse and touch as the pointer, the keyboard,
// sound through the audio device, 60 frames a second while anything moves and a blocking wait
// for events while the board is at rest or the window is hidden, minimised or out of focus (the
// game's time stands still then).
#pragma once

#include <string>

namespace tb {

class Application;
struct AppOptions;

// Returned when there is no window system to open a window on.
inline constexpr int kNoWindow = -1;

// The process exit code, or kNoWindow (with the reason in `error`) when no window can be opened.
int RunWindow(Application& app, const AppOptions& options, std::string& error);

}  // namespace tb
