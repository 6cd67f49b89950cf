// A cell of the rings board: three concentric ring slots (big, middle, small), each empty (-1)
// or holding a colour index into the theme's ring colours. It fits a piece's pattern when every
// ring of the pattern finds its slot free, notices when its three rings share one colour
// (MergeColor), and clears a colour in two steps: the slots at once, the rings' fade a quarter
// of a second later. The same view, unchanged, is the body of the draggable piece.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/numbered_brick.h"
#include "engine/math.h"
#include "engine/signal.h"

namespace tb {

class Animator;
class Image;
class Node;
class Ring;
class ThemePreset;

using RingSlots = std::array<std::int32_t, 3>;

class RingsController final : public NumberedBrick {
 public:
  static constexpr std::int32_t emptyColor = -1;
  static constexpr const char* clearTrigger = "Clear";
  static constexpr float kClearDelay = 0.25f;
  static constexpr const char* kNotEnoughColors = "Current theme has not enough ring colors";

  Signal<int> MergeColor;
  Ring* bigRing = nullptr;
  Ring* middleRing = nullptr;
  Ring* smallRing = nullptr;
  Node* outline = nullptr;         // the outline image's object: shown while a dragged piece fits here
  Image* animatedImage = nullptr;  // tinted with the colour being cleared
  Animator* animator = nullptr;    // plays the clear on animatedImage
  RingSlots ringStates{emptyColor, emptyColor, emptyColor};

  std::vector<Ring*> Rings() const { return {bigRing, middleRing, smallRing}; }
  Vec2 Position() const;
  bool IsFull() const { return FreeStates() == 0; }
  int FreeStates() const;
  std::vector<int> GetColors() const;
  bool CanMerge(const RingSlots& values) const;
  // Writes every ring of the pattern over its slot, repaints, then looks for one colour. The
  // caller has checked CanMerge.
  void Merge(const RingSlots& values);
  // Fills one slot if it is empty, and repaints; an occupied slot is left as it is.
  void Merge(int index, int value);
  void Clear(int color);
  void Highlight(bool value) const;
  bool Highlighted() const;

  void UpdateColors(const ThemePreset& theme) override;

 private:
  void CheckForOneColor();
  void Animate(int color);
  void ClearColors(int color);
  void RepaintWithCurrentTheme();
  // The current theme has a ring colour for `color`; logs the error when it has not.
  bool ThemeHasColor(int color);
};

}  // namespace tb
