/*
 * Tries the waiting canvas change on every update, requesting frames while one is pending.
 */
#include "shell/canvas_change.h"

#include "shell/main_screen.h"

namespace tb {

void CanvasChange::update(float) { screen_.ApplyPendingCanvas(); }

bool CanvasChange::wantsFrames() const { return screen_.CanvasPending(); }

}  // namespace tb
