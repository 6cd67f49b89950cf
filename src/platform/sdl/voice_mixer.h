// Mixes the sounds playing at once into the device's stereo buffer, with a master volume that can
// glide to a new level. It runs inside the audio callback, so it never allocates or frees there:
// voices live in slots reserved up front, and a finished voice's samples are freed by the next
// `add` or `collect` on the game's thread. The caller serialises access (SDL's device lock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb {

class VoiceMixer {
 public:
  explicit VoiceMixer(int sampleRate, std::size_t maxVoices = 24);

  // Starts a voice and returns its id; when `restart` is a voice still sounding, that voice
  // starts again with these samples instead. When every slot is busy the voice that has played
  // longest makes room.
  std::uint64_t add(std::vector<float> samples, float volume, std::uint64_t restart = 0);
  // Master volume 0 … 1, reached linearly over `seconds` (0 = at once).
  void setMasterVolume(float volume, float seconds);
  // Writes `frames` interleaved stereo frames (overwriting `out`) and advances every voice.
  void mix(float* out, int frames);
  // Frees finished voices.
  void collect();

  std::size_t playing() const;
  float masterVolume() const { return master_; }

 private:
  struct Voice {
    std::vector<float> samples;
    std::size_t position = 0;
    float volume = 1;
    unsigned long started = 0;
    std::uint64_t id = 0;
    bool done() const { return position >= samples.size(); }
  };

  int sampleRate_;
  std::size_t maxVoices_;
  std::vector<Voice> voices_;
  unsigned long starts_ = 0;
  float master_ = 1;
  float target_ = 1;
  float step_ = 0;  // change per frame while gliding
};

}  // namespace tb
