#include "platform/sdl/pitch_resampler.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_handles.h"

namespace tb {

std::vector<float> resampleForPitch(const AudioClip& clip, float pitch, int outputRate) {
  if (clip.samples.empty() || clip.sampleRate <= 0 || outputRate <= 0) return {};
  if (!std::isfinite(pitch)) pitch = 1;
  pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  const int sourceRate = static_cast<int>(std::lround(clip.sampleRate * static_cast<double>(pitch)));
  if (sourceRate == outputRate) return clip.samples;

  sdl::AudioStream stream(SDL_NewAudioStream(AUDIO_F32SYS, 1, sourceRate, AUDIO_F32SYS, 1, outputRate));
  if (!stream) return clip.samples;  // the pitch is lost, the sound is not
  // SDL's resampler holds back the tail of its input even when flushed (about 12 ms of it), so
  // silence goes in after the clip and the output is cut to the length the rates call for.
  const auto wanted = static_cast<std::size_t>(
      std::llround(static_cast<double>(clip.samples.size()) * outputRate / sourceRate));
  const std::vector<float> padding(4096, 0.0f);
  auto put = [&](const std::vector<float>& v) {
    return SDL_AudioStreamPut(stream.get(), v.data(), static_cast<int>(v.size() * sizeof(float))) == 0;
  };
  if (!put(clip.samples) || !put(padding) || SDL_AudioStreamFlush(stream.get()) != 0) return clip.samples;
  std::vector<float> out(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(float));
  const int got = SDL_AudioStreamGet(stream.get(), out.data(), static_cast<int>(out.size() * sizeof(float)));
  out.resize(std::min(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0, wanted));
  return out;
}

}  // namespace tb
