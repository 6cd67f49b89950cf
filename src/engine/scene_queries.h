// Lookups the app and the shell share: the visible node with a name, a node's centre on the
// canvas, and a click delivered through the pointer path at a canvas point.
#pragma once

#include <string>

#include "engine/math.h"

namespace tb {

class Node;
class World;

// The first node in draw order with this name that is active in the hierarchy.
Node* FindVisibleNode(World& world, const std::string& name);
Vec2 CanvasCentre(const Node& node);
// A press and release at the same point, routed like a touch.
void ClickAt(World& world, Vec2 canvasPoint);

}  // namespace tb
