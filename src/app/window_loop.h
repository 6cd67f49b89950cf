// Window mode: the screen in a resizable window, mouse and touch as the pointer, the keyboard,
// sound through the audio device, 60 frames a second while anything moves and a blocking wait
// for events while the board is at rest or the window is hidden, minimised or out of focus (the
// game's time stands still then).
#pragma once

#include <memory>
#include <string>

namespace tb {

class Application;
class Log;
class SdlWindow;
struct AppOptions;

// Returned when there is no window system to open a window on.
inline constexpr int kNoWindow = -1;

// Opens the game's window with the fonts found for it, before the game it shows is built (see
// main: the two are done side by side). Null when none opened: `failure` is then kNoWindow (no
// window system; why in `error`) or 1 (no fonts; said on standard error).
std::unique_ptr<SdlWindow> OpenGameWindow(const AppOptions& options, Log& log, std::string& error, int& failure);

// Plays in the window until the player closes it (or the picture asked for is taken); the
// process exit code.
int RunWindow(Application& app, SdlWindow& window, const AppOptions& options, std::string& error);

}  // namespace tb
