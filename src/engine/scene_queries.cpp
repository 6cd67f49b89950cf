/*
 * Finds nodes by walking the world's tree and clicks through its pointer events.
 */
#include "engine/scene_queries.h"

#include "engine/node.h"
#include "engine/world.h"

namespace tb {

Node* FindVisibleNode(World& world, const std::string& name) {
  Node* found = nullptr;
  World::visit(world.root(), [&](Node& n) {
    // The visit goes on after a match, so !found keeps the first one.
    if (!found && n.name() == name && n.activeInHierarchy()) found = &n;
  });
  return found;
}

Vec2 CanvasCentre(const Node& node) {
  const auto c = node.worldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

void ClickAt(World& world, Vec2 p) {
  world.events().pointerDown(p);
  world.events().pointerUp(p);
}

}  // namespace tb
