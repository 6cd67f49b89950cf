#include "engine/sound_bank.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sound_synth.h"

namespace tb {

SoundBank::SoundBank(Resources& resources, Log& log) : resources_(resources), log_(log) {}

std::shared_ptr<const AudioClip> SoundBank::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<const AudioClip> made;
  const std::string resource = "Sounds/" + name;
  if (!resources_.has(resource)) {
    log_.warning("SoundBank: no sound named \"" + name + "\"");
  } else if (auto recipe = resources_.json(resource)) {  // a malformed file is logged by Resources
    made = std::make_shared<const AudioClip>(synthesize(*recipe, name, log_));
  }
  clips_.emplace(name, made);
  return made;
}

}  // namespace tb
