#include "shell/shell_shortcuts.h"

#include <string>

#include "engine/context.h"
#include "engine/event_system.h"
#include "engine/node.h"
#include "engine/scene_queries.h"
#include "engine/world.h"

namespace tb {
namespace {

// Only a control a tap would reach: under an open card the key does nothing (a tap there would
// be a tap beside the card, which puts it away).
void click(World& world, const std::string& name) {
  Node* target = FindVisibleNode(world, name);
  if (!target) return;
  const Vec2 at = CanvasCentre(*target);
  const Node* hit = world.events().raycast(at);
  if (hit && hit->isDescendantOf(*target)) ClickAt(world, at);
}

}  // namespace

void ShellShortcuts::update(float) {
  const Input& input = context().input();
  if (input.keyDown(Key::N)) click(world(), "restart");
  if (input.keyDown(Key::M)) click(world(), "sfx");
}

}  // namespace tb
