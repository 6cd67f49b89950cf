// The browser's frame loop: the page's animation frames drive the game while anything moves,
// and while the board rests the loop stops asking for frames until an input event arrives (or a
// second passes, so a change driven by the clock is not missed for long) — a phone's battery is
// not spent drawing the same frame again. It also opens the sound device at the first press,
// inside the browser's handling of that touch, since browsers only let sound start from one.
// While the page's tab is hidden the game's time stands still and the loop asks for no frames.
#pragma once

#include <memory>

#include "platform/sdl/font_finder.h"

namespace tb {

class Application;
class BrowserStorage;

// Takes over `app` and `storage` (may be null: no persistent storage) and returns at once; the
// browser calls the loop from then on. False with `error` when the canvas cannot be drawn on.
bool StartWebFrameLoop(std::unique_ptr<Application> app, std::unique_ptr<BrowserStorage> storage,
                       const FontSet& fonts, std::string& error);

// Where a board cell's centre lies on the page, in CSS pixels from the canvas's top-left corner,
// as JSON {"x":…,"y":…}; "null" when there is no board or no such cell. For tests that touch the
// page where a player would.
std::string WebCellPoint(int x, int y);
// The state as the headless runner's `dump` gives it.
std::string WebDumpState();

}  // namespace tb
