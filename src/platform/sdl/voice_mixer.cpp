/*
 * Plays mono sample buffers together, writing the same sum to both stereo channels. `add` queues a
 * voice, `mix` moves its position forward until the samples run out, and `collect` then removes
 * it. One counter, `starts_`, supplies both new ids and the order of age.
 */
#include "platform/sdl/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace tb {

VoiceMixer::VoiceMixer(int sampleRate, std::size_t maxVoices)
    : sampleRate_(sampleRate), maxVoices_(std::max<std::size_t>(maxVoices, 1)) {
  voices_.reserve(maxVoices_);
}

void VoiceMixer::collect() {
  std::erase_if(voices_, [](const Voice& v) { return v.done(); });
}

std::uint64_t VoiceMixer::add(std::vector<float> samples, float volume, std::uint64_t restart) {
  collect();
  if (samples.empty()) return 0;
  if (!std::isfinite(volume)) volume = 0;
  volume = std::clamp(volume, 0.0f, 1.0f);
  // A voice that already finished was collected above, so its id is not found and the sound gets a
  // new one. A restarted voice keeps its id but counts as the youngest.
  if (restart != 0) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [restart](const Voice& v) { return v.id == restart; });
    if (it != voices_.end()) {
      // The old samples are freed here, on the game's thread, under the caller's lock.
      *it = Voice{std::move(samples), 0, volume, ++starts_, restart};
      return restart;
    }
  }
  if (voices_.size() >= maxVoices_) {
    voices_.erase(std::min_element(voices_.begin(), voices_.end(),
                                   [](const Voice& a, const Voice& b) { return a.started < b.started; }));
  }
  // Counting starts at 1, which leaves 0 free to mean that nothing was started.
  const auto id = ++starts_;
  voices_.push_back(Voice{std::move(samples), 0, volume, id, id});
  return id;
}

void VoiceMixer::setMasterVolume(float volume, float seconds) {
  target_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  // Written as a negation so that NaN also jumps at once.
  if (!(seconds > 0)) {
    master_ = target_;
    step_ = 0;
    return;
  }
  // From 1 to 0 over 0.5 s at 48000 Hz, the step is -1/24000 per frame.
  step_ = (target_ - master_) / (seconds * static_cast<float>(sampleRate_));
}

void VoiceMixer::mix(float* out, int frames) {
  for (int f = 0; f < frames; ++f) {
    float sum = 0;
    for (auto& v : voices_) {
      if (!v.done()) sum += v.samples[v.position++] * v.volume;
    }
    if (step_ != 0) {
      master_ += step_;
      // Rounding may step past the target, so the side is tested and the exact value set.
      if ((step_ > 0 && master_ >= target_) || (step_ < 0 && master_ <= target_)) {
        master_ = target_;
        step_ = 0;
      }
    }
    const float s = std::clamp(sum * master_, -1.0f, 1.0f);
    out[2 * f] = s;
    out[2 * f + 1] = s;
  }
}

std::size_t VoiceMixer::playing() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done(); }));
}

}  // namespace tb
