// An audio backend for tests: plays nothing and remembers everything it was asked to do — each
// clip started (with its pitch, its volume and the mixer snapshot current at that moment) and
// each change of the master volume — so a test can check what was heard and under which mix.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace tb {

class RecordingAudioBackend final : public AudioBackend {
 public:
  struct Play {
    std::string clip;  // the clip's name; empty for a clip without one
    float pitch = 1.0f;
    float volume = 1.0f;
    std::string snapshot;  // the mixer snapshot current when the clip started
    VoiceId voice = 0;
    bool restarted = false;  // it started an earlier voice again instead of a new one
  };
  struct VolumeChange {
    float volume = 1.0f;
    float seconds = 0.0f;
  };

  // `audio` is the mixer that owns this backend; it is read for its current snapshot.
  explicit RecordingAudioBackend(const Audio& audio) : audio_(audio) {}

  // Makes a recording backend the audio's backend and returns it; it lives as long as the audio
  // keeps it (until the next setBackend).
  static RecordingAudioBackend& install(Audio& audio) {
    auto backend = std::make_unique<RecordingAudioBackend>(audio);
    RecordingAudioBackend& ref = *backend;
    audio.setBackend(std::move(backend));
    return ref;
  }

  // Every voice is taken as still sounding, so a restart always keeps its voice.
  VoiceId play(const std::shared_ptr<const AudioClip>& clip, float pitch, float volume, VoiceId restart) override {
    const VoiceId voice = restart ? restart : ++voices_;
    plays.push_back({clip ? clip->name : std::string(), pitch, volume, audio_.currentSnapshot(), voice, restart != 0});
    return voice;
  }
  void setMasterVolume(float volume, float seconds) override { volumeChanges.push_back({volume, seconds}); }

  void clear() {
    plays.clear();
    volumeChanges.clear();
  }

  std::vector<Play> plays;
  std::vector<VolumeChange> volumeChanges;

 private:
  const Audio& audio_;
  VoiceId voices_ = 0;
};

}  // namespace tb
