#include "games/rings/ring_cell_template.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/node.h"
#include "games/rings/ring.h"
#include "games/rings/ring_mark.h"
#include "games/rings/rings_controller.h"
#include "themes/set_theme_color.h"

namespace tb {
namespace {

struct SlotLook {
  const char* name;
  float diameter;      // fraction of the cell side
  int marks;           // how many marks go round it
  float firstMarkDeg;  // where the first one sits, so the marks of neighbouring rings do not line up
};
constexpr SlotLook kSlots[] = {
    {"BigRing", 0.86f, 4, 45}, {"MiddleRing", 0.6f, 4, 0}, {"SmallRing", 0.34f, 3, 90}};
constexpr float kThickness = 0.1f;  // ring width, fraction of the cell side
constexpr float kMarkSize = 0.085f;

}  // namespace

std::shared_ptr<const AnimatorController> RingCellTemplate::RingAnimations() {
  using T = AnimTrack::Target;
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = "Shown";
  c->states = {
      {"Shown", 0, false, "", {{T::Scale, {{0, 1}}}, {T::Alpha, {{0, 1}}}}},
      // A short settle as the cell takes its rings.
      {"SetColor", 0.14f, false, "", {{T::Scale, {{0, 0.93f}, {0.14f, 1}}}, {T::Alpha, {{0, 1}}}}},
      // The ring widens as it fades away, and stays hidden until it is painted again.
      {"Fade", 0.3f, false, "", {{T::Scale, {{0, 1}, {0.3f, 1.22f}}}, {T::Alpha, {{0, 1}, {0.3f, 0}}}}},
  };
  c->transitions = {{Ring::colorTrigger, "", "SetColor"}, {Ring::fadeTrigger, "", "Fade"}};
  return c;
}

std::shared_ptr<const AnimatorController> RingCellTemplate::ClearAnimations() {
  using T = AnimTrack::Target;
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = "Idle";
  c->states = {
      {"Idle", 0, false, "", {{T::Alpha, {{0, 0}}}}},
      // A disc of the cleared colour bursts out of the cell and fades.
      {"Clear",
       0.45f,
       false,
       "Idle",
       {{T::Scale, {{0, 0.35f}, {0.45f, 1.1f}}}, {T::Alpha, {{0, 0.6f}, {0.45f, 0}}}}},
  };
  c->transitions = {{RingsController::clearTrigger, "", "Clear"}};
  return c;
}

RingsController& RingCellTemplate::Instantiate(Node& parent, const std::string& name) const {
  Node& root = parent.createChild(name);
  root.rect().anchorMin = root.rect().anchorMax = {0, 0};
  root.rect().sizeDelta = size;
  const float side = std::min(size.x, size.y);

  Node& flash = root.createChild("ClearFlash");
  flash.rect().anchorAt({0.5f, 0.5f}, {side * 0.9f, side * 0.9f});
  auto& flashImage = flash.setGraphic<Image>();
  flashImage.shape = Shape::Circle;
  flashImage.raycastTarget = false;
  auto& flashAnimator = flash.addBehaviour<Animator>(ClearAnimations());

  const auto ringAnimations = RingAnimations();
  Ring* rings[3] = {};
  for (int i = 0; i < 3; ++i) {
    const SlotLook& look = kSlots[i];
    Node& r = root.createChild(look.name);
    const float d = side * look.diameter;
    r.rect().anchorAt({0.5f, 0.5f}, {d, d});
    auto& image = r.setGraphic<Image>();
    image.shape = Shape::Ring;
    image.thickness = side * kThickness;
    image.color = {0, 0, 0, 0};
    image.raycastTarget = false;
    r.addBehaviour<Animator>(ringAnimations);  // before the ring, which finds it when it wakes
    auto& ring = r.addBehaviour<Ring>();
    const float markRadius = (d - side * kThickness) / 2;
    for (int m = 0; m < look.marks; ++m) {
      ring.marks.push_back(&AddRingMarkNode(
          r, markRadius, look.firstMarkDeg + 360.0f * static_cast<float>(m) / static_cast<float>(look.marks),
          side * kMarkSize));
    }
    rings[i] = &ring;
  }

  Node& outline = root.createChild("Outline");
  outline.rect().stretch(side * 0.035f);
  auto& outlineImage = outline.setGraphic<Image>();
  outlineImage.shape = Shape::Outline;
  outlineImage.radius = 0.14f;
  outlineImage.thickness = std::max(3.0f, side * 0.025f);
  outlineImage.raycastTarget = false;
  outline.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Text);
  outline.alpha = 0.55f;  // softer than the keyboard cursor, which names one cell
  outline.setActive(false);

  auto& cell = root.addBehaviour<RingsController>();
  cell.bigRing = rings[0];
  cell.middleRing = rings[1];
  cell.smallRing = rings[2];
  cell.outline = &outline;
  cell.animatedImage = &flashImage;
  cell.animator = &flashAnimator;
  return cell;
}

}  // namespace tb
