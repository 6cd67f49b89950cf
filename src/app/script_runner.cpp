#include "app/script_runner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/application.h"
#include "app/screenshooter.h"
#include "app/state_dump.h"
#include "core/base_game_controller.h"
#include "engine/node.h"
#include "engine/scene_queries.h"

namespace tb {
namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool toFloat(const std::string& s, float& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

bool toInt(const std::string& s, long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size();
}

const std::map<std::string, Key>& keyNames() {
  static const std::map<std::string, Key> kKeys = {
      {"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up},         {"down", Key::Down},
      {"space", Key::Space}, {"enter", Key::Enter}, {"escape", Key::Escape}, {"backspace", Key::Backspace},
      {"r", Key::R},         {"n", Key::N},         {"p", Key::P},           {"m", Key::M},
      {"t", Key::T}};
  return kKeys;
}

}  // namespace

ScriptRunner::ScriptRunner(Application& app, Screenshooter& screenshots, std::ostream& out)
    : app_(app), screenshots_(screenshots), out_(out) {}

bool ScriptRunner::run(std::istream& script, std::string& error) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    std::string message;
    if (!execute(line, message)) {
      error = "line " + std::to_string(number) + ": " + message;
      return false;
    }
  }
  return true;
}

void ScriptRunner::frames(long count) {
  for (long i = 0; i < count; ++i) app_.frame();
}

void ScriptRunner::settle() {
  const long limit = std::lround(kSettleLimitSeconds * Clock::kFrameRate);
  for (long i = 0; i < limit && app_.world().busy(); ++i) app_.frame();
}

bool ScriptRunner::pointer(const std::string& command, float x, float y, std::string&) {
  EventSystem& events = app_.world().events();
  if (command == "tap") {
    events.pointerDown({x, y});
    events.pointerUp({x, y});
  } else if (command == "down") {
    events.pointerDown({x, y});
  } else if (command == "drag") {
    events.pointerMove({x, y});
  } else {
    events.pointerUp({x, y});
  }
  // A touch takes effect on the next frame, as it would in the window.
  app_.frame();
  return true;
}

bool ScriptRunner::tapCell(long x, long y, std::string& error) {
  BaseGameController* board = app_.screen().CurrentBoard();
  if (!board || !board->fieldTransform) {
    error = "there is no board to tap";
    return false;
  }
  if (x < 0 || y < 0 || x >= board->bricksCount.x || y >= board->bricksCount.y) {
    error = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
            std::to_string(board->bricksCount.x) + " x " + std::to_string(board->bricksCount.y) + " board";
    return false;
  }
  const Vec2 p = board->CellCentreOnCanvas({static_cast<int>(x), static_cast<int>(y)});
  return pointer("tap", p.x, p.y, error);
}

bool ScriptRunner::press(const std::string& name, std::string& error) {
  Node* target = FindVisibleNode(app_.world(), name);
  if (!target) {
    error = "no visible control named \"" + name + "\"";
    return false;
  }
  const Vec2 p = CanvasCentre(*target);
  return pointer("tap", p.x, p.y, error);
}

bool ScriptRunner::execute(const std::string& line, std::string& error) {
  const auto w = words(line);
  if (w.empty() || w[0].starts_with('#')) return true;
  const std::string& cmd = w[0];
  const auto arity = [&](std::size_t n, const char* usage) {
    if (w.size() == n + 1) return true;
    error = "\"" + cmd + "\" takes " + usage;
    return false;
  };

  if (cmd == "frames") {
    long n = 0;
    if (!arity(1, "a frame count")) return false;
    if (!toInt(w[1], n) || n < 0 || n > kMaxFrames) {
      error =
          "frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", not \"" + w[1] + "\"";
      return false;
    }
    frames(n);
    return true;
  }
  if (cmd == "wait") {
    float s = 0;
    if (!arity(1, "a number of seconds")) return false;
    constexpr float kMaxSeconds = kMaxFrames / Clock::kFrameRate;
    if (!toFloat(w[1], s) || s < 0 || s > kMaxSeconds) {
      error = "wait needs a number of seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
              ", not \"" + w[1] + "\"";
      return false;
    }
    frames(static_cast<long>(std::ceil(s * Clock::kFrameRate - 1e-4)));
    return true;
  }
  if (cmd == "settle") {
    if (!arity(0, "no arguments")) return false;
    settle();
    return true;
  }
  if (cmd == "tap" || cmd == "down" || cmd == "drag" || cmd == "up") {
    float x = 0, y = 0;
    if (!arity(2, "a point X Y")) return false;
    if (!toFloat(w[1], x) || !toFloat(w[2], y)) {
      error = cmd + " needs two numbers, not \"" + w[1] + " " + w[2] + "\"";
      return false;
    }
    return pointer(cmd, x, y, error);
  }
  if (cmd == "tap-cell") {
    long x = 0, y = 0;
    if (!arity(2, "a cell X Y")) return false;
    if (!toInt(w[1], x) || !toInt(w[2], y)) {
      error = "tap-cell needs two whole numbers, not \"" + w[1] + " " + w[2] + "\"";
      return false;
    }
    return tapCell(x, y, error);
  }
  if (cmd == "key") {
    if (!arity(1, "a key name")) return false;
    auto it = keyNames().find(w[1]);
    if (it == keyNames().end()) {
      error = "unknown key \"" + w[1] + "\"";
      return false;
    }
    app_.context().input().pressKey(it->second);
    app_.frame();
    return true;
  }
  if (cmd == "press") {
    if (!arity(1, "a control name")) return false;
    return press(w[1], error);
  }
  if (cmd == "dump") {
    if (!arity(0, "no arguments")) return false;
    out_ << DumpState(app_) << '\n' << std::flush;
    return true;
  }
  if (cmd == "screenshot") {
    if (!arity(1, "a file name")) return false;
    return screenshots_.save(w[1], error);
  }
  error = "unknown command \"" + cmd + "\"";
  return false;
}

}  // namespace tb
