// Audio: clips (mono float samples), sources that play a clip at a pitch, and a mixer whose named
// snapshots ("SfxOn", "SfxOff", …) set the master volume. The device sits behind AudioBackend:
// SDL in the game, a recording backend in tests, silence when no device opens.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tb {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1 … 1
  float seconds() const { return samples.empty() ? 0 : static_cast<float>(samples.size()) / sampleRate; }
};

// A sounding voice, as the backend names it; 0 is none.
using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the clip from the beginning at the given pitch (1 = as recorded) and returns its voice.
  // Several voices may sound at once; when `restart` names a voice that is still sounding, that
  // voice starts again with this clip instead of a new one joining it.
  virtual VoiceId play(const std::shared_ptr<const AudioClip>& clip, float pitch, float volume,
                       VoiceId restart) = 0;
  // Master volume 0 … 1, reached over `seconds` (0 = at once).
  virtual void setMasterVolume(float volume, float seconds) = 0;
};

// Plays nothing; used when no audio device can be opened.
class SilentAudioBackend final : public AudioBackend {
 public:
  VoiceId play(const std::shared_ptr<const AudioClip>&, float, float, VoiceId) override { return 0; }
  void setMasterVolume(float, float) override {}
};

struct MixerSnapshot {
  std::string name;
  float masterVolume = 1.0f;
};

class Audio {
 public:
  Audio();
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  void addSnapshot(MixerSnapshot snapshot) { snapshots_[snapshot.name] = snapshot; }
  // Switches the mixer; an unknown snapshot name is ignored.
  void transitionTo(const std::string& snapshot, float seconds);
  const std::string& currentSnapshot() const { return current_; }

  VoiceId play(const std::shared_ptr<const AudioClip>& clip, float pitch, float volume = 1.0f,
               VoiceId restart = 0);

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, MixerSnapshot> snapshots_;
  std::string current_;
};

}  // namespace tb
