#include "shell/pause.h"

#include "engine/context.h"

namespace tb {

void Pause::onEnable() { context().clock().setTimeScale(0); }
void Pause::onDisable() { context().clock().setTimeScale(1); }

}  // namespace tb
