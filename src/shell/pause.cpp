/*
 * Pairs each showing of the node with one clock pause and each hiding with one resume.
 */
#include "shell/pause.h"

#include "engine/context.h"

namespace tb {

void Pause::onEnable() { context().clock().pause(); }
void Pause::onDisable() { context().clock().resume(); }

}  // namespace tb
