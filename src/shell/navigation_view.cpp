/*
 * Builds the paging bar: a button at each end and, between them, a row with one dot per game. Each
 * dot pairs a Toggle with a PageDot, which shows or hides the dot's inner disc as the toggle
 * changes, so whoever switches the toggles moves the mark without touching the graphics. The bar,
 * both buttons and the toggles are handed back in a Navigation; the buttons' clicks are left for
 * its receiver to connect.
 */
#include <algorithm>

#include "engine/button.h"
#include "engine/layout_group.h"
#include "engine/node.h"
#include "shell/screen_layout.h"
#include "shell/screen_views.h"
#include "shell/toggle.h"
#include "shell/ui_factory.h"
#include "themes/control_colors.h"

namespace tb {
namespace {

// A page indicator: a ring while off, filled while on, in a colour that stands out from the
// background in every theme.
class PageDot final : public Behaviour {
 public:
  PageDot(Toggle& toggle, Node& fill) : toggle_(toggle), fill_(fill) {}

 protected:
  void awake() override {
    track(toggle_.onValueChanged.connect([this](bool on) { fill_.setActive(on); }));
    // Matches the disc to the state the toggle already has, without waiting for a change.
    fill_.setActive(toggle_.isOn());
  }

 private:
  Toggle& toggle_;
  Node& fill_;
};

}  // namespace

Navigation BuildNavigation(Node& root, std::size_t games, const ScreenLayout& layout) {
  Navigation nav;
  Node& bar = root.createChild("Navigation");
  const Vec2 size = layout.navigation.size;
  const float side = layout.pagingSide;
  bar.rect().anchorAt({0, 0}, size);
  bar.rect().anchoredPosition = layout.navigation.centre;
  nav.navigation = &bar;

  Node& previous = MakeIconControl(bar, "previous", "Icons/previous", {side / 2, size.y / 2}, side);
  // Relies on MakeIconControl having given both the control and its Icon child a SetThemeColor;
  // only their colour roles are changed here.
  previous.getBehaviour<SetThemeColor>()->colorType = SetThemeColor::ColorType::Button;
  previous.find("Icon")->getBehaviour<SetThemeColor>()->colorType = SetThemeColor::ColorType::Label;
  nav.previous = &previous.addBehaviour<Button>();
  Node& next = MakeIconControl(bar, "next", "Icons/next", {size.x - side / 2, size.y / 2}, side);
  next.getBehaviour<SetThemeColor>()->colorType = SetThemeColor::ColorType::Button;
  next.find("Icon")->getBehaviour<SetThemeColor>()->colorType = SetThemeColor::ColorType::Label;
  nav.next = &next.addBehaviour<Button>();

  // The dots take what the two buttons leave, with a gap at each side.
  Node& dots = bar.createChild("Indicators");
  // A bar 600 wide with sides of 80 leaves 600 - 160 - 32 = 408, a gap of 16 at each side; on wide
  // bars the row stops at 440.
  dots.rect().anchorAt({0, 0}, {std::min(440.0f, size.x - 2 * side - 32), 40});
  dots.rect().anchoredPosition = {size.x / 2, size.y / 2};
  dots.addBehaviour<LayoutGroup>(LayoutGroup::Axis::Horizontal, 14.0f);
  for (std::size_t i = 0; i < games; ++i) {
    Node& dot = dots.createChild("Indicator " + std::to_string(i));
    dot.rect().sizeDelta = {22, 22};
    auto& ring = dot.setGraphic<Image>();
    ring.shape = Shape::Ring;
    ring.thickness = 3;
    ring.raycastTarget = false;
    dot.addBehaviour<SetThemeColor>(control_colors::kPageDot);
    Node& fill = dot.createChild("On");
    fill.rect().stretch();
    auto& disc = fill.setGraphic<Image>();
    disc.shape = Shape::Circle;
    disc.raycastTarget = false;
    fill.addBehaviour<SetThemeColor>(control_colors::kPageDot);
    auto& toggle = dot.addBehaviour<Toggle>();
    // The dot only displays the page: its graphics take no touch, and code alone switches its
    // toggle.
    toggle.interactable = false;
    dot.addBehaviour<PageDot>(toggle, fill);
    nav.indicators.push_back(&toggle);
  }
  return nav;
}

}  // namespace tb
