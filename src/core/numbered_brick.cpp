/*
 * Paints a brick from the theme and its colour index, and runs its moves and animations on its own
 * node. Changing the colour index, starting and a theme change all lead to UpdateColors, which
 * tolerates missing parts and empty tables. Moves and animations report their end through
 * callbacks, and a path is a chain in which each finished move starts the next.
 */
#include "core/numbered_brick.h"

#include <algorithm>
#include <string>

#include "core/move_helper.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "themes/theme_controller.h"

namespace tb {
namespace {

// With seven entries, index 9 gives 6 and -1 gives 0. The 0 for an empty table is no valid index,
// so callers check for emptiness first.
int clampIndex(int index, std::size_t size) {
  if (size == 0) return 0;
  return std::clamp(index, 0, static_cast<int>(size) - 1);
}

}  // namespace

void NumberedBrick::SetNumber(int number) {
  number_ = number;
  if (label && label->text()) label->text()->text = std::to_string(number);
}

void NumberedBrick::SetColorIndex(int colorIndex) {
  colorIndex_ = colorIndex;
  UpdateColors(*ThemeController::Instance(context()).CurrentTheme());
}

void NumberedBrick::start() {
  auto& themes = ThemeController::Instance(context());
  UpdateColors(*themes.CurrentTheme());
  track(themes.ThemeChanged.connect([this](const ThemePreset& theme) { UpdateColors(theme); }));
}

void NumberedBrick::onDestroy() { isDestroyed_ = true; }

void NumberedBrick::UpdateColors(const ThemePreset& theme) {
  // Decides which of the two label nodes is active; the other is switched off, so the number is
  // not shown twice.
  const bool asText = theme.label.labelType == LabelType::Text;
  const auto pick = [this](const std::vector<Color>& table) {
    return table[clampIndex(colorIndex_, table.size())];
  };
  if (label) {
    label->setActive(asText);
    if (auto* text = label->text(); text && !theme.labelColors.empty()) text->color = pick(theme.labelColors);
  }
  if (labelImage) {
    labelImage->setActive(!asText);
    auto* image = labelImage->image();
    // Without any sprites the picture and its colour stay as they were, though the node is already
    // active.
    if (image && !asText && theme.label.collection && !theme.label.collection->sprites.empty()) {
      const auto& sprites = theme.label.collection->sprites;
      image->picture = sprites[clampIndex(colorIndex_, sprites.size())];
      if (!theme.labelColors.empty()) image->color = pick(theme.labelColors);
    }
  }
  if (sprite && !theme.spriteColors.empty()) sprite->color = pick(theme.spriteColors);
}

void NumberedBrick::DoLocalMove(Vec2 position, std::function<void()> onComplete) {
  MoveHelper::LocalMove(node(), position, moveDuration, std::move(onComplete));
}

void NumberedBrick::DoLocalPath(std::shared_ptr<std::vector<Vec2>> path, std::function<void()> onComplete) {
  // Also the end of every walk: after three points the fourth call finds the list empty and
  // reports completion. A path empty from the outset completes at once, inside the call.
  if (!path || path->empty()) {
    if (onComplete) onComplete();
    return;
  }
  // Copied, since erasing the front would invalidate a reference to it. The list is shared, so a
  // caller that keeps it sees it shrink.
  const Vec2 next = path->front();
  path->erase(path->begin());
  DoLocalMove(next, [this, path, onComplete = std::move(onComplete)]() mutable {
    DoLocalPath(std::move(path), std::move(onComplete));
  });
}

void NumberedBrick::fire(const char* trigger) {
  // A brick without an Animator skips the trigger.
  if (auto* animator = node().getBehaviour<Animator>()) animator->setTrigger(trigger);
}

void NumberedBrick::DoLandingAnimation(std::function<void()> onComplete) {
  fire("Land");
  // Completion comes from a fixed delay, not from the Animator, so it arrives even when no
  // animation plays.
  MoveHelper::DelayedCall(node(), kAnimationCompletion, std::move(onComplete));
}

void NumberedBrick::DoMergingAnimation(std::function<void()> onComplete) {
  fire("Merge");
  MoveHelper::DelayedCall(node(), kAnimationCompletion, std::move(onComplete));
}

void NumberedBrick::DoBlinkingAnimation() { fire("Blink"); }
void NumberedBrick::DoStopBlinking() { fire("Default"); }

}  // namespace tb
