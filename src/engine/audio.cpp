/*
 * Passes clips and master volume on to a backend that is never null, and remembers the current
 * snapshot so that a replacement backend takes on its volume at once.
 */
#include "engine/audio.h"

namespace tb {

Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()) {
  addSnapshot({"SfxOn", 1.0f});
  addSnapshot({"SfxOff", 0.0f});
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  // Before the first transition `current_` is empty and matches neither built-in snapshot, so the
  // new backend's volume is left alone.
  if (auto it = snapshots_.find(current_); it != snapshots_.end())
    backend_->setMasterVolume(it->second.masterVolume, 0);
}

void Audio::transitionTo(const std::string& snapshot, float seconds) {
  auto it = snapshots_.find(snapshot);
  if (it == snapshots_.end()) return;
  current_ = snapshot;
  backend_->setMasterVolume(it->second.masterVolume, seconds);
}

VoiceId Audio::play(const std::shared_ptr<const AudioClip>& clip, float pitch, float volume, VoiceId restart) {
  return clip ? backend_->play(clip, pitch, volume, restart) : 0;
}

}  // namespace tb
