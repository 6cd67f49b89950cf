/*
 * Reads a script line by line, splits each line into words and hands them to a command table,
 * whose commands act on the app. The constructor adds the built-in commands first and the games'
 * second, so a game command with a built-in's name replaces it. The same two functions fill the
 * table for the help text with a null runner, which works because the runner is not used until a
 * command is run. A command that fails leaves a message, and the script ends there with the line
 * number put in front.
 */
#include "app/script_runner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/application.h"
#include "app/event_delivery.h"
#include "app/screenshooter.h"
#include "app/state_dump.h"
#include "core/base_game_controller.h"
#include "core/board_game.h"
#include "engine/node.h"
#include "engine/printable_text.h"
#include "engine/scene_queries.h"
#include "shell/main_screen.h"

namespace tb {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits on whitespace, so repeated blanks and a carriage return at the end of a line vanish.
// There is no quoting: a file name with a space in it becomes two words and fails the arity check.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be a number: "1.5x" parses up to the x and is refused by the `end` test.
// from_chars accepts "inf" and "nan", which isfinite then turns down.
bool toFloat(const std::string& s, float& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

// A value too large for long is refused with an error code, not wrapped, and "3.0" fails because
// parsing stops at the point.
bool toInt(const std::string& s, long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size();
}

// Built once and shared; the constructor and Listing each copy it, so the keys that games add stay
// out of this map.
const std::map<std::string, KeyChord>& builtinKeys() {
  static const std::map<std::string, KeyChord> kKeys = {{"left", Key::Left},
                                                        {"right", Key::Right},
                                                        {"up", Key::Up},
                                                        {"down", Key::Down},
                                                        {"space", Key::Space},
                                                        {"enter", Key::Enter},
                                                        {"escape", Key::Escape},
                                                        {"backspace", Key::Backspace},
                                                        {"r", Key::R},
                                                        {"n", Key::N},
                                                        {"p", Key::P},
                                                        {"m", Key::M},
                                                        {"t", Key::T},
                                                        {"u", Key::U},
                                                        {"y", Key::Y},
                                                        {"z", Key::Z},
                                                        {"ctrl+z", {Key::Z, kCtrl}},
                                                        {"ctrl+y", {Key::Y, kCtrl}},
                                                        {"ctrl+shift+z", {Key::Z, kCtrl | kShift}}};
  return kKeys;
}

// Needs two arguments, which the arity check has made sure of. When it fails, `p` may already hold
// the new x, so callers must not use it.
bool point(const std::vector<std::string>& a, const std::string& command, Vec2& p, std::string& error) {
  if (toFloat(a[0], p.x) && toFloat(a[1], p.y)) return true;
  error = command + " needs two numbers, not \"" + a[0] + " " + a[1] + "\"";
  return false;
}

}  // namespace

ScriptRunner::ScriptRunner(Application& app, Screenshooter& screenshots, std::ostream& out)
    : app_(app), screenshots_(screenshots), out_(out), actions_(app.world()), keys_(builtinKeys()) {
  // The commands capture `this`, so they must not be run once this runner is gone or has been
  // moved elsewhere.
  AddBuiltins(commands_, this);
  AddGames(commands_, keys_, GameRegistry::Of(app.context()), this);
}

// `r` is null when only the listing is wanted, so it may be used inside the lambdas but not while
// the table is being filled. The lambdas index `a` without a size check because CommandTable::Run
// has compared the word count with the arity given here.
void ScriptRunner::AddBuiltins(CommandTable& table, ScriptRunner* r) {
  table.Add({"frames", 1, "a frame count", "N", "advance N frames",
             [r](const std::vector<std::string>& a, std::string& error) {
               long n = 0;
               if (!toInt(a[0], n) || n < 0 || n > kMaxFrames) {
                 error = "frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", not \"" +
                         a[0] + "\"";
                 return false;
               }
               r->actions_.Frames(n);
               return true;
             }});
  table.Add({"wait", 1, "a number of seconds", "S", "advance S seconds of game time",
             [r](const std::vector<std::string>& a, std::string& error) {
               float s = 0;
               // The cap of `frames` expressed in seconds, so both commands share one limit.
               constexpr float kMaxSeconds = kMaxFrames / Clock::kFrameRate;
               if (!toFloat(a[0], s) || s < 0 || s > kMaxSeconds) {
                 error = "wait needs a number of seconds from 0 to " +
                         std::to_string(static_cast<long>(kMaxSeconds)) + ", not \"" + a[0] + "\"";
                 return false;
               }
               // Part of a frame rounds up to a whole one. The 1e-4 taken off first keeps a float
               // error from adding a frame: a product of 6.00001 gives 6, while 6.01 gives 7.
               r->actions_.Frames(static_cast<long>(std::ceil(s * Clock::kFrameRate - 1e-4)));
               return true;
             }});
  table.Add({"settle", 0, "no arguments", "", "advance until nothing is moving any more",
             [r](const std::vector<std::string>&, std::string&) {
               r->settle();
               return true;
             }});
  const struct {
    const char* name;
    const char* help;
    void (ScriptActions::*act)(Vec2);
  } pointers[] = {{"tap", "tap at canvas point X, Y (720 x 1280; 1280 x 720 in landscape; origin lower left)",
                   &ScriptActions::Tap},
                  {"down", "press the pointer there", &ScriptActions::Down},
                  {"drag", "move the pressed pointer there", &ScriptActions::Drag},
                  {"up", "release the pointer there", &ScriptActions::Up}};
  for (const auto& p : pointers) {
    const std::string name = p.name;
    // The command outlives the local array, so the name and the member pointer are copied into the
    // lambda instead of referring to `p`.
    table.Add({name, 2, "a point X Y", "X Y", p.help,
               [r, name, act = p.act](const std::vector<std::string>& a, std::string& error) {
                 Vec2 at;
                 if (!point(a, name, at, error)) return false;
                 (r->actions_.*act)(at);
                 return true;
               }});
  }
  table.Add({"tap-cell", 2, "a cell X Y", "X Y", "tap the board cell in column X, row Y",
             [r](const std::vector<std::string>& a, std::string& error) {
               long x = 0, y = 0;
               if (!toInt(a[0], x) || !toInt(a[1], y)) {
                 error = "tap-cell needs two whole numbers, not \"" + a[0] + " " + a[1] + "\"";
                 return false;
               }
               return r->tapCell(x, y, error);
             }});
  table.Add({"key", 1, "a key name", "NAME", "press a key for one frame (see the key names below)",
             [r](const std::vector<std::string>& a, std::string& error) { return r->key(a[0], error); }});
  table.Add({"press", 1, "a control name", "NAME", "click a visible named control (restart, sfx, ...)",
             [r](const std::vector<std::string>& a, std::string& error) { return r->press(a[0], error); }});
  const struct {
    const char* name;
    const char* help;
    UndoRedo::Step step;
  } steps[] = {
      {"undo", "take back the last move (as the undo control does), once the board is at rest",
       UndoRedo::Step::Back},
      {"redo", "bring back the move taken back last (as the redo control does)", UndoRedo::Step::Forward}};
  for (const auto& s : steps) {
    table.Add({s.name, 0, "no arguments", "", s.help,
               [r, step = s.step](const std::vector<std::string>&, std::string& error) {
                 return r->step(step, error);
               }});
  }
  table.Add({"window", 1, "away or back", "away|back",
             "the player stops looking (the window hidden, minimised or out of focus) or looks again",
             [r](const std::vector<std::string>& a, std::string& error) {
               if (a[0] != "away" && a[0] != "back") {
                 error = "window needs away or back, not \"" + a[0] + "\"";
                 return false;
               }
               // As the window reports it, so a script goes the way the front end does.
               PlatformEvent e;
               // The test above let only two words through, so what is not "away" is "back".
               e.kind = a[0] == "away" ? PlatformEvent::Kind::PlayerAway : PlatformEvent::Kind::PlayerBack;
               DeliverEvent(r->app_, e);
               return true;
             }});
  table.Add({"dump", 0, "no arguments", "", "print the state as one line of JSON",
             [r](const std::vector<std::string>&, std::string&) {
               // Flushed so that a program reading the output through a pipe gets the line while
               // the script is still running.
               r->out_ << DumpState(r->app_) << '\n' << std::flush;
               return true;
             }});
  table.Add({"screenshot", 1, "a file name", "FILE", "save the current picture as a PNG",
             [r](const std::vector<std::string>& a, std::string& error) {
               return r->screenshots_.save(a[0], error);
             }});
}

// Commands are grouped by name before they are added, because a second Add of the same name would
// replace the first. Each name then gets one table entry that picks the right game's variant when
// it runs.
void ScriptRunner::AddGames(CommandTable& table, std::map<std::string, KeyChord>& keys,
                            const GameRegistry& registry, ScriptRunner* r) {
  // Games may share a command name ("rotate", say); the line goes to the game that is shown.
  std::map<std::string, std::vector<std::pair<std::string, GameCommand>>> byName;
  for (const GameDefinition& game : registry.All()) {
    for (const GameCommand& c : game.commands) byName[c.name].emplace_back(game.controller, c);
    // emplace keeps an entry that is already there: a game cannot redefine a built-in key name,
    // and of two games with the same name for a key the one registered first wins.
    for (const GameKey& k : game.keys) keys.emplace(k.name, KeyChord{k.key});
  }
  // Not a structured binding: Clang 14 cannot capture one in the lambda below.
  for (const auto& entry : byName) {
    const std::string& name = entry.first;
    const auto& variants = entry.second;
    // The first game's arity and usage stand for all variants, so games that share a command name
    // must take the same number of words. Only the help texts are joined, with " / " between them.
    const GameCommand& first = variants.front().second;
    std::string help = first.help;
    for (std::size_t i = 1; i < variants.size(); ++i) help += " / " + variants[i].second.help;
    ScriptCommand command{
        name,        first.arity, first.usage.empty() ? "no arguments" : "arguments " + first.usage,
        first.usage, help,        {}};
    // `variants` is copied into the lambda because byName is destroyed when this function returns.
    command.run = [r, name, variants](const std::vector<std::string>& a, std::string& error) {
      // A game command carries the game's own piece, pressing it as a finger would; a press an
      // earlier `down` left held is let go first, as that press would let it go. Letting go may
      // click New game or a paging control and rebuild the board, so the board is looked up
      // after it: a command never works on a board that is gone.
      r->actions_.ReleaseHeld();
      BaseGameController* board = r->app_.screen().CurrentBoard();
      const GamePreset* preset = r->app_.screen().CurrentPreset();
      // With no board or no preset, or when no variant belongs to the preset's controller, control
      // falls through to the error below.
      if (board && preset) {
        for (const auto& [controller, c] : variants) {
          if (controller == preset->controller) return c.run(*board, a, r->actions_, error);
        }
      }
      error = "\"" + name + "\" is not a command of the game shown";
      return false;
    };
    table.Add(std::move(command));
  }
}

// Uses the functions that fill a real runner's table, so the help names the same commands and keys
// a script can use. The commands hold a null runner here and must not be run. Both lists come out
// in name order because they are kept in maps.
std::string ScriptRunner::Listing(const GameRegistry& registry) {
  CommandTable table;
  std::map<std::string, KeyChord> keys = builtinKeys();
  AddBuiltins(table, nullptr);
  AddGames(table, keys, registry, nullptr);
  std::string names;
  for (const auto& [name, key] : keys) names += (names.empty() ? "" : ", ") + name;
  return "Script commands (--headless; one per line, # starts a comment):\n" + table.Listing() +
         "Key names: " + names + "\n";
}

// The first line that fails ends the script, and the lines after it are not read. A stop request
// also returns true, just as the end of the input does, so a caller that must tell them apart has
// to check its own stop flag.
bool ScriptRunner::run(std::istream& script, std::string& error) {
  std::string line;
  // The stop test comes before getline, so a stop asked for during a command takes effect without
  // reading another line. Blank lines and comments are counted too, which keeps the number equal
  // to the line's place in the script.
  for (int number = 1; !(stop_ && stop_()) && std::getline(script, line); ++number) {
    // Editors that save "UTF-8 with BOM" put a byte-order mark before the first command.
    if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    std::string message;
    if (!execute(line, message)) {
      // The message quotes what was typed, which may be anything: cut and escaped for the terminal.
      error = "line " + std::to_string(number) + ": " + PrintableText(message);
      return false;
    }
  }
  return true;
}

// Blank lines and comments succeed without doing anything, and leaving early here also keeps an
// empty list from Run. A # counts only at the start of the first word: "tap 1 2 # here" has four
// words after the name and fails the arity check.
bool ScriptRunner::execute(const std::string& line, std::string& error) {
  const auto w = words(line);
  if (w.empty() || w[0].starts_with('#')) return true;
  return commands_.Run(w, error);
}

// busy() is asked before each frame, so a world at rest does not advance at all. The limit ends
// the wait when something never stops moving; reaching it is not reported as an error.
void ScriptRunner::settle() {
  const long limit = std::lround(kSettleLimitSeconds * Clock::kFrameRate);
  for (long i = 0; i < limit && app_.world().busy(); ++i) app_.frame();
}

bool ScriptRunner::key(const std::string& name, std::string& error) {
  // Names must match exactly, case included. A chord is a single name: "ctrl+z" is looked up whole
  // and sends Key::Z with kCtrl.
  auto it = keys_.find(name);
  if (it == keys_.end()) {
    error = "unknown key \"" + name + "\"";
    return false;
  }
  actions_.PressKey(it->second.key, it->second.modifiers);
  return true;
}

bool ScriptRunner::tapCell(long x, long y, std::string& error) {
  BaseGameController* board = app_.screen().CurrentBoard();
  if (!board || !board->fieldTransform) {
    error = "there is no board to tap";
    return false;
  }
  // Compared while still long, before the cast to int below, so a huge number is refused instead
  // of being cut down to a cell that exists. On a board 8 wide, columns 0 to 7 pass and 8 is
  // refused.
  if (x < 0 || y < 0 || x >= board->bricksCount.x || y >= board->bricksCount.y) {
    error = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
            std::to_string(board->bricksCount.x) + " x " + std::to_string(board->bricksCount.y) + " board";
    return false;
  }
  actions_.Tap(board->CellCentreOnCanvas({static_cast<int>(x), static_cast<int>(y)}));
  return true;
}

// True means that the step was asked for, not that there was a move to take back or bring back;
// running into the frame limit returns true as well.
bool ScriptRunner::step(UndoRedo::Step step, std::string& error) {
  UndoRedo* controls = app_.screen().StepControls();
  if (!controls) {
    error = "there is no game to step through";
    return false;
  }
  // Asked as a key or the control asks, then run until the board has taken it (a move still
  // running settles first) and the board built for the step has had its first frame.
  controls->Request(step);
  // Looks the board up again on each call, since the step may put a new one in place of the old.
  // No board, or one that is not a BoardGame, counts as started, so the loop does not wait for a
  // first frame it could not detect.
  const auto started = [this] {
    const auto* board = dynamic_cast<const BoardGame*>(app_.screen().CurrentBoard());
    return !board || board->Started();
  };
  const long limit = std::lround(kSettleLimitSeconds * Clock::kFrameRate);
  for (long i = 0; i < limit && (controls->Waiting() > 0 || !started()); ++i) app_.frame();
  return true;
}

// Works by position: the node is only used to find a point, which is then tapped exactly as the
// `tap` command would tap it.
bool ScriptRunner::press(const std::string& name, std::string& error) {
  Node* target = FindVisibleNode(app_.world(), name);
  if (!target) {
    error = "no visible control named \"" + name + "\"";
    return false;
  }
  actions_.Tap(CanvasCentre(*target));
  return true;
}

}  // namespace tb
