/*
 * Keeps the three slots of a cell and its picture in step. Merging writes slots and repaints the
 * whole cell; merging a full pattern then also looks for a single colour and emits MergeColor.
 * Clearing empties the slots at once and leaves the flash and fade to a delayed call, which reads
 * the slots again before touching a ring.
 */
#include "games/rings/rings_controller.h"

#include <algorithm>

#include "core/move_helper.h"
#include "engine/animator.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/node.h"
#include "games/rings/ring.h"
#include "themes/theme_controller.h"

namespace tb {

Vec2 RingsController::Position() const { return node().worldPosition(); }

int RingsController::FreeStates() const {
  return static_cast<int>(std::count(ringStates.begin(), ringStates.end(), emptyColor));
}

std::vector<int> RingsController::GetColors() const {
  std::vector<int> colors;
  for (int s : ringStates) {
    if (s != emptyColor) colors.push_back(s);
  }
  return colors;
}

bool RingsController::CanMerge(const RingSlots& values) const {
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Pattern {2, -1, -1} fits a cell holding {-1, 3, -1} but not one holding {0, -1, -1}; an
    // all-empty pattern fits anywhere.
    if (values[i] != emptyColor && ringStates[i] != emptyColor) return false;
  }
  return true;
}

void RingsController::Merge(const RingSlots& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] != emptyColor) ringStates[i] = values[i];
  }
  // Painted before the check, so the ring that completes a colour is visible until the fade.
  RepaintWithCurrentTheme();
  CheckForOneColor();
}

void RingsController::Merge(int index, int value) {
  // An index out of range is ignored. Filling a slot this way never emits MergeColor.
  if (index < 0 || index >= static_cast<int>(ringStates.size())) return;
  auto& slot = ringStates[static_cast<std::size_t>(index)];
  if (slot != emptyColor) return;
  slot = value;
  RepaintWithCurrentTheme();
}

void RingsController::CheckForOneColor() {
  // Without this, three empty slots would count as one shared colour, -1.
  if (FreeStates() > 0) return;
  // Copied because the slots may already be empty when Animate needs the colour.
  const int c = ringStates[0];
  if (std::any_of(ringStates.begin(), ringStates.end(), [c](int s) { return s != c; })) return;
  // The game's handler empties the colour everywhere, this cell included, before the flash.
  MergeColor.emit(c);
  Animate(c);
}

void RingsController::Animate(int color) {
  const auto& theme = *ThemeController::Instance(context()).CurrentTheme();
  // A colour outside the theme keeps the previous tint, but the flash still plays.
  if (animatedImage && color >= 0 && color < static_cast<int>(theme.spriteColors.size())) {
    animatedImage->color = theme.spriteColors[static_cast<std::size_t>(color)];
  }
  if (animator) animator->setTrigger(clearTrigger);
}

void RingsController::Clear(int color) { ClearColors(color); }

void RingsController::ClearColors(int color) {
  // The negative test keeps -1 from matching empty slots, since ThemeHasColor accepts negative
  // values.
  if (color < 0 || !ThemeHasColor(color)) return;
  std::vector<std::size_t> cleared;
  for (std::size_t i = 0; i < ringStates.size(); ++i) {
    if (ringStates[i] != color) continue;
    ringStates[i] = emptyColor;
    cleared.push_back(i);
  }
  // Only the picture waits: the slots are free for the game at once. A slot filled again within
  // the wait keeps its new ring visible.
  MoveHelper::DelayedCall(node(), kClearDelay, [this, color, cleared] {
    Animate(color);
    const auto rings = Rings();
    // Clearing 2 from {2, 5, 2} records slots 0 and 2; if slot 0 receives a 4 during the wait,
    // only the ring of slot 2 fades.
    for (std::size_t i : cleared) {
      if (rings[i] && ringStates[i] == emptyColor) rings[i]->Fade();
    }
  });
}

void RingsController::Highlight(bool value) const {
  if (outline) outline->setActive(value);
}

bool RingsController::Highlighted() const { return outline && outline->activeSelf(); }

bool RingsController::ThemeHasColor(int color) {
  const auto& current = *ThemeController::Instance(context()).CurrentTheme();
  if (color < static_cast<int>(current.spriteColors.size())) return true;
  context().log().error(kNotEnoughColors);
  return false;
}

void RingsController::RepaintWithCurrentTheme() {
  UpdateColors(*ThemeController::Instance(context()).CurrentTheme());
}

void RingsController::UpdateColors(const ThemePreset& theme) {
  const auto rings = Rings();
  // Wiping every ring first leaves empty slots transparent; a ring still waiting to fade vanishes
  // at once.
  for (Ring* ring : rings) {
    if (ring) ring->Clear();
  }
  for (std::size_t i = 0; i < ringStates.size(); ++i) {
    const int state = ringStates[i];
    if (state < 0) continue;
    // The size is checked against the current theme, the colours come from `theme`.
    if (!ThemeHasColor(state)) return;
    if (!rings[i] || state >= static_cast<int>(theme.spriteColors.size())) continue;
    const auto index = static_cast<std::size_t>(state);
    rings[i]->SetColor(theme.spriteColors[index]);
    std::optional<RingMark> mark;
    // A colour beyond the theme's mark list is drawn without a mark.
    if (index < theme.ringMarks.size()) mark = RingMarkNamed(theme.ringMarks[index]);
    // Colours past the end share the last label colour: with 3 labels, index 5 uses label 2. The
    // empty test also keeps size() - 1 from wrapping around.
    const Color markColor = theme.labelColors.empty()
                                ? Color{0, 0, 0, 1}
                                : theme.labelColors[std::min(index, theme.labelColors.size() - 1)];
    rings[i]->SetMark(mark, markColor);
  }
}

}  // namespace tb
