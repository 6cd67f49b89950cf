// One tile of the theme shop: sample bricks in the theme's button colours on its field colour,
// what is still to pay (empty when owned), the ads mark for an unowned ads-priced theme, and a
// check mark on the current theme's tile. It repaints on every theme change and purchase.
#pragma once

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/signal.h"

namespace tb {

class Button;
class Node;
class ThemePreset;

class ThemePreview final : public Behaviour {
 public:
  struct Parts {
    Button* button = nullptr;
    std::vector<Node*> bricks;
    std::vector<Node*> background;
    Node* price = nullptr;
    Node* ads = nullptr;
    std::vector<Node*> checkMarks;
    Node* unavailable = nullptr;  // shown over a theme whose asset could not be read
  };
  explicit ThemePreview(Parts parts) : parts_(std::move(parts)) {}

  const std::shared_ptr<ThemePreset>& Theme() const { return theme; }
  void SetTheme(std::shared_ptr<ThemePreset> value);

  Signal<ThemePreview&> Click;

 protected:
  void awake() override;
  void onEnable() override { UpdateTheme(); }
  void start() override { UpdateTheme(); }

 private:
  void UpdateTheme();
  void OnClick() { Click.emit(*this); }

  Parts parts_;
  std::shared_ptr<ThemePreset> theme;
};

}  // namespace tb
