// The game's sound clips by name ("click", "merge", …), synthesised from the recipe
// "Sounds/<name>" in the asset catalog and kept for the rest of the run. `prepareAll` makes every
// clip at start on a thread of its own, so no frame of play pays for synthesis (a few milliseconds
// a clip); without it a clip is made on its first use.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"

namespace tb {

class Resources;

class SoundBank {
 public:
  SoundBank(Resources& resources, Log& log);
  ~SoundBank();  // waits for a preparation still running
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Starts synthesising every recipe of the catalog off the calling thread.
  void prepareAll();

  // The clip, or nullptr (and one log line per name) when no recipe of that name exists. The name
  // is looked up in the catalog, never joined into a path, so "../x" finds nothing.
  std::shared_ptr<const AudioClip> clip(const std::string& name);

 private:
  using Clips = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;
  struct Prepared {
    Clips clips;
    std::vector<std::pair<LogLevel, std::string>> lines;  // logged on the thread, written here
  };
  void takePrepared();

  Resources& resources_;
  Log& log_;
  // Unknown names are kept too (as nullptr), so asking again neither searches nor logs again.
  Clips clips_;
  std::future<Prepared> preparing_;
};

}  // namespace tb
