// Reading whatever the store holds as every registered game's saved state, as the progress
// record and as a game's figures: each input is the stored text, read under each game's id as
// that game's record type (from its registration, so a new game folder is fuzzed by itself), as
// the progress record and under "stats.<id>".
// Whatever the text, reading never crashes, a record that was read writes a text that reads back
// the same, and an unusable text (one nested deeper than any record among them) is kept aside
// exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/game_registry.h"
#include "core/game_stats_store.h"
#include "engine/context.h"
#include "engine/json_record.h"
#include "engine/pref_store.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"

namespace {

tb::ContextOptions options() {
  tb::ContextOptions o;
  o.prefsPath = ":memory:";
  o.assetsDir = TB_ASSETS_DIR;
  o.logSink = [](tb::LogLevel, std::string_view) {};
  return o;
}

void readState(tb::Context& ctx, const tb::GameDefinition& game, const std::string& text) {
  const std::string& id = game.controller;
  ctx.prefs().setString(id, text);
  auto state = tb::UserProgress::Current(ctx).GetGameState(id, game.makeState);
  if (!state) std::abort();  // a stored key always gives a state
  const std::string written = tb::toJsonText(*state);
  auto again = game.makeState();
  if (!tb::readJsonText(*again, written) || tb::toJsonText(*again) != written) std::abort();
  if (!again->wrongMembers(tb::parseJsonText(written)).empty()) std::abort();
  const std::string unreadable = id + std::string(tb::UserProgress::UnreadableSuffix);
  if (ctx.prefs().hasKey(unreadable) && ctx.prefs().getString(unreadable) != text) std::abort();
  // A text nested deeper than any record is never taken as one.
  if (tb::JsonNestingDepth(text) > tb::kMaxJsonDepth && !ctx.prefs().hasKey(unreadable)) std::abort();
}

void readProgress(tb::Context& ctx, const std::string& text) {
  ctx.prefs().setString(std::string(tb::UserProgress::StoreKey), text);
  auto& progress = tb::UserProgress::Current(ctx);
  if (progress.Coins() < 0) std::abort();
  progress.Save();
}

// Figures are taken only sound and whole: what is read obeys the record's rules and stores a text
// that reads back the same; anything else is kept aside exactly as it was.
void readStats(tb::Context& ctx, const std::string& text) {
  const std::string key = tb::GameStats::KeyOf("fuzzed");
  ctx.prefs().setString(key, text);
  auto& progress = tb::UserProgress::Current(ctx);
  const auto stats = tb::ReadGameStats(ctx.prefs(), progress, "fuzzed");
  const std::string unreadable = key + std::string(tb::UserProgress::UnreadableSuffix);
  if (!stats) {
    if (!ctx.prefs().hasKey(unreadable) || ctx.prefs().getString(unreadable) != text) std::abort();
    return;
  }
  if (stats->gamesPlayed < 0 || stats->gamesFinished < 0 || stats->gamesFinished > stats->gamesPlayed ||
      stats->lastScores.size() > tb::GameStats::kChartGames ||
      stats->lastScores.size() > static_cast<std::size_t>(stats->gamesFinished))
    std::abort();
  tb::StoreGameStats(ctx.prefs(), "fuzzed", *stats);
  const auto again = tb::ReadGameStats(ctx.prefs(), progress, "fuzzed");
  if (!again || !(*again == *stats)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tb::GameRegistry games;
  tb::RegisterAllGames(games);
  if (games.All().empty()) std::abort();
  tb::Context ctx(options());
  // The progress record first: it is loaded once, at the context's first use of it.
  readProgress(ctx, text);
  for (const auto& game : games.All()) readState(ctx, game, text);
  readStats(ctx, text);
  return 0;
}
