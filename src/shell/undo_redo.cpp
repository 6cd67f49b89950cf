#include "shell/undo_redo.h"

#include "core/board_game.h"
#include "engine/button.h"
#include "engine/context.h"
#include "engine/input.h"
#include "engine/node.h"
#include "shell/game_selector.h"

namespace tb {
namespace {

// What a dimmed control keeps of its colour.
constexpr float kDimmedAlpha = 0.35f;

void Dim(Button& button, bool available) {
  button.interactable = available;
  if (Node* icon = button.node().find("Icon"); icon && icon->image()) {
    icon->image()->color.a = available ? 1.0f : kDimmedAlpha;
  }
}

}  // namespace

void UndoRedo::start() {
  track(undo_.onClick.connect([this] { Request(Step::Back); }));
  track(redo_.onClick.connect([this] { Request(Step::Forward); }));
  ShowAvailable();
}

void UndoRedo::update(float) {
  ReadKeys();
  // One step a frame: the board a step builds has to start before it can take the next.
  if (!requests_.empty() && TakeRequest()) requests_.pop_front();
  ShowAvailable();
}

void UndoRedo::ReadKeys() {
  const Input& input = context().input();
  // A panel over the game has the keyboard; the board's keys are not its own.
  if (input.captured()) return;
  if (input.keyDown(Key::U, kNoModifier) || input.keyDown(Key::Z, kCtrl)) Request(Step::Back);
  if (input.keyDown(Key::Y, kNoModifier) || input.keyDown(Key::Y, kCtrl) ||
      input.keyDown(Key::Z, kCtrl | kShift))
    Request(Step::Forward);
}

bool UndoRedo::TakeRequest() {
  auto* board = dynamic_cast<BoardGame*>(selector_.currentGame());
  if (!board || selector_.IsLocked()) {
    requests_.clear();  // nothing to step through: a request must not wait for the next game
    return false;
  }
  // A move still running settles first; an ended game stays busy for good and steps at once.
  if (!board->Started() || board->MoveInProgress() || (board->IsAnimating() && !selector_.GameOverShown()))
    return false;
  const bool stepped = requests_.front() == Step::Back ? board->StepBack() : board->StepForward();
  if (stepped) {
    selector_.RebuildCurrentGame();
    if (auto* built = dynamic_cast<BoardGame*>(selector_.currentGame())) built->ResumeStep();
  }
  return true;
}

void UndoRedo::ShowAvailable() {
  const auto* board = dynamic_cast<const BoardGame*>(selector_.currentGame());
  const bool open = board && !selector_.IsLocked();
  Dim(undo_, open && board->UndoCount() > 0);
  Dim(redo_, open && board->RedoCount() > 0);
}

}  // namespace tb
