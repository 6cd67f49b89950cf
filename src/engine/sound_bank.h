// The game's sound clips by name ("click", "merge", …), synthesised on first use from the recipe
// "Sounds/<name>" in the asset catalog and kept for the rest of the run.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio.h"

namespace tb {

class Log;
class Resources;

class SoundBank {
 public:
  SoundBank(Resources& resources, Log& log);

  // The clip, or nullptr (and one log line per name) when no recipe of that name exists. The name
  // is looked up in the catalog, never joined into a path, so "../x" finds nothing.
  std::shared_ptr<const AudioClip> clip(const std::string& name);

 private:
  Resources& resources_;
  Log& log_;
  // Unknown names are kept too (as nullptr), so asking again neither searches nor logs again.
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace tb
