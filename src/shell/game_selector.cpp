/*
 * Sends paging, purchases and rebuild requests through one operation, UpdateCurrentGame, which
 * removes the old board, builds the one for the preset at currentGameIndex_ and then sets the
 * surrounding controls by whether that game is locked. awake takes the starting index from the
 * stored game id and connects the controls after the first build. A game's end, minimising and
 * maximising keep the board: they resize it through animator triggers and switch covers, time
 * scale or nearby nodes as each case needs.
 */
#include "shell/game_selector.h"

#include "core/base_game_controller.h"
#include "core/game_registry.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"
#include "persistence/user_progress.h"
#include "shell/board_factory.h"
#include "shell/controls_caption.h"
#include "shell/monetize_button.h"
#include "shell/price_label.h"
#include "shell/toggle.h"
#include "shell/ui_factory.h"
#include "shell/unlock_effect.h"

namespace tb {

GameSelector::GameSelector(Parts parts) : parts_(std::move(parts)) {}

// Null when the index points outside the list. The index starts at 0, so an empty list gives null
// too, and callers must check.
const GamePreset* GameSelector::currentPreset() const {
  const auto& presets = parts_.gamePresets;
  return currentGameIndex_ >= 0 && currentGameIndex_ < static_cast<std::int32_t>(presets.size())
             ? &presets[static_cast<std::size_t>(currentGameIndex_)]
             : nullptr;
}

bool GameSelector::IsLocked() const {
  const GamePreset* preset = currentPreset();
  // A price value below 1 counts as free, so such a game is never looked up among the purchases.
  if (!preset || preset->price.value < 1) return false;
  return !UserProgress::Current(context()).IsItemPurchased(preset->id);
}

// No flag is kept: the panel node's own active state is the answer, so switching that node also
// changes what CoverBoard and MaximizeCurrentGame do.
bool GameSelector::GameOverShown() const { return parts_.gameOver && parts_.gameOver->activeSelf(); }

void GameSelector::awake() {
  const auto& presets = parts_.gamePresets;
  if (presets.empty()) {
    context().log().error("GameSelector: there are no games to show");
    return;
  }
  const std::string stored = UserProgress::Current(context()).CurrentGameId();
  // -1 marks "not found" until the search ends; it must be replaced before UpdateCurrentGame,
  // which does nothing without a valid preset.
  currentGameIndex_ = -1;
  for (std::size_t i = 0; i < presets.size(); ++i) {
    if (presets[i].id == stored) {
      currentGameIndex_ = static_cast<std::int32_t>(i);
      break;
    }
  }
  if (currentGameIndex_ < 0) {
    // First launch, or a stored game this build does not have (its save stays in the store).
    if (!stored.empty())
      context().log().warning("GameSelector: no game \"" + stored + "\" here; the first game opens");
    currentGameIndex_ = 0;
  }
  UpdateCurrentGame();
  if (parts_.next) track(parts_.next->onClick.connect([this] { OnNextClick(); }));
  if (parts_.previous) track(parts_.previous->onClick.connect([this] { OnPreviousClick(); }));
  if (parts_.monetizeButton) {
    track(parts_.monetizeButton->PurchaseComplete.connect([this] { OnGamePurchased(); }));
  }
}

void GameSelector::UpdateCurrentGame() {
  const GamePreset* preset = currentPreset();
  if (!preset) return;
  // Dropped before the old board is destroyed; only an unlocked game is connected again below.
  gameOverConnection_.disconnect();
  // The old board (and the game's own controls) go before the new board exists, so two boards
  // never share the screen, the save store or the notifications.
  if (currentGame_) currentGame_->node().destroyImmediate();
  currentGame_ = nullptr;
  if (parts_.controlsArea) {
    while (parts_.controlsArea->childCount() > 0) parts_.controlsArea->child(0).destroyImmediate();
  }
  minimized_ = false;

  const GameDefinition* game = GameRegistry::Of(context()).Find(preset->controller);
  // An unregistered controller leaves `game` null and counts as having no controls, so the later
  // uses of `game` are guarded by hasControls.
  const bool hasControls = game && game->buildControls;
  if (parts_.arrange) parts_.arrange(hasControls);
  if (parts_.boardArea) {
    // A notice left by an earlier preset that gave no board would otherwise stay under the new
    // one.
    if (Node* notice = parts_.boardArea->find(kCannotLoadNode)) notice->destroyImmediate();
    currentGame_ = CreateBoard(*parts_.boardArea, *preset);
    // A preset that gives no board says so where the board would be, rather than leave the page
    // empty; why is in the log.
    if (!currentGame_) {
      const Vec2 area = parts_.boardArea->size();
      Localize(MakeText(*parts_.boardArea, kCannotLoadNode, {"This game cannot be loaded", 40, true},
                        area * 0.5f, {area.x * 0.9f, 160}),
               "game_cannot_load");
    }
  }
  if (parts_.controlsArea) {
    parts_.controlsArea->setActive(hasControls);
    // The controls are built against the live board, so without a board their area stays empty.
    if (currentGame_ && hasControls) {
      game->buildControls(*currentGame_, *parts_.controlsArea);
      if (!game->controlsCaption.empty()) ControlsCaption::Add(*parts_.controlsArea, game->controlsCaption);
    }
  }
  auto& progress = UserProgress::Current(context());
  progress.SetCurrentGameId(preset->id);

  for (std::size_t i = 0; i < parts_.toggles.size(); ++i) {
    if (parts_.toggles[i]) parts_.toggles[i]->setIsOn(static_cast<std::int32_t>(i) == currentGameIndex_);
  }
  // Hidden before CoverBoard runs, because CoverBoard leaves the controls uncovered while this
  // panel is active.
  if (parts_.gameOver) parts_.gameOver->setActive(false);

  const bool locked = IsLocked();
  context().clock().setTimeScale(locked ? 0 : 1);
  if (parts_.priceLabel) parts_.priceLabel->node().setActive(locked);
  if (parts_.monetizeButton) parts_.monetizeButton->node().setActive(locked);
  if (parts_.restartButton) parts_.restartButton->setActive(!locked);
  if (parts_.lockedBox) parts_.lockedBox->setActive(locked);
  CoverBoard(locked);

  if (!locked) {
    if (currentGame_) gameOverConnection_ = currentGame_->GameOver.connect([this] { OnGameOver(); });
    return;
  }
  if (parts_.priceLabel) parts_.priceLabel->SetPrice(preset->id, preset->price);
  ResetTriggers();
  // A locked game's board is shown at the middle size, behind its cover.
  Fire(MiddleField);
  if (parts_.monetizeButton) parts_.monetizeButton->SetPrice(preset->id, preset->price);
}

void GameSelector::OnNextClick() {
  const auto count = static_cast<std::int32_t>(parts_.gamePresets.size());
  if (count == 0) return;
  // Wraps at the end: with 3 games, index 2 gives 3 % 3 = 0.
  currentGameIndex_ = (currentGameIndex_ + 1) % count;
  UpdateCurrentGame();
}

void GameSelector::OnPreviousClick() {
  const auto count = static_cast<std::int32_t>(parts_.gamePresets.size());
  if (count == 0) return;
  currentGameIndex_ -= 1;
  // Wraps at the start: with 3 games, index 0 becomes -1, then 2.
  if (currentGameIndex_ < 0) currentGameIndex_ += count;
  UpdateCurrentGame();
}

void GameSelector::OnGamePurchased() {
  const GamePreset* preset = currentPreset();
  if (!preset) return;
  // Recorded before the update, so that IsLocked finds the purchase and the rebuilt board comes up
  // uncovered with time running.
  UserProgress::Current(context()).OnItemPurchased(preset->id);
  UpdateCurrentGame();
  if (parts_.boardArea) UnlockEffect::Play(*parts_.boardArea);
}

void GameSelector::OnGameOver() {
  ResetTriggers();
  Fire(MiddleField);
  // The panel must be active before CoverBoard, which reads GameOverShown to keep the controls'
  // blocker off the card. The signal goes last, so its listeners find the panel already shown.
  if (parts_.gameOver) parts_.gameOver->setActive(true);
  CoverBoard(true);
  if (parts_.restartButton) parts_.restartButton->setActive(false);
  GameOverShownSignal.emit();
}

void GameSelector::MinimizeCurrentGame(bool value) {
  if (!value) {
    MaximizeCurrentGame();
    return;
  }
  minimized_ = true;
  context().clock().setTimeScale(0);
  ResetTriggers();
  Fire(SmallField);
  if (parts_.navigation) parts_.navigation->setActive(false);
  if (parts_.restartButton) parts_.restartButton->setActive(false);
  if (parts_.lockedBox) parts_.lockedBox->setActive(false);
}

// Undoes MinimizeCurrentGame without rebuilding the board. Minimising never touches the covers, so
// an open game has none to remove here.
void GameSelector::MaximizeCurrentGame() {
  minimized_ = false;
  ResetTriggers();
  if (parts_.navigation) parts_.navigation->setActive(true);
  if (parts_.lockedBox) parts_.lockedBox->setActive(IsLocked());
  // A locked or ended game returns at the middle size under its cover, and its restart control
  // stays hidden.
  if (IsLocked() || GameOverShown()) {
    Fire(MiddleField);
    CoverBoard(true);
    return;
  }
  context().clock().setTimeScale(1);
  Fire(BigField);
  if (parts_.restartButton) parts_.restartButton->setActive(true);
}

void GameSelector::CoverBoard(bool covered) {
  if (parts_.fieldBlocker) parts_.fieldBlocker->setActive(covered);
  // The game's own controls give their place to the game-over card, so there is nothing of
  // theirs to cover then, and a blocker over their area would lie over the card.
  if (parts_.controlsBlocker) {
    parts_.controlsBlocker->setActive(covered && parts_.controlsArea && parts_.controlsArea->activeSelf() &&
                                      !GameOverShown());
  }
  if (currentGame_) currentGame_->HoldInput(covered);
}

// Called before each new size is fired, so an earlier request still pending on the animator cannot
// compete with the new one.
void GameSelector::ResetTriggers() {
  if (!currentGame_ || !currentGame_->fieldAnimator) return;
  for (const char* trigger : {BigField, MiddleField, SmallField})
    currentGame_->fieldAnimator->resetTrigger(trigger);
}

void GameSelector::Fire(const char* trigger) {
  if (currentGame_ && currentGame_->fieldAnimator) currentGame_->fieldAnimator->setTrigger(trigger);
}

}  // namespace tb
