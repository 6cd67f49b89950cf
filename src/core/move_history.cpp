/*
 * Keeps a window of numbered steps in the preference store, with only the current step in memory.
 * Push writes the new step and then the index, while Undo and Redo read the neighbouring step
 * first and move the position only once that has succeeded. A step or index that fails its checks
 * goes through Dropped, which empties the members, so the next Push begins again at step 0.
 */
#include "core/move_history.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/game_stats_store.h"
#include "engine/pref_store.h"
#include "persistence/user_progress.h"

namespace tb {
namespace {

using Json = nlohmann::ordered_json;

// A whole number of the index; false for anything else (a real, a string, a negative number).
bool readStepNumber(const Json& index, const char* member, std::int64_t& out) {
  auto it = index.find(member);
  // An unsigned number too large for a signed 64-bit integer turns negative in the conversion and
  // is refused as well.
  if (it == index.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0) return false;
  out = it->get<std::int64_t>();
  return true;
}

}  // namespace

MoveHistory::MoveHistory(PrefStore& prefs, UserProgress& progress, std::string id)
    : prefs_(prefs), progress_(progress), id_(std::move(id)) {
  Load();
}

std::string MoveHistory::StepKey(std::int64_t n) const {
  // Steps 3 and 503 share a key. The window never spans more than kMostSteps numbers, so two steps
  // it holds cannot collide.
  return IndexKey() + "." + std::to_string(n % kMostSteps);
}

void MoveHistory::Dropped(const std::string& key, const std::string& why) {
  progress_.KeepUnreadable(key, "the undo history of \"" + id_ + "\" is dropped: " + why);
  current_.reset();
  first_ = at_ = last_ = 0;
}

void MoveHistory::Load() {
  const std::string indexKey = IndexKey();
  if (!prefs_.hasKey(indexKey)) return;
  // A value that is not text and text that is not JSON both end as a discarded value, which the
  // object check below refuses without an exception.
  const Json index = prefs_.typeOf(indexKey) == PrefStore::ValueType::Text
                         ? Json::parse(prefs_.getString(indexKey), nullptr, /*allow_exceptions=*/false)
                         : Json(Json::value_t::discarded);
  std::int64_t first = 0, at = 0, last = 0;
  // Steps 0 to 499 pass; 0 to 500 would be 501 steps on 500 keys.
  if (!index.is_object() || !readStepNumber(index, "first", first) || !readStepNumber(index, "at", at) ||
      !readStepNumber(index, "last", last) || first > at || at > last || last - first >= kMostSteps) {
    Dropped(indexKey, "its index is not a range of steps");
    return;
  }
  // The bounds are set before the read because a failed read resets them to 0 through Dropped;
  // assigned afterwards, they would bring back a range with no current step.
  first_ = first;
  last_ = last;
  current_ = ReadStep(at);
  if (current_) at_ = at;
}

std::optional<MoveStep> MoveHistory::ReadStep(std::int64_t n) {
  const std::string key = StepKey(n);
  const Json step = prefs_.typeOf(key) == PrefStore::ValueType::Text
                        ? Json::parse(prefs_.getString(key), nullptr, false)
                        : Json(Json::value_t::discarded);
  const auto member = [&](const char* name) { return step.is_object() ? step.find(name) : step.end(); };
  // The order matters: each member is known to exist before it is dereferenced. Comparing "n"
  // catches a key that holds another step of the same remainder, such as 503 where 3 is wanted,
  // and the coin range makes the later narrowing to 32 bits lossless.
  const bool sound =
      step.is_object() && member("n") != step.end() && *member("n") == n && member("record") != step.end() &&
      member("record")->is_object() && member("seed") != step.end() && member("seed")->is_number_unsigned() &&
      member("coins") != step.end() && member("coins")->is_number_integer() &&
      member("coins")->get<std::int64_t>() >= 0 && member("coins")->get<std::int64_t>() <= INT32_MAX;
  // Figures are there from the first launch that kept them on; a step without is older.
  const auto stats = member("stats");
  if (!sound || (stats != step.end() && !GameStatsProblem(*stats).empty())) {
    Dropped(key, "step " + std::to_string(n) + " cannot be read");
    return std::nullopt;
  }
  return MoveStep{step["record"].dump(), step["seed"].get<std::uint64_t>(),
                  static_cast<std::int32_t>(step["coins"].get<std::int64_t>()),
                  stats != step.end() ? std::optional(GameStatsFromJson(*stats)) : std::nullopt};
}

void MoveHistory::StoreIndex() {
  prefs_.setString(IndexKey(), Json{{"first", first_}, {"at", at_}, {"last", last_}}.dump());
}

void MoveHistory::Push(MoveStep step) {
  // The steps ahead of the current one are left in the store: the index no longer holds them,
  // and their keys are written over as the history comes round to them.
  at_ = current_ ? at_ + 1 : first_;
  // Ending the range here removes redo: pushing at step 5 of 0 to 8 leaves 0 to 6.
  last_ = at_;
  // With 0 to 499 full, step 500 moves the start to 1 and takes over the key of step 0.
  first_ = std::max(first_, last_ - kMostSteps + 1);
  current_ = std::move(step);
  StoreCurrent();
  StoreIndex();
}

// Needs a current step. Its number, seed and coins stay, so the index need not be written again.
void MoveHistory::MarkCurrent(std::string record, const GameStats& stats) {
  current_->record = std::move(record);
  current_->stats = stats;
  StoreCurrent();
}

void MoveHistory::StoreCurrent() {
  const MoveStep& step = Current();
  // The record is nested as JSON, not as a quoted string, because ReadStep accepts only an object
  // there.
  Json stored{{"n", at_},
              {"record", Json::parse(step.record, nullptr, false)},
              {"seed", step.seed},
              {"coins", step.coins}};
  if (step.stats) stored["stats"] = toJson(*step.stats);
  prefs_.setString(StepKey(at_), stored.dump());
}

std::optional<MoveHistory::Move> MoveHistory::Undo() {
  if (UndoCount() == 0) return std::nullopt;
  // The coins belong to the step being left, so they are taken before it is replaced. If step 1
  // dropped 3 coins, undoing it reports -3 and redoing it reports 3.
  const std::int32_t taken = Current().coins;
  auto before = ReadStep(at_ - 1);
  if (!before) return std::nullopt;
  current_ = std::move(before);
  --at_;
  StoreIndex();
  // The pointer leads into current_, so what it shows changes with the next push, mark, undo or
  // redo.
  return Move{&Current(), -taken};
}

std::optional<MoveHistory::Move> MoveHistory::Redo() {
  if (RedoCount() == 0) return std::nullopt;
  auto after = ReadStep(at_ + 1);
  if (!after) return std::nullopt;
  current_ = std::move(after);
  ++at_;
  StoreIndex();
  return Move{&Current(), Current().coins};
}

}  // namespace tb
