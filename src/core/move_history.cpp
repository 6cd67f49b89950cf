#include "core/move_history.h"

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
  return IndexKey() + "." + std::to_string(n % kMostSteps);
}

void MoveHistory::Dropped(const std::string& key, const std::string& why) {
  progress_.KeepUnreadable(key, "the undo history of \"" + id_ + "\" is dropped: " + why);
  steps_.clear();
  first_ = at_ = 0;
}

void MoveHistory::Load() {
  const std::string indexKey = IndexKey();
  if (!prefs_.hasKey(indexKey)) return;
  const Json index = prefs_.typeOf(indexKey) == PrefStore::ValueType::Text
                         ? Json::parse(prefs_.getString(indexKey), nullptr, /*allow_exceptions=*/false)
                         : Json(Json::value_t::discarded);
  std::int64_t first = 0, at = 0, last = 0;
  if (!index.is_object() || !readStepNumber(index, "first", first) || !readStepNumber(index, "at", at) ||
      !readStepNumber(index, "last", last) || first > at || at > last || last - first >= kMostSteps) {
    Dropped(indexKey, "its index is not a range of steps");
    return;
  }
  for (std::int64_t n = first; n <= last; ++n) {
    const std::string key = StepKey(n);
    const Json step = prefs_.typeOf(key) == PrefStore::ValueType::Text
                          ? Json::parse(prefs_.getString(key), nullptr, false)
                          : Json(Json::value_t::discarded);
    const auto member = [&](const char* name) { return step.is_object() ? step.find(name) : step.end(); };
    const bool sound = step.is_object() && member("n") != step.end() && *member("n") == n &&
                       member("record") != step.end() && member("record")->is_object() &&
                       member("seed") != step.end() && member("seed")->is_number_unsigned() &&
                       member("coins") != step.end() && member("coins")->is_number_integer() &&
                       member("coins")->get<std::int64_t>() >= 0 &&
                       member("coins")->get<std::int64_t>() <= INT32_MAX;
    // Figures are there from the first launch that kept them on; a step without is older.
    const auto stats = member("stats");
    if (!sound || (stats != step.end() && !GameStatsProblem(*stats).empty())) {
      Dropped(key, "step " + std::to_string(n) + " cannot be read");
      return;
    }
    steps_.push_back({step["record"].dump(), step["seed"].get<std::uint64_t>(),
                      static_cast<std::int32_t>(step["coins"].get<std::int64_t>()),
                      stats != step.end() ? std::optional(GameStatsFromJson(*stats)) : std::nullopt});
  }
  first_ = first;
  at_ = at;
}

void MoveHistory::StoreIndex() {
  const std::int64_t last = first_ + static_cast<std::int64_t>(steps_.size()) - 1;
  prefs_.setString(IndexKey(), Json{{"first", first_}, {"at", at_}, {"last", last}}.dump());
}

void MoveHistory::Push(MoveStep step) {
  const std::int64_t n = steps_.empty() ? first_ : at_ + 1;
  if (!steps_.empty()) steps_.resize(static_cast<std::size_t>(at_ - first_ + 1));
  steps_.push_back(std::move(step));
  at_ = n;
  if (static_cast<std::int64_t>(steps_.size()) > kMostSteps) {
    steps_.erase(steps_.begin());
    ++first_;
  }
  StoreCurrent();
  StoreIndex();
}

void MoveHistory::MarkCurrent(std::string record, const GameStats& stats) {
  MoveStep& step = steps_[static_cast<std::size_t>(at_ - first_)];
  step.record = std::move(record);
  step.stats = stats;
  StoreCurrent();
}

void MoveHistory::StoreCurrent() {
  const MoveStep& step = Current();
  Json stored{{"n", at_},
              {"record", Json::parse(step.record, nullptr, false)},
              {"seed", step.seed},
              {"coins", step.coins}};
  if (step.stats) stored["stats"] = toJson(*step.stats);
  prefs_.setString(StepKey(at_), stored.dump());
}

std::optional<MoveHistory::Move> MoveHistory::Undo() {
  if (UndoCount() == 0) return std::nullopt;
  const std::int32_t taken = Current().coins;
  --at_;
  StoreIndex();
  return Move{&Current(), -taken};
}

std::optional<MoveHistory::Move> MoveHistory::Redo() {
  if (RedoCount() == 0) return std::nullopt;
  ++at_;
  StoreIndex();
  return Move{&Current(), Current().coins};
}

}  // namespace tb
