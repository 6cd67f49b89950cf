/*
 * Keeps commands in a map sorted by name and checks the word count before a command runs, so a
 * command may index its arguments up to its arity.
 */
#include "app/command_table.h"

#include <algorithm>

namespace tb {

void CommandTable::Add(ScriptCommand command) {
  // The key is a copy of its own, since the command holding the name is moved into the map.
  std::string name = command.name;
  commands_.insert_or_assign(std::move(name), std::move(command));
}

const ScriptCommand* CommandTable::Find(const std::string& name) const {
  auto it = commands_.find(name);
  return it != commands_.end() ? &it->second : nullptr;
}

bool CommandTable::Run(const std::vector<std::string>& words, std::string& error) const {
  // `words` must hold at least the name: front() on an empty vector is undefined.
  const ScriptCommand* command = Find(words.front());
  if (!command) {
    error = "unknown command \"" + words.front() + "\"";
    return false;
  }
  if (words.size() != command->arity + 1) {
    error = "\"" + command->name + "\" takes " + command->arguments;
    return false;
  }
  return command->run(std::vector<std::string>(words.begin() + 1, words.end()), error);
}

std::string CommandTable::Listing() const {
  std::size_t width = 0;
  for (const auto& [name, c] : commands_) width = std::max(width, name.size() + 1 + c.usage.size());
  std::string out;
  for (const auto& [name, c] : commands_) {
    std::string head = name + (c.usage.empty() ? "" : " " + c.usage);
    head.resize(width, ' ');
    out += "  " + head + "  " + c.help + "\n";
  }
  return out;
}

}  // namespace tb
