// One sound as a scene object holds it: the clip and how to play it. The pitch is set by whoever
// plays it (a random pitch per play, say) just before `play`. A source has one voice: playing it
// while it still sounds starts it again from the beginning rather than adding a second, so a
// quick run of merges does not pile up overlapping copies of one sound.
#pragma once

#include <memory>

#include "engine/audio.h"

namespace tb {

struct AudioSource {
  std::shared_ptr<const AudioClip> clip;
  float pitch = 1.0f;
  float volume = 1.0f;
  VoiceId voice = 0;  // the voice it last started

  // Starts the clip from the beginning; a source without a clip plays nothing.
  void play(Audio& audio) { voice = audio.play(clip, pitch, volume, voice); }
};

}  // namespace tb
