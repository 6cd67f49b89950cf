// One sound effect with a random pitch, so a sound repeated many times in a row does not grate.
// The game controllers hold several (click, landing, merging) and call Play at their moments;
// an effect on a transient object (spawned for a merge, say) sounds each time it is enabled.
#pragma once

#include <string>

#include "engine/audio_source.h"
#include "engine/behaviour.h"

namespace tb {

class PlaySfx : public Behaviour {
 public:
  PlaySfx() = default;
  // The engine enables a behaviour as it is added, so a sound meant to play on appearing has to
  // be configured when it is made.
  explicit PlaySfx(AudioSource source, float minPitch = 1.0f, float maxPitch = 1.0f, bool playOnAwake = true)
      : source(std::move(source)), minPitch(minPitch), maxPitch(maxPitch), playOnAwake(playOnAwake) {}

  AudioSource source;
  // The sound bank's clip of this name, made at the first Play when the source has none: building
  // a board then synthesises nothing (a headless run may never play it, and a window's sounds are
  // being made on another thread meanwhile).
  std::string clipName;
  float minPitch = 1.0f;
  float maxPitch = 1.0f;
  bool playOnAwake = true;

  // Picks a pitch in [minPitch, maxPitch] and starts the sound from the beginning.
  void Play();

 protected:
  void onEnable() override;
};

}  // namespace tb
