// An overlay opened and closed by a toggle: switching `showToggle` on shows `content`, off hides
// it; every button of `hideButtons` switches the toggle off. The theme shop builds on it.
#pragma once

#include <vector>

#include "engine/behaviour.h"

namespace tb {

class Button;
class Node;
class Toggle;

class Panel : public Behaviour {
 public:
  Panel(Toggle* showToggle, std::vector<Button*> hideButtons, Node* content)
      : showToggle(showToggle), hideButtons(std::move(hideButtons)), content(content) {}

  virtual void Show();
  virtual void Hide();

  Toggle* showToggle;
  std::vector<Button*> hideButtons;
  Node* content;

 protected:
  void awake() override;

 private:
  void OnOptionsToggleClick(bool value);
};

}  // namespace tb
