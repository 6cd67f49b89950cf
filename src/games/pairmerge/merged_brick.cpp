/*
 * Shows a brick at its top number as a picture, leaves other numbers to the base class's
 * colouring, and hands turns to the shared rotation helper.
 */
#include "games/pairmerge/merged_brick.h"

#include "core/move_helper.h"
#include "engine/graphic.h"
#include "engine/node.h"
#include "themes/theme_preset.h"

namespace tb {

void MergedBrick::UpdateColors(const ThemePreset& theme) {
  if (!IsMaxNumber()) {
    NumberedBrick::UpdateColors(theme);
    return;
  }
  if (label) label->setActive(false);
  if (labelImage) {
    labelImage->setActive(true);
    if (auto* image = labelImage->image()) {
      image->shape = Shape::Picture;
      image->picture = xBrick;
      if (!theme.labelColors.empty()) image->color = theme.labelColors.back();
    }
  }
  // An empty colour list leaves the sprite's colour as it was, since back() on an empty vector is
  // undefined.
  if (sprite && !theme.spriteColors.empty()) sprite->color = theme.spriteColors.back();
}

void MergedBrick::DoRotate(float targetRotation, std::function<void()> onComplete) {
  MoveHelper::DoRotation(node(), targetRotation, std::move(onComplete));
}

}  // namespace tb
