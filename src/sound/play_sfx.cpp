#include "sound/play_sfx.h"

#include "engine/context.h"

namespace tb {

void PlaySfx::Play() {
  Context& ctx = context();
  if (!source.clip && !clipName.empty()) source.clip = ctx.sounds().clip(clipName);
  // Drawn even when the bounds are equal, so the random sequence of a seeded run does not
  // depend on how each effect happens to be configured.
  source.pitch = ctx.random().value(minPitch, maxPitch);
  source.play(ctx.audio());
}

void PlaySfx::onEnable() {
  if (playOnAwake) Play();
}

}  // namespace tb
