/*
 * Turns the command line into one ParsedOptions, and builds the help text and the default path of
 * the save store. ParseOptions walks the arguments once, left to right, and stops at the first
 * mistake, leaving a message in the error field and the options filled only up to there. Checks
 * that need two options together wait until the walk ends, so the order in which options are given
 * does not matter. An option given twice keeps its last value.
 */
#include "app/app_options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace tb {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
  // from_chars skips no blanks, takes no plus sign and ignores the locale; for an unsigned type it
  // refuses a minus sign too, so "-5" is no seed.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The end must be reached as well: "12abc" parses as 12 but stops at the "a", and is refused.
  // Empty text and a number too large for T fail through ec.
  return ec == std::errc{} && end == text.data() + text.size();
}

// "1280x720": two whole numbers within the sizes a window or a picture may have.
std::optional<Vec2i> parseSize(const std::string& text) {
  // Splits at the first "x", so "1280x720x2" leaves "720x2" as the height, which parseNumber
  // refuses.
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  Vec2i size;
  if (!parseNumber(text.substr(0, x), size.x) || !parseNumber(text.substr(x + 1), size.y))
    return std::nullopt;
  const auto within = [](int v) { return v >= AppOptions::kMinSide && v <= AppOptions::kMaxSide; };
  if (!within(size.x) || !within(size.y)) return std::nullopt;
  return size;
}

}  // namespace

std::string UsageText() {
  return "Usage: tindlebox [options]\n"
         "  --prefs FILE        the save store (default: " +
         DefaultPrefsPath() +
         ")\n"
         "  --seed N            seed the random source, for a reproducible run\n"
         "  --lang NAME         take NAME as the device's language (a stored choice still wins)\n"
         "  --headless          run without a window, driven by a script\n"
         "  --script FILE       the headless script (default: standard input)\n"
         "  --screenshot FILE   render --frames frames, save the last one as a PNG and exit\n"
         "  --frames N          frames to render before the screenshot (default 1)\n"
         "  --size WxH          the window's size (default 450x800), or headless the picture's\n"
         "                      (default 720x1280); a size wider than tall lays the screen out\n"
         "                      for landscape on a 1280 x 720 canvas\n"
         "  --renderer NAME     draw the window with \"software\", \"gl\" or \"auto\" (default: the\n"
         "                      TINDLEBOX_RENDERER setting, else auto: software where GL has no GPU)\n"
         "  --help              show this text\n"
         "  --version           show the version\n";
}

std::string DefaultPrefsPath() {
  namespace fs = std::filesystem;
  fs::path base;
  // An unset, empty or relative XDG_DATA_HOME falls through to HOME; a relative one would make the
  // saves depend on the folder the game is started from.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::current_path();
  }
  return (base / "tindlebox" / "prefs.sqlite").string();
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  AppOptions& o = parsed.options;
  bool framesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i onto the value it takes, so the loop's own step then passes over it: in "--seed 7
    // --headless", i goes from 1 to 2 here and to 3 in the loop. On failure the error is already
    // set and the caller only has to return.
    const auto value = [&](std::string& out) {
      // The next option is never taken as this one's value ("--prefs --headless").
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
        parsed.error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--prefs") {
      if (!value(o.prefsPath)) return parsed;
      // An empty path means the default store to Application, so an explicit "" is refused rather
      // than silently opening the player's usual saves.
      if (o.prefsPath.empty()) {
        parsed.error = "--prefs needs a file name";
        return parsed;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return parsed;
      // Parsed into a local first, so o.seed stays empty unless a seed was given; 0 is a seed like
      // any other.
      std::uint64_t seed = 0;
      if (!parseNumber(v, seed)) {
        parsed.error = "--seed needs a non-negative whole number, not \"" + v + "\"";
        return parsed;
      }
      o.seed = seed;
    } else if (arg == "--lang") {
      if (!value(v)) return parsed;
      o.language = v;
    } else if (arg == "--script") {
      if (!value(v)) return parsed;
      o.scriptPath = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) return parsed;
      o.screenshotPath = v;
    } else if (arg == "--frames") {
      if (!value(v)) return parsed;
      if (!parseNumber(v, o.frames) || o.frames < 1 || o.frames > 1000000) {
        parsed.error = "--frames needs a whole number from 1 to 1000000, not \"" + v + "\"";
        return parsed;
      }
      // Remembered apart from the number, since "--frames 1" leaves the same value as the default.
      framesGiven = true;
    } else if (arg == "--size") {
      if (!value(v)) return parsed;
      o.size = parseSize(v);
      if (!o.size) {
        parsed.error = "--size needs a width and a height from " + std::to_string(AppOptions::kMinSide) +
                       " to " + std::to_string(AppOptions::kMaxSide) + ", as in 1280x720, not \"" + v + "\"";
        return parsed;
      }
    } else if (arg == "--renderer") {
      if (!value(v)) return parsed;
      if (v != "auto" && v != "software" && v != "gl") {
        parsed.error = "--renderer needs auto, software or gl, not \"" + v + "\"";
        return parsed;
      }
      o.renderer = v;
    } else {
      parsed.error = "unknown option \"" + arg + "\"";
      return parsed;
    }
  }
  if (o.scriptPath && !o.headless) {
    parsed.error = "--script is for --headless runs";
  } else if (framesGiven && !o.screenshotPath) {
    // Said rather than ignored: the run would otherwise look as if the frames had been shown.
    parsed.error = "--frames counts the frames before a --screenshot; without one it does nothing";
  }
  return parsed;
}

}  // namespace tb
