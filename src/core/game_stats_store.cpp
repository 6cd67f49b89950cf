/*
 * Moves a game's figures between the preference store and GameStats, with a check in between.
 * ReadGameStats gets the stored object through UserProgress, lets GameStatsProblem judge it and
 * converts it only when no problem is named. StoreGameStats writes under the same key.
 */
#include "core/game_stats_store.h"

#include <algorithm>

#include "engine/pref_store.h"
#include "persistence/user_progress.h"

namespace tb {
namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

std::string GameStatsProblem(const OrderedJson& json) {
  if (!json.is_object()) return "it is not a JSON object";
  // Must precede the conversion: the sign and count checks below work on the converted figures, so
  // each member needs its right type first.
  if (const auto wrong = WrongMembers<GameStats>(json); !wrong.empty())
    return "it has members of the wrong type (" + Joined(wrong) + ")";
  const GameStats stats = GameStatsFromJson(json);
  std::vector<std::string> negative;
  GameStats probe = stats;
  // One overload for each member type that GameStats::visit passes; a member of another type would
  // need its own. A list is named once, however many of its scores are negative.
  struct {
    std::vector<std::string>& out;
    void operator()(const char* name, std::int32_t& value) {
      if (value < 0) out.emplace_back(name);
    }
    void operator()(const char* name, std::vector<std::int32_t>& values) {
      if (std::any_of(values.begin(), values.end(), [](std::int32_t v) { return v < 0; }))
        out.emplace_back(name);
    }
  } negatives{negative};
  probe.visit(negatives);
  if (!negative.empty()) return "it has a negative " + Joined(negative);
  if (stats.gamesFinished > stats.gamesPlayed)
    return "it has more games finished (" + std::to_string(stats.gamesFinished) + ") than played (" +
           std::to_string(stats.gamesPlayed) + ")";
  const auto charted = static_cast<std::int64_t>(stats.lastScores.size());
  // With 3 games finished, 4 scores are refused; with 40 finished, 30 pass and 31 do not. Fewer
  // scores than finished games is accepted.
  if (charted > static_cast<std::int64_t>(GameStats::kChartGames) || charted > stats.gamesFinished)
    return "it has " + std::to_string(charted) + " last scores for " + std::to_string(stats.gamesFinished) +
           " games finished";
  return {};
}

GameStats GameStatsFromJson(const OrderedJson& json) {
  GameStats stats;
  readJson(stats, json);
  return stats;
}

std::optional<GameStats> ReadGameStats(PrefStore& prefs, UserProgress& progress, const std::string& id) {
  const std::string key = GameStats::KeyOf(id);
  // A game without a record is no damage, so it leaves before anything is set aside.
  if (!prefs.hasKey(key)) return std::nullopt;
  const auto json = progress.ReadStoredObject(key, "the statistics record");
  if (!json) return std::nullopt;
  if (const std::string problem = GameStatsProblem(*json); !problem.empty()) {
    progress.KeepUnreadable(key, "the statistics of \"" + id + "\" start from zero: " + problem);
    return std::nullopt;
  }
  return GameStatsFromJson(*json);
}

void StoreGameStats(PrefStore& prefs, const std::string& id, const GameStats& stats) {
  prefs.setString(GameStats::KeyOf(id), toJsonText(stats));
}

}  // namespace tb
