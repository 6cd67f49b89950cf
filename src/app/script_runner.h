// Headless mode's scenario scripts: one command per line (blank lines and lines starting with
// '#' are skipped) that advances time, touches the board, presses keys and named controls,
// dumps the state and takes screenshots. A command that fails stops the script with a message
// naming its line.
#pragma once

#include <iosfwd>
#include <string>

namespace tb {

class Application;
class Screenshooter;

class ScriptRunner {
 public:
  static constexpr float kSettleLimitSeconds = 60;
  // The most a single `frames` or `wait` may ask for (as many as --frames allows), so a typing
  // slip cannot hang a run or overflow the frame count.
  static constexpr long kMaxFrames = 1000000;

  ScriptRunner(Application& app, Screenshooter& screenshots, std::ostream& out);
  // Runs every line; false (with a message in `error`) at the first failing command.
  bool run(std::istream& script, std::string& error);
  // Runs one command line.
  bool execute(const std::string& line, std::string& error);

 private:
  void frames(long count);
  void settle();
  bool pointer(const std::string& command, float x, float y, std::string& error);
  bool tapCell(long x, long y, std::string& error);
  bool press(const std::string& name, std::string& error);

  Application& app_;
  Screenshooter& screenshots_;
  std::ostream& out_;
};

}  // namespace tb
