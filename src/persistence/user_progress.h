// The player's progress: coins, bought items, partial purchases and the game last shown, kept
// as one JSON text under "UserProgress" in the preference store. It is also the registry of the
// games' saved states: games fetch, register and store their state through it, and the current
// theme lives in the current game's state. One instance per context, loaded on first use.
//
// C++ names: each read/write property of the record is read as `Coins()` and written with
// `SetCoins(n)` (likewise CurrentGameId, CurrentThemeId); operations keep their own names.
// Every write that changes the record stores it whole and only then raises ProgressUpdate, so a
// listener always finds the store up to date.
//
// A stored value that is not used exactly as it stands is never thrown away: whatever its type,
// it is copied to "<key>.unreadable" (a later one to "<key>.unreadable.2", and so on, never over
// an earlier copy), the reason is logged, and the record starts from its defaults where it could
// not be read. That covers values that are not text, texts that are not a JSON object (or hold
// a NUL byte) or nest deeper than any record, members of the wrong type, and numbers no game can
// produce (a negative score or balance, a score above the best). One value gets one copy, however
// many times it is read. The games add their own checks of the board through KeepUnreadable.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/signal.h"
#include "persistence/game_state.h"
#include "persistence/purchase_progress.h"

namespace tb {

class Context;
class Log;
class PrefStore;

class UserProgress {
 public:
  static constexpr std::string_view StoreKey = "UserProgress";
  // Appended to a key to keep a text that could not be read.
  static constexpr std::string_view UnreadableSuffix = ".unreadable";

  // Loads the record from the context's store (use Current rather than constructing one).
  explicit UserProgress(Context& context);
  ~UserProgress() = default;
  UserProgress(const UserProgress&) = delete;
  UserProgress& operator=(const UserProgress&) = delete;

  // The context's single instance, loaded on the first call.
  static UserProgress& Current(Context& context);

  // Raised after every stored change of coins, purchases, purchase progress, current game or
  // current theme.
  Signal<> ProgressUpdate;

  std::int32_t Coins() const { return coins; }
  void SetCoins(std::int32_t value);

  // Empty until a game has been opened.
  const std::string& CurrentGameId() const { return currentGameId; }
  void SetCurrentGameId(const std::string& value);

  // The themeId of the current game's state; empty when there is none (no such state, or no
  // theme chosen).
  std::string CurrentThemeId();
  // Sets the current game's theme, stores that game's state and the record, then notifies.
  // When the current game has no state the change is logged and dropped.
  void SetCurrentThemeId(const std::string& value);

  bool IsItemPurchased(std::string_view item) const;
  // Appends the item (twice if bought twice), stores, notifies.
  void OnItemPurchased(const std::string& item);

  // The value of the item's first entry; 0 when it has none.
  std::int32_t GetItemPurchaseProgress(std::string_view item) const;
  // Replaces every entry of the item by one (item, value) at the end, stores, notifies.
  void SetItemPurchaseProgress(const std::string& item, std::int32_t value);

  // The state of game `id` as a T (GameState or a subclass); nullptr for an empty id or when
  // nothing is cached as a T and nothing is stored. A state cached as another type is replaced
  // by a T read from the store, if the store has one; otherwise it stays cached.
  template <class T>
  std::shared_ptr<T> GetGameState(const std::string& id);
  // The same for a caller that knows the record's type only as what `makeState` makes (a game's
  // registration): a cached state counts when it is of exactly that type.
  std::shared_ptr<GameState> GetGameState(const std::string& id,
                                          const std::function<std::shared_ptr<GameState>()>& makeState);
  // Caches `state` as the one state of `id` (nullptr removes it). Stores and notifies nothing.
  void SetGameState(const std::string& id, std::shared_ptr<GameState> state);
  // Writes the cached state of `id` under the key `id`; nothing when none is cached.
  void SaveGameState(const std::string& id);
  // Stores `text` as the state of `id` and forgets the cached one, so the game's next fetch
  // reads it the way a resume does (undo and redo bring a stored moment back this way).
  void ReplaceStoredGameState(const std::string& id, const std::string& text);
  // Writes the record under "UserProgress". Does not notify.
  void Save();

  // Copies the value stored under `key`, whatever its type, to the first free key of
  // "<key>.unreadable", "<key>.unreadable.2", … and logs `why` it is not used as it stands.
  // Returns the copy's key (empty when nothing is stored under `key`).
  std::string KeepUnreadable(const std::string& key, const std::string& why);
  // The JSON object stored under `key` (which must hold a value); nothing, with the value kept
  // aside and `what` named in the log, when the value is not text, holds a NUL byte, nests
  // deeper than any record or is not a JSON object. Every record of the store is read through it.
  std::optional<OrderedJson> ReadStoredObject(const std::string& key, const char* what);

  template <class V>
  void visit(V& v) {
    v("coins", coins);
    v("purchasedItems", purchasedItems);
    v("purchaseInProgress", purchaseInProgress);
    v("currentGameId", currentGameId);
  }

 private:
  bool hasStoredState_(const std::string& id) const;
  // Reads the object under `id` into the fresh `state`, which names what its type would not take.
  void readStoredState_(const std::string& id, GameState& state);
  // Stores the record, then notifies.
  void changed_();

  PrefStore& prefs_;
  Log& log_;
  std::map<std::string, std::shared_ptr<GameState>, std::less<>> gameStates;
  std::int32_t coins = 0;
  std::vector<std::string> purchasedItems;
  std::vector<PurchaseProgress> purchaseInProgress;
  std::string currentGameId;
};

template <class T>
std::shared_ptr<T> UserProgress::GetGameState(const std::string& id) {
  static_assert(std::is_base_of_v<GameState, T>, "game states are GameState or derive from it");
  if (id.empty()) return nullptr;
  if (auto it = gameStates.find(id); it != gameStates.end()) {
    if (auto cached = std::dynamic_pointer_cast<T>(it->second)) return cached;
  }
  if (!hasStoredState_(id)) return nullptr;
  auto state = std::make_shared<T>();
  readStoredState_(id, *state);
  gameStates[id] = state;
  return state;
}

}  // namespace tb
