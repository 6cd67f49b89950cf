// Loading and storing the progress record, and the registry of the games' saved states.
#include "persistence/user_progress.h"

#include <algorithm>
#include <typeinfo>

#include "engine/context.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/printable_text.h"

namespace tb {
namespace {

// Words the found type for the log sentence in ReadStoredObject, which asks only about values that
// are not text.
const char* describe(PrefStore::ValueType type) {
  switch (type) {
    case PrefStore::ValueType::Integer:
      return "an integer";
    case PrefStore::ValueType::Other:
      return "a real number or binary data";
    default:
      return "text";
  }
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

// Starts from the member defaults and takes over what the stored record holds. Corrections made
// here stay in memory: the record itself is not written back until the next Save.
UserProgress::UserProgress(Context& context) : prefs_(context.prefs()), log_(context.log()) {
  const std::string key(StoreKey);
  const std::string text = prefs_.typeOf(key) == PrefStore::ValueType::Text ? prefs_.getString(key) : "{}";
  // The stored text goes to the log as it is, but cut and escaped: it may be huge or hold
  // control bytes that would garble the terminal.
  log_.info("UserProgress : " + PrintableText(text));
  // No key means a first start, so the defaults stand and no flaw is reported.
  if (!prefs_.hasKey(key)) return;
  const auto json = ReadStoredObject(key, "the progress record");
  if (!json) return;
  // Asked before reading, because afterwards a refused member looks the same as one that was
  // stored with its default value.
  const auto wrong = WrongMembers(*this, *json);
  readJson(*this, *json);
  if (!wrong.empty()) {
    KeepUnreadable(key, "the progress record has members of the wrong type (" + joined(wrong) +
                            "); they start at their defaults");
  }
  if (coins < 0) {
    KeepUnreadable(key, "the progress record has a negative coin balance (" + std::to_string(coins) +
                            "); the balance starts at 0");
    coins = 0;
  }
}

UserProgress& UserProgress::Current(Context& context) { return context.service<UserProgress>(); }

// The value is not compared with the old one: setting the same balance again still writes the
// record and notifies.
void UserProgress::SetCoins(std::int32_t value) {
  coins = value;
  changed_();
}

void UserProgress::SetCurrentGameId(const std::string& value) {
  currentGameId = value;
  changed_();
}

// Not const, because the fetch may load the game's state from the store and cache it.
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
  // The game's record and the progress record go to the file together.
  PrefStore::Batch together(prefs_);
  // The state is shared with whoever fetched it, so a running game sees the new theme at once.
  // SaveGameState also writes everything else that object holds at this moment, not only the
  // theme.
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
  // All entries of the item go before the new one is added, so duplicates collapse: (a,1), (b,2),
  // (a,3) with a set to 5 becomes (b,2), (a,5).
  std::erase_if(purchaseInProgress, [&](const PurchaseProgress& p) { return p.item == item; });
  purchaseInProgress.emplace_back(item, value);
  changed_();
}

void UserProgress::SetGameState(const std::string& id, std::shared_ptr<GameState> state) {
  if (state) {
    gameStates[id] = std::move(state);
  } else {
    // Erasing rather than keeping a null entry matters: GetGameState dereferences the entry it
    // finds without a check.
    gameStates.erase(id);
  }
}

void UserProgress::SaveGameState(const std::string& id) {
  auto it = gameStates.find(id);
  if (it == gameStates.end() || !it->second) return;
  prefs_.setString(id, toJsonText(*it->second));
}

std::shared_ptr<GameState> UserProgress::GetGameState(
    const std::string& id, const std::function<std::shared_ptr<GameState>()>& makeState) {
  if (id.empty()) return nullptr;
  // Made even when a state is cached, since its type is what the cached one is compared with. It
  // doubles as the object the stored text is read into.
  auto state = makeState();
  if (auto it = gameStates.find(id); it != gameStates.end()) {
    const GameState& cached = *it->second;
    const GameState& fresh = *state;
    // Both references are polymorphic, so typeid gives the real classes. A cached GameStateMerged
    // does not count as a plain GameState here, while the template overload would accept it
    // through its dynamic cast.
    if (typeid(cached) == typeid(fresh)) return it->second;
  }
  if (!hasStoredState_(id)) return nullptr;
  readStoredState_(id, *state);
  // Replaces a cached state of another type. Anyone still holding that older object keeps it
  // alive, but SaveGameState no longer writes it.
  gameStates[id] = state;
  return state;
}

void UserProgress::ReplaceStoredGameState(const std::string& id, const std::string& text) {
  prefs_.setString(id, text);
  // With the old state still cached, the next fetch would return it and the next save would
  // overwrite the text just stored.
  gameStates.erase(id);
}

void UserProgress::Save() { prefs_.setString(StoreKey, toJsonText(*this)); }

bool UserProgress::hasStoredState_(const std::string& id) const { return prefs_.hasKey(id); }

std::string UserProgress::KeepUnreadable(const std::string& key, const std::string& why) {
  if (!prefs_.hasKey(key)) return {};
  const std::string base = key + std::string(UnreadableSuffix);
  const auto numbered = [&](int n) { return n == 1 ? base : base + "." + std::to_string(n); };
  // Finds the first free number. With copies under ".unreadable" and ".unreadable.2" it stops at
  // 3, and the value is then compared with copy 2. Only that latest copy is compared, so a value
  // equal to an older one gets a new copy.
  int n = 1;
  while (prefs_.hasKey(numbered(n))) ++n;
  // Two flaws of one value (a wrong member and a bad board, say, or one value read first as a
  // plain state and then as the game's own) share one copy, whatever its type.
  const bool sameAsLast = n > 1 && prefs_.sameValue(numbered(n - 1), key);
  const std::string copy = numbered(sameAsLast ? n - 1 : n);
  if (!sameAsLast) prefs_.copyValue(key, copy);
  log_.error("UserProgress: " + why + "; the stored value of \"" + PrintableText(key) +
             "\" is kept under \"" + PrintableText(copy) + "\"");
  // The key is returned, and the reason logged, also when an existing copy is shared.
  return copy;
}

// The checks run from the outside in: the type before the text is fetched, then the raw text, then
// the parsed value. Each refusal keeps the value aside and returns nothing, leaving the caller
// with its defaults.
std::optional<OrderedJson> UserProgress::ReadStoredObject(const std::string& key, const char* what) {
  const auto type = prefs_.typeOf(key);
  if (type != PrefStore::ValueType::Text) {
    KeepUnreadable(key, std::string(what) + " is stored as " + describe(type) +
                            ", not as JSON text; a fresh one is used");
    return std::nullopt;
  }
  const std::string text = prefs_.getString(key);
  if (const auto nul = text.find('\0'); nul != std::string::npos) {
    KeepUnreadable(key, std::string(what) + " holds a NUL byte at position " + std::to_string(nul) +
                            "; a fresh one is used");
    return std::nullopt;
  }
  // Measured on the text before parsing, so one nested beyond the limit is never built into a
  // tree.
  if (JsonNestingDepth(text) > kMaxJsonDepth) {
    KeepUnreadable(key, std::string(what) + " nests deeper than " + std::to_string(kMaxJsonDepth) +
                            " levels, deeper than any saved record; a fresh one is used");
    return std::nullopt;
  }
  OrderedJson json = parseJsonText(text);
  // Valid JSON of another kind, such as an array or a bare number, is refused as well as text that
  // does not parse.
  if (json.is_discarded() || !json.is_object()) {
    KeepUnreadable(key, std::string(what) + " is not a JSON object; a fresh one is used");
    return std::nullopt;
  }
  return json;
}

void UserProgress::readStoredState_(const std::string& id, GameState& state) {
  auto json = ReadStoredObject(id, "the saved game state");
  if (!json) return;
  // Taken while the object is still as stored, before negative scores are removed from it below.
  const auto wrong = state.wrongMembers(*json);
  // No game produces a negative score: such a score is taken as damage and starts at 0.
  std::vector<std::string> negative;
  for (const char* member : {"score", "topScore"}) {
    auto it = json->find(member);
    // A score stored as a string is left to the wrong-member check. Comparing as a double covers
    // integers and fractions alike.
    if (it != json->end() && it->is_number() && it->get<double>() < 0) negative.emplace_back(member);
  }
  // Only the parsed object loses the member, so the fresh state keeps its default of 0 while the
  // stored text still shows the negative number for KeepUnreadable to copy.
  for (const auto& member : negative) json->erase(member);
  readJson(state, *json);
  if (!wrong.empty()) {
    KeepUnreadable(id, "the saved game state has members of the wrong type (" + joined(wrong) +
                           "); they start at their defaults");
  }
  if (!negative.empty()) {
    KeepUnreadable(id, "the saved game state has a negative " + joined(negative) + "; it starts at 0");
  }
  // The best only ever rises with the score, so a score above it is damage too; the best is
  // raised to it rather than the score lowered, so no point the player made is lost.
  if (state.Score() > state.TopScore()) {
    // This can follow the negative check on the same record: score 10 with topScore -3 reads as 10
    // and 0, so both flaws are logged. They share one copy, since the stored value has not changed
    // in between.
    KeepUnreadable(id, "the saved game state has a score of " + std::to_string(state.Score()) +
                           " above its best of " + std::to_string(state.TopScore()) +
                           "; the best is raised to the score");
    // Setting the score to itself leaves it unchanged and lets the setter lift the best, which has
    // no setter of its own.
    state.SetScore(state.Score());
  }
}

void UserProgress::changed_() {
  Save();
  ProgressUpdate.emit();
}

}  // namespace tb
