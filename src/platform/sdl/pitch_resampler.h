// Changes a clip's pitch by resampling it: a clip played at pitch p is read as if recorded at
// p times its rate, so it sounds p times higher and lasts 1/p as long. Done once as a voice
// starts, with SDL's own resampler, so the mixer only ever copies samples.
#pragma once

#include <vector>

#include "engine/audio.h"

namespace tb {

constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

// The clip's samples at `outputRate`, played at `pitch` (clamped to kMinPitch … kMaxPitch).
std::vector<float> resampleForPitch(const AudioClip& clip, float pitch, int outputRate);

}  // namespace tb
