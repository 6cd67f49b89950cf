/*
 * Ties an overlay to its toggle: the hide buttons only switch the toggle off, and its value signal
 * then hides the content, so closing by button leaves both in agreement.
 */
#include "shell/panel.h"

#include "engine/button.h"
#include "engine/node.h"
#include "shell/toggle.h"

namespace tb {

void Panel::awake() {
  if (showToggle)
    track(showToggle->onValueChanged.connect([this](bool value) { OnOptionsToggleClick(value); }));
  for (Button* button : hideButtons) {
    if (button)
      track(button->onClick.connect([this] {
        if (showToggle) showToggle->setIsOn(false);
      }));
  }
}

void Panel::Show() {
  if (!content) return;
  content->setActive(true);
  // Last among its siblings, it is drawn over them.
  content->setAsLastSibling();
}

void Panel::Hide() {
  if (content) content->setActive(false);
}

void Panel::OnOptionsToggleClick(bool value) {
  if (value) {
    Show();
  } else {
    Hide();
  }
}

}  // namespace tb
