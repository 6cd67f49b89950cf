/*
 * Plays a one-shot ring over a node, together with the "unlock" sound. Play builds the ring as a
 * child of that node and attaches the behaviour, whose update then grows and fades it until it
 * destroys its own node.
 */
#include "shell/unlock_effect.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/sound_bank.h"
#include "themes/set_theme_color.h"

namespace tb {
namespace {

constexpr float kStartScale = 0.3f;
// The ring's side is 0.8 of the node's shorter side, so it ends at 1.12 times that side, slightly
// past its edge.
constexpr float kEndScale = 1.4f;

}  // namespace

UnlockEffect& UnlockEffect::Play(Node& over) {
  Node& n = over.createChild("UnlockEffect");
  const Vec2 size = over.size();
  const float side = std::min(size.x, size.y) * 0.8f;
  n.rect().sizeDelta = {side, side};
  n.rect().localScale = {kStartScale, kStartScale, 1};
  auto& ring = n.setGraphic<Image>();
  ring.shape = Shape::Ring;
  ring.thickness = side * 0.06f;
  ring.raycastTarget = false;
  n.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Button);
  n.context().audio().play(n.context().sounds().clip("unlock"), 1.0f);
  return n.addBehaviour<UnlockEffect>();
}

void UnlockEffect::update(float dt) {
  elapsed_ += dt;
  const float t = std::clamp(elapsed_ / kSeconds, 0.0f, 1.0f);
  // Ease-out: quick to swell, slow to settle, fading as it goes.
  const float eased = 1 - (1 - t) * (1 - t);
  // Halfway, t = 0.5 gives eased = 0.75 and a scale of 1.125, with alpha at 0.5.
  const float scale = kStartScale + (kEndScale - kStartScale) * eased;
  node().rect().localScale = {scale, scale, 1};
  if (Graphic* g = node().graphic()) g->color.a = 1 - t;
  if (t >= 1) node().destroy();
}

}  // namespace tb
