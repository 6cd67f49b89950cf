// Turns a small JSON recipe into a sound clip, so the game's clicks and chimes are made from numbers
// we wrote rather than recorded files. A recipe is a list of partials, each a wave with a pitch
// glide and an envelope, mixed into one mono clip at 44.1 kHz:
//
//   { "gain": 0.8,                       // whole clip, 0 … 1 (default 1)
//     "duration": 0.3,                   // seconds; default: where the last partial ends
//     "partials": [
//       { "wave": "sine",                // sine | triangle | square | saw | noise
//         "start": 0.0,                  // seconds after the clip starts
//         "duration": 0.2,               // seconds, release included
//         "frequency": 880,              // Hz at the start (noise: low-pass cut-off)
//         "frequencyEnd": 660,           // Hz at the end, an exponential glide (default: no glide)
//         "gain": 0.5,
//         "attack": 0.005,               // seconds of linear rise
//         "decay": 0.08,                 // time constant of the exponential fall after the attack
//                                        // (0 = no fall: held at full level)
//         "release": 0.03,               // seconds of linear fade at the partial's end
//         "seed": 7 } ] }                // noise only: the same seed gives the same clip
//
// Every field has a default and a sane range; a recipe that makes no sense gives a short silent
// clip and a log line, never a crash, and no clip lasts longer than five seconds.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio.h"

namespace tb {

class Log;

constexpr int kSynthSampleRate = 44100;
constexpr float kSynthMaxSeconds = 5.0f;
// The loudest sample a synthesised clip may hold: a recipe that sums louder is scaled down.
constexpr float kSynthPeak = 0.9f;

AudioClip synthesize(const nlohmann::ordered_json& recipe, std::string name, Log& log);

}  // namespace tb
