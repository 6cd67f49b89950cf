// Loading and storing the progress record, and the registry of the games' saved states.
#include "persistence/user_progress.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/pref_store.h"

namespace tb {
namespace {

// Keeps a stored text that cannot be read next to its key, so a damaged save is never lost
// by the fresh record that replaces it.
void keepUnreadable(PrefStore& prefs, Log& log, const std::string& key, const std::string& text,
                    const char* what) {
  const std::string backup = key + std::string(UserProgress::UnreadableSuffix);
  log.error("UserProgress: " + std::string(what) + " under \"" + key +
            "\" is not a JSON object; it is kept under \"" + backup + "\" and a fresh one is used");
  prefs.setString(backup, text);
}

}  // namespace

UserProgress::UserProgress(Context& context) : prefs_(context.prefs()), log_(context.log()) {
  const std::string key(StoreKey);
  const std::string text = prefs_.getString(key, "{}");
  log_.info("UserProgress : " + text);
  if (!readJsonText(*this, text)) keepUnreadable(prefs_, log_, key, text, "the progress record");
}

UserProgress& UserProgress::Current(Context& context) { return context.service<UserProgress>(); }

void UserProgress::SetCoins(std::int32_t value) {
  coins = value;
  changed_();
}

void UserProgress::SetCurrentGameId(const std::string& value) {
  currentGameId = value;
  changed_();
}

std::string UserProgress::CurrentThemeId() {
  auto state = GetGameState<GameState>(currentGameId);
  return state ? state->ThemeId() : std::string();
}

void UserProgress::SetCurrentThemeId(const std::string& value) {
  auto state = GetGameState<GameState>(currentGameId);
  if (!state) {
    log_.error("UserProgress: cannot set the theme \"" + value + "\": the current game \"" + currentGameId +
               "\" has no saved state yet");
    return;
  }
  state->SetThemeId(value);
  SetGameState(currentGameId, state);
  SaveGameState(currentGameId);
  changed_();
}

bool UserProgress::IsItemPurchased(std::string_view item) const {
  return std::find(purchasedItems.begin(), purchasedItems.end(), item) != purchasedItems.end();
}

void UserProgress::OnItemPurchased(const std::string& item) {
  purchasedItems.push_back(item);
  changed_();
}

std::int32_t UserProgress::GetItemPurchaseProgress(std::string_view item) const {
  auto it = std::find_if(purchaseInProgress.begin(), purchaseInProgress.end(),
                         [&](const PurchaseProgress& p) { return p.item == item; });
  return it == purchaseInProgress.end() ? 0 : it->value;
}

void UserProgress::SetItemPurchaseProgress(const std::string& item, std::int32_t value) {
  std::erase_if(purchaseInProgress, [&](const PurchaseProgress& p) { return p.item == item; });
  purchaseInProgress.emplace_back(item, value);
  changed_();
}

void UserProgress::SetGameState(const std::string& id, std::shared_ptr<GameState> state) {
  if (state) {
    gameStates[id] = std::move(state);
  } else {
    gameStates.erase(id);
  }
}

void UserProgress::SaveGameState(const std::string& id) {
  auto it = gameStates.find(id);
  if (it == gameStates.end() || !it->second) return;
  prefs_.setString(id, toJsonText(*it->second));
}

void UserProgress::Save() { prefs_.setString(StoreKey, toJsonText(*this)); }

bool UserProgress::hasStoredState_(const std::string& id) const { return prefs_.hasKey(id); }

void UserProgress::readStoredState_(const std::string& id, GameState& state) {
  const std::string text = prefs_.getString(id);
  if (!readJsonText(state, text)) keepUnreadable(prefs_, log_, id, text, "the saved game state");
}

void UserProgress::changed_() {
  Save();
  ProgressUpdate.emit();
}

}  // namespace tb
