// Reading and storing a game's figures (GameStats) under "stats.<id>", and checking a record of
// them wherever one is read (the store, a step of the undo history). A record is taken only
// whole and sound: a value that is not a JSON object, a member of the wrong type, a negative
// figure, more games finished than played or more scores on the chart than games finished is
// damage. The stored text is then kept aside under "stats.<id>.unreadable" with the reason in
// the log, and the figures start from zero; figures half read would be figures made up.
#pragma once

#include <optional>
#include <string>

#include "core/game_stats.h"
#include "engine/json_record.h"

namespace tb {

class PrefStore;
class UserProgress;

// Why `json` is no sound record of figures; empty when it is one.
std::string GameStatsProblem(const OrderedJson& json);
// The figures of a sound record (see GameStatsProblem).
GameStats GameStatsFromJson(const OrderedJson& json);

// The stored figures of game `id`; nothing when there are none yet, and when the record is damaged
// (kept aside and logged through `progress`): the figures then start from zero.
std::optional<GameStats> ReadGameStats(PrefStore& prefs, UserProgress& progress, const std::string& id);
// Writes the figures of game `id` (inside the caller's transaction, if one is open).
void StoreGameStats(PrefStore& prefs, const std::string& id, const GameStats& stats);

}  // namespace tb
