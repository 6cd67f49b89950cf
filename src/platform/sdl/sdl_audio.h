// The game's sound device: SDL's default output at 44.1 kHz, stereo float, with a small mixer so
// several sounds play at once. When no device opens (no sound hardware, no driver) `open` logs one
// line and gives null, and the game plays silently.
#pragma once

#include <SDL.h>
#include <memory>

#include "engine/audio.h"
#include "platform/sdl/voice_mixer.h"

namespace tb {

class Log;

class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;

  static std::unique_ptr<SdlAudioBackend> open(Log& log);
  // The same, from a thread SDL did not make (see AudioOpener): what SDL keeps for the calling
  // thread (its error text) is freed before the thread ends, or it would be lost with it.
  static std::unique_ptr<SdlAudioBackend> openOffMainThread(Log& log);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  VoiceId play(const std::shared_ptr<const AudioClip>& clip, float pitch, float volume, VoiceId restart) override;
  void setMasterVolume(float volume, float seconds) override;

  // How many sounds are playing now, and the master volume the mixer has reached.
  std::size_t playing();
  float masterVolume();

 private:
  SdlAudioBackend() : mixer_(kSampleRate) {}
  static void callback(void* self, Uint8* stream, int length);

  bool audioStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  VoiceMixer mixer_;
};

}  // namespace tb
