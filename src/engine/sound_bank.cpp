/*
 * Turns the JSON recipes under one resource prefix into audio clips, kept by name. prepareAll can
 * synthesize them ahead on another thread; clip first collects that result, then makes whatever is
 * still absent on demand. The worker never touches clips_, so the map needs no lock.
 */
#include "engine/sound_bank.h"

#include "engine/resources.h"
#include "engine/sound_synth.h"

namespace tb {
namespace {

constexpr std::string_view kPrefix = "Sounds/";

}  // namespace

SoundBank::SoundBank(Resources& resources, Log& log) : resources_(resources), log_(log) {}

SoundBank::~SoundBank() {
  if (preparing_.valid()) preparing_.wait();
}

void SoundBank::prepareAll() {
  if (preparing_.valid()) return;
  // The files are read here (the catalog and the log are this thread's); only the numbers are
  // crunched on the other.
  std::vector<std::pair<std::string, nlohmann::ordered_json>> recipes;
  for (const auto& resource : resources_.names(kPrefix)) {
    std::string name = resource.substr(kPrefix.size());
    if (clips_.contains(name)) continue;
    if (auto recipe = resources_.json(resource)) recipes.emplace_back(std::move(name), std::move(*recipe));
  }
  preparing_ = std::async(std::launch::async, [recipes = std::move(recipes)] {
    Prepared out;
    // The worker logs into its own list, which takePrepared later replays to log_ on the caller's
    // thread.
    Log log([&out](LogLevel level, std::string_view line) { out.lines.emplace_back(level, line); });
    for (const auto& [name, recipe] : recipes)
      out.clips.emplace(name, std::make_shared<const AudioClip>(synthesize(recipe, name, log)));
    return out;
  });
}

void SoundBank::takePrepared() {
  if (!preparing_.valid()) return;
  // Blocks while the worker is still busy; get() then leaves the future invalid, so later calls
  // return at once.
  Prepared prepared = preparing_.get();
  for (const auto& [level, line] : prepared.lines) log_.write(level, line);
  clips_.merge(prepared.clips);
}

std::shared_ptr<const AudioClip> SoundBank::clip(const std::string& name) {
  takePrepared();
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<const AudioClip> made;
  const std::string resource = std::string(kPrefix) + name;
  if (!resources_.has(resource)) {
    log_.warning("SoundBank: no sound named \"" + name + "\"");
  } else if (auto recipe = resources_.json(resource)) {  // a malformed file is logged by Resources
    made = std::make_shared<const AudioClip>(synthesize(*recipe, name, log_));
  }
  // A failure is stored as null too, so a missing sound warns once and is not looked up again.
  clips_.emplace(name, made);
  return made;
}

}  // namespace tb
