/*
 * Holds the input capture for as long as the behaviour is enabled.
 */
#include "engine/key_capture.h"

#include "engine/context.h"
#include "engine/input.h"

namespace tb {

void KeyCapture::onEnable() { context().input().capture(); }
void KeyCapture::onDisable() { context().input().release(); }

}  // namespace tb
