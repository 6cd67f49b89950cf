#include "shell/shell_shortcuts.h"

#include <string>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/scene_queries.h"
#include "engine/world.h"

namespace tb {
namespace {

void click(World& world, const std::string& name) {
  if (Node* target = FindVisibleNode(world, name)) ClickAt(world, CanvasCentre(*target));
}

}  // namespace

void ShellShortcuts::update(float) {
  const Input& input = context().input();
  if (input.keyDown(Key::N)) click(world(), "restart");
  if (input.keyDown(Key::M)) click(world(), "sfx");
}

}  // namespace tb
