// One sound as a scene object holds it: the clip and how to play it. The pitch is set by whoever
// plays it (a random pitch per play, say) just before `play`.
#pragma once

#include <memory>

#include "engine/audio.h"

namespace tb {

struct AudioSource {
  std::shared_ptr<const AudioClip> clip;
  float pitch = 1.0f;
  float volume = 1.0f;

  // Starts the clip from the beginning; a source without a clip plays nothing.
  void play(Audio& audio) const { audio.play(clip, pitch, volume); }
};

}  // namespace tb
