#include "games/falling/input_controller.h"

#include "engine/context.h"

namespace tb {

InputController::Commands& InputController::Of(Context& context) { return context.service<Commands>(); }

// A command nobody listens to (no board shown) is simply dropped.
void InputController::OnLeft() const { Of(context()).Left.emit(); }
void InputController::OnRight() const { Of(context()).Right.emit(); }
void InputController::OnDown() const { Of(context()).Down.emit(); }
void InputController::OnMove(int value) const { Of(context()).Move.emit(value); }

}  // namespace tb
