// The headless runner's commands by name. The runner registers its own, and every registered
// game adds its extra commands, so a script line finds its command here instead of in a chain of
// comparisons, and `--help` lists exactly what a script can say.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tb {

struct ScriptCommand {
  std::string name;
  std::size_t arity = 0;
  std::string arguments;  // as the arity message puts it: "a frame count"; "no arguments" for none
  std::string usage;      // for the listing: "N"
  std::string help;       // one line for the listing
  // Runs with the words after the name (exactly `arity` of them); false with a message.
  std::function<bool(const std::vector<std::string>& args, std::string& error)> run;
};

class CommandTable {
 public:
  // A second command of the same name replaces the first.
  void Add(ScriptCommand command);
  const ScriptCommand* Find(const std::string& name) const;
  // Checks the arity and runs the command; false with a message.
  bool Run(const std::vector<std::string>& words, std::string& error) const;
  // One line per command, in name order: "  name USAGE   help".
  std::string Listing() const;

 private:
  std::map<std::string, ScriptCommand> commands_;
};

}  // namespace tb
