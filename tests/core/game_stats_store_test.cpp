// A game's figures in the store: what is written reads back, nothing stored reads as none, and a
// damaged record of any kind is kept aside as it was stored, logged, and starts from zero.
#include "core/game_stats_store.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "persistence/user_progress.h"
#include "support/test_context.h"

namespace tb {
namespace {

const std::string kKey = "stats.dad11";

std::optional<GameStats> Read(Context& ctx) {
  return ReadGameStats(ctx.prefs(), UserProgress::Current(ctx), "dad11");
}

TEST(GameStatsStoreTest, WhatIsStoredReadsBackAndNothingStoredReadsAsNone) {
  Context ctx{test::testOptions()};
  EXPECT_FALSE(Read(ctx));
  EXPECT_FALSE(ctx.prefs().hasKey(kKey + ".unreadable"));
  GameStats stats;
  stats.gamesPlayed = 4;
  stats.gamesFinished = 3;
  stats.finishedScoreSum = 90;
  stats.highest = 9;
  stats.coinsEarned = 2;
  stats.secondsPlayed = 300;
  stats.lastScores = {10, 30, 50};
  StoreGameStats(ctx.prefs(), "dad11", stats);
  EXPECT_EQ(Read(ctx), stats);
  // A record written before a member existed keeps that member at zero.
  ctx.prefs().setString(kKey, R"({"gamesPlayed":2})");
  GameStats older;
  older.gamesPlayed = 2;
  EXPECT_EQ(Read(ctx), older);
}

TEST(GameStatsStoreTest, ADamagedRecordIsKeptAsideLoggedAndStartsFromZero) {
  struct Case {
    const char* what;
    const char* stored;
    const char* logged;
  };
  const Case cases[] = {
      {"no JSON", "{gamesPlayed", "is not a JSON object"},
      {"not an object", "[1,2,3]", "is not a JSON object"},
      {"a member of the wrong type", R"({"gamesPlayed":"3"})", "wrong type (gamesPlayed)"},
      {"a score on the chart of the wrong type", R"({"gamesPlayed":1,"gamesFinished":1,"lastScores":[1.5]})",
       "wrong type (lastScores[0])"},
      {"a figure past the 32-bit range", R"({"secondsPlayed":4294967296})", "wrong type (secondsPlayed)"},
      {"a negative figure", R"({"gamesPlayed":2,"coinsEarned":-1})", "negative coinsEarned"},
      {"a negative score on the chart", R"({"gamesPlayed":1,"gamesFinished":1,"lastScores":[-5]})",
       "negative lastScores"},
      {"more finished than played", R"({"gamesPlayed":1,"gamesFinished":2})", "more games finished (2)"},
      {"more scores than games finished", R"({"gamesPlayed":3,"gamesFinished":1,"lastScores":[4,5]})",
       "2 last scores for 1 games finished"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Context ctx{test::testOptions()};
    ctx.prefs().setString(kKey, c.stored);
    EXPECT_FALSE(Read(ctx)) << "the figures start from zero";
    EXPECT_EQ(ctx.prefs().getString(kKey + ".unreadable"), c.stored) << "kept aside as it was stored";
    EXPECT_TRUE(ctx.log().contains(c.logged)) << "the log says why";
  }
  // Not text at all.
  Context ctx{test::testOptions()};
  ctx.prefs().setInt(kKey, 7);
  EXPECT_FALSE(Read(ctx));
  EXPECT_TRUE(ctx.prefs().hasKey(kKey + ".unreadable"));
}

}  // namespace
}  // namespace tb
