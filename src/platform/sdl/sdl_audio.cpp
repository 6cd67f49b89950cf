#include "platform/sdl/sdl_audio.h"

#include <fcntl.h>
#include <optional>
#include <unistd.h>

#include "engine/log.h"
#include "platform/sdl/pitch_resampler.h"

namespace tb {
namespace {

// Holds SDL's device lock for a scope: the callback does not run meanwhile.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// The sound library prints its own lines when there is no sound card; the game reports the
// missing device once, in its log, so those lines are kept off standard error while it looks.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(Log& log) {
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  std::optional<QuietStandardError> quiet(std::in_place);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.reset();
    log.warning(std::string("Audio: no sound (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  backend->audioStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 12 ms: a tap is heard at once
  want.callback = &SdlAudioBackend::callback;
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always writes
  // 44.1 kHz stereo float.
  backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  quiet.reset();
  if (backend->device_ == 0) {
    log.warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
    return nullptr;  // the destructor stops the subsystem again
  }
  SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::openOffMainThread(Log& log) {
  auto backend = open(log);
  SDL_TLSCleanup();
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback to finish
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::callback(void* self, Uint8* stream, int length) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  backend->mixer_.mix(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

VoiceId SdlAudioBackend::play(const std::shared_ptr<const AudioClip>& clip, float pitch, float volume,
                              VoiceId restart) {
  if (!clip || clip->samples.empty()) return 0;
  // Resampled here, on the game's thread, so the callback only adds samples up.
  auto samples = resampleForPitch(*clip, pitch, kSampleRate);
  DeviceLock lock(device_);
  return mixer_.add(std::move(samples), volume, restart);
}

void SdlAudioBackend::setMasterVolume(float volume, float seconds) {
  DeviceLock lock(device_);
  mixer_.setMasterVolume(volume, seconds);
}

std::size_t SdlAudioBackend::playing() {
  DeviceLock lock(device_);
  return mixer_.playing();
}

float SdlAudioBackend::masterVolume() {
  DeviceLock lock(device_);
  return mixer_.masterVolume();
}

}  // namespace tb
