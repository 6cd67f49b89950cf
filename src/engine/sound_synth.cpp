// Recipe → samples. Reading is forgiving (a wrong field falls back to its default with a log
// line) because recipes are hand-written data; the output is always bounded in length and level.
#include "engine/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/log.h"

namespace tb {
namespace {

using Json = nlohmann::ordered_json;

// The complaint in synthesize spells this number out, so the two change together.
constexpr int kMaxPartials = 32;
constexpr float kSilentSeconds = 0.05f;
// A short fade at the clip's end, so a partial cut by the clip's duration does not click.
constexpr float kTailFadeSeconds = 0.002f;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// readPartial sets every field from its own fallbacks, so a default changed only here does not
// reach a recipe.
struct Partial {
  Wave wave = Wave::Sine;
  float start = 0;
  float duration = 0.2f;
  float frequency = 440;
  float frequencyEnd = 440;
  float gain = 0.5f;
  float attack = 0.005f;
  float decay = 0;
  float release = 0.02f;
  std::uint32_t seed = 1;
};

class RecipeReader {
 public:
  RecipeReader(const std::string& name, Log& log) : name_(name), log_(log) {}

  // The number at `key`, clamped to [lo, hi]; the default when absent or not a number.
  float number(const Json& object, const char* key, float fallback, float lo, float hi) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) {
      complain(std::string("\"") + key + "\" is not a number");
      return fallback;
    }
    const double value = it->get<double>();
    if (value < lo || value > hi) complain(std::string("\"") + key + "\" is out of range");
    // Clamped while still a double, so a number too large for a float comes back as the upper
    // bound instead of overflowing in the cast.
    return static_cast<float>(std::clamp(value, static_cast<double>(lo), static_cast<double>(hi)));
  }

  Wave wave(const Json& object) {
    auto it = object.find("wave");
    if (it == object.end()) return Wave::Sine;
    // The type is checked first because get throws on a JSON value that is not a string; such a
    // value ends at the complaint below.
    const std::string w = it->is_string() ? it->get<std::string>() : std::string();
    if (w == "sine") return Wave::Sine;
    if (w == "triangle") return Wave::Triangle;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "noise") return Wave::Noise;
    complain("unknown wave, using sine");
    return Wave::Sine;
  }

  void complain(const std::string& what) { log_.warning("Sound " + name_ + ": " + what); }

 private:
  const std::string& name_;
  Log& log_;
};

Partial readPartial(const Json& p, RecipeReader& in) {
  Partial out;
  out.wave = in.wave(p);
  out.start = in.number(p, "start", 0, 0, kSynthMaxSeconds);
  out.duration = in.number(p, "duration", 0.2f, 0, kSynthMaxSeconds);
  // Up to just below the Nyquist frequency; below 20 Hz nothing is heard.
  const float nyquist = kSynthSampleRate * 0.45f;
  out.frequency = in.number(p, "frequency", 440, 20, nyquist);
  // The fallback is the start frequency after clamping, which makes the glide ratio exactly 1. The
  // lower bound of 20 also keeps that ratio's divisor above zero.
  out.frequencyEnd = in.number(p, "frequencyEnd", out.frequency, 20, nyquist);
  out.gain = in.number(p, "gain", 0.5f, 0, 1);
  out.attack = in.number(p, "attack", 0.005f, 0, kSynthMaxSeconds);
  out.decay = in.number(p, "decay", 0, 0, kSynthMaxSeconds);
  out.release = in.number(p, "release", 0.02f, 0, kSynthMaxSeconds);
  out.seed = static_cast<std::uint32_t>(in.number(p, "seed", 1, 1, 1e9f));
  // Attack and release share the partial's time; if they ask for more, both shrink.
  const float edges = out.attack + out.release;
  // Both shrink by the same factor, keeping their proportion: attack 0.3 and release 0.1 in a
  // partial of 0.2 s are halved to 0.15 and 0.05.
  if (edges > out.duration && edges > 0) {
    out.attack *= out.duration / edges;
    out.release *= out.duration / edges;
  }
  return out;
}

// The level from 0 to 1 at `t` seconds into the partial. The release multiplies whatever the
// attack or decay has reached, so it fades from there without a jump. With attack 0.01 and decay
// 0.08, the level at 0.09 s is 1/e, about 0.37. A zero attack never reaches its division, since t
// is not negative.
float envelope(const Partial& p, float t) {
  float level = 1;
  if (t < p.attack) {
    level = t / p.attack;
  } else if (p.decay > 0) {
    level = std::exp(-(t - p.attack) / p.decay);
  }
  const float untilEnd = p.duration - t;
  if (p.release > 0 && untilEnd < p.release) level *= std::max(0.0f, untilEnd / p.release);
  return level;
}

// Band-limited square and saw: a sum of harmonics below the Nyquist frequency, so high notes do
// not alias into harsh noise.
float additive(Wave wave, double phase, float frequency) {
  // Bounds the work per sample for low notes. At 440 Hz this cap ends the sum; at 5000 Hz the
  // frequency limit does, after the fourth harmonic.
  constexpr int kMaxHarmonics = 16;
  const double twoPi = 2 * std::numbers::pi;
  float sum = 0;
  for (int k = 1; k <= kMaxHarmonics && k * frequency < kSynthSampleRate * 0.5f; ++k) {
    if (wave == Wave::Square && k % 2 == 0) continue;
    // The alternating signs make the saw a ramp that passes through zero at phase 0, so it starts
    // without a step.
    const float weight = wave == Wave::Saw && k % 2 == 0 ? -1.0f / k : 1.0f / k;
    sum += weight * static_cast<float>(std::sin(twoPi * k * phase));
  }
  return sum * (wave == Wave::Square ? 4.0f / std::numbers::pi_v<float> : 2.0f / std::numbers::pi_v<float>);
}

// Adds the partial to what is already in `out`, so partials may overlap and their order hardly
// matters. The buffer never grows: samples past its end are dropped.
void renderPartial(const Partial& p, std::vector<float>& out) {
  const auto first = static_cast<std::size_t>(std::lround(p.start * kSynthSampleRate));
  const auto count = static_cast<std::size_t>(std::lround(p.duration * kSynthSampleRate));
  // Besides saving work, this keeps a zero duration away from the division in the glide below.
  if (count == 0 || p.gain <= 0) return;
  const double ratio = static_cast<double>(p.frequencyEnd) / p.frequency;
  double phase = 0;
  std::uint32_t noise = p.seed ? p.seed : 1;
  float lowPassed = 0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSynthSampleRate;
    // Equal times cover equal musical intervals: a glide from 880 to 220 Hz passes 440 Hz halfway
    // through.
    const auto f = static_cast<float>(p.frequency * std::pow(ratio, static_cast<double>(t) / p.duration));
    float v = 0;
    switch (p.wave) {
      case Wave::Sine:
        v = static_cast<float>(std::sin(2 * std::numbers::pi * phase));
        break;
      case Wave::Triangle:
        // Runs from 1 at phase 0 down to -1 at 0.5 and back, which holds only while the phase
        // stays in 0 to 1.
        v = static_cast<float>(4 * std::abs(phase - 0.5) - 1);
        break;
      case Wave::Square:
      case Wave::Saw:
        v = additive(p.wave, phase, f);
        break;
      case Wave::Noise: {
        // xorshift32: cheap, and the same seed always gives the same clip.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        const float white = static_cast<float>(noise) / 2147483648.0f - 1.0f;
        // A one-pole low-pass at `frequency`, scaled back to the white noise's loudness.
        const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * f / kSynthSampleRate);
        lowPassed += a * (white - lowPassed);
        // The narrower the filter, the larger the factor: at 1000 Hz a is about 0.13 and the
        // factor about 3.7.
        v = lowPassed * std::sqrt((2.0f - a) / a);
        break;
      }
    }
    out[first + i] += v * p.gain * envelope(p, t);
    // The phase is summed step by step rather than computed as frequency times time, so a changing
    // pitch bends the wave without breaks. Dropping whole turns keeps it in the range the triangle
    // needs.
    phase += static_cast<double>(f) / kSynthSampleRate;
    phase -= std::floor(phase);
  }
}

AudioClip silent(std::string name) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kSynthSampleRate;
  clip.samples.assign(static_cast<std::size_t>(kSilentSeconds * kSynthSampleRate), 0.0f);
  return clip;
}

}  // namespace

// Reads the partials first, because the clip's default length is where the latest one ends, then
// mixes them into a zeroed buffer, and last applies gain, tail fade and peak limit in one order:
// the peak must be measured on the finished samples.
AudioClip synthesize(const nlohmann::ordered_json& recipe, std::string name, Log& log) {
  RecipeReader in(name, log);
  if (!recipe.is_object()) {
    in.complain("the recipe is not an object; silent");
    return silent(std::move(name));
  }
  auto list = recipe.find("partials");
  if (list == recipe.end() || !list->is_array() || list->empty()) {
    in.complain("no \"partials\" list; silent");
    return silent(std::move(name));
  }
  if (list->size() > kMaxPartials) in.complain("more than 32 partials; the rest are ignored");

  std::vector<Partial> partials;
  float end = 0;
  for (const auto& p : *list) {
    if (partials.size() == kMaxPartials) break;
    if (!p.is_object()) {
      in.complain("a partial is not an object; skipped");
      continue;
    }
    partials.push_back(readPartial(p, in));
    end = std::max(end, partials.back().start + partials.back().duration);
  }
  // The outer min matters for the default, which `number` returns unclamped: a partial starting at
  // 4 s and lasting 3 s would give 7.
  const float seconds = std::min(in.number(recipe, "duration", end, 0, kSynthMaxSeconds), kSynthMaxSeconds);
  if (partials.empty() || seconds <= 0) {
    in.complain("nothing to play; silent");
    return silent(std::move(name));
  }

  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kSynthSampleRate;
  clip.samples.assign(static_cast<std::size_t>(std::lround(seconds * kSynthSampleRate)), 0.0f);
  for (const auto& p : partials) renderPartial(p, clip.samples);

  const float gain = in.number(recipe, "gain", 1, 0, 1);
  const auto tail =
      std::min(clip.samples.size(), static_cast<std::size_t>(kTailFadeSeconds * kSynthSampleRate));
  float peak = 0;
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    float& s = clip.samples[i];
    s *= gain;
    const std::size_t left = clip.samples.size() - i;
    // With a tail of 88 samples the factor falls from 87/88 to exactly 0 on the last sample.
    if (left <= tail) s *= static_cast<float>(left - 1) / static_cast<float>(tail);
    peak = std::max(peak, std::abs(s));
  }
  // Only ever scales down, so quiet recipes stay quiet. Once a mix exceeds the limit, its gain no
  // longer changes the loudness: peaks of 2.4 and 1.5 both end at 0.9.
  if (peak > kSynthPeak) {
    const float scale = kSynthPeak / peak;
    for (float& s : clip.samples) s *= scale;
  }
  return clip;
}

}  // namespace tb
