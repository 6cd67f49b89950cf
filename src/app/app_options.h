// The command line of `tindlebox`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math.h"

namespace tb {

struct AppOptions {
  // What --size accepts for each side, in pixels.
  static constexpr int kMinSide = 100;
  static constexpr int kMaxSide = 4096;

  std::string prefsPath;                // empty: the user's data directory
  std::optional<std::uint64_t> seed;    // empty: a fresh seed each launch
  std::optional<std::string> language;  // taken as the device's language
  bool headless = false;
  std::optional<std::string> scriptPath;  // headless: else standard input
  std::optional<std::string> screenshotPath;
  int frames = 1;
  // --size: the window's size in a window; without one, the picture's, whose canvas follows its
  // shape (720 × 1280 units in portrait, 1280 × 720 in landscape). Empty: the defaults.
  std::optional<Vec2i> size;
  std::optional<std::string> renderer;  // "auto", "software" or "gl"; empty: TINDLEBOX_RENDERER, else auto
  bool help = false;
  bool version = false;
  // Not on the command line: a front end that knows another copy of the game has the saves (the
  // browser's second tab) sets it, and the app then only says so.
  bool savesInUse = false;
};

struct ParsedOptions {
  AppOptions options;
  std::string error;  // non-empty: the command line was not understood
};

ParsedOptions ParseOptions(int argc, const char* const* argv);
std::string UsageText();

// Where saves live by default: $XDG_DATA_HOME/tindlebox/prefs.sqlite, else
// ~/.local/share/tindlebox/prefs.sqlite (the current folder when there is no home).
std::string DefaultPrefsPath();

}  // namespace tb
