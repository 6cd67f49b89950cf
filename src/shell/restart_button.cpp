#include "shell/restart_button.h"

#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/pref_store.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"

namespace tb {

void RestartButton::start() {
  if (auto* button = node().getBehaviour<Button>()) track(button->onClick.connect([this] { OnClick(); }));
}

void RestartButton::OnClick() {
  auto& progress = UserProgress::Current(context());
  // The ended game and the progress record go to the file together.
  PrefStore::Batch together(context().prefs());
  const std::string id = progress.CurrentGameId();
  if (auto state = progress.GetGameState<GameState>(id)) {
    state->SetIsGameOver(true);
    progress.SaveGameState(id);
  } else {
    // A board always registers its state when it starts; without one there is nothing to end.
    context().log().warning("RestartButton: game \"" + id + "\" has no saved state yet");
  }
  progress.Save();
  if (reload_) reload_();
}

}  // namespace tb
