// Whole games stopped where a player or the system might stop them: killed right after each
// commit of the store (of a move, an undo or a redo), and quit in the middle of a move. The store must only ever hold a state the
// game settled in (before a move or after it, never part of one), and a quit keeps the move.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "support/killed_child.h"
#include "support/stored_value.h"
#include "support/temp_dir.h"
#include "support/whole_game.h"

namespace tb::test {
namespace {

// What the store holds for a game: its record and the player's progress.
struct StoredState {
  std::optional<std::string> game;
  std::optional<std::string> progress;
  // The undo history's index and the step it is at.
  std::optional<std::string> history;
  std::optional<std::string> step;
  // The game's figures.
  std::optional<std::string> stats;
  friend bool operator==(const StoredState&, const StoredState&) = default;
};

StoredState ReadStored(const std::string& prefs, const std::string& id) {
  StoredState s{StoredValue(prefs, id),
                StoredValue(prefs, "UserProgress"),
                StoredValue(prefs, id + ".history"),
                {},
                StoredValue(prefs, "stats." + id)};
  if (s.history) {
    const auto at = nlohmann::json::parse(*s.history)["at"].get<long>();
    s.step = StoredValue(prefs, id + ".history." + std::to_string(at % 500));
  }
  return s;
}

std::string Describe(const StoredState& s) {
  return "game: " + s.game.value_or("(none)") + "\nprogress: " + s.progress.value_or("(none)") +
         "\nhistory: " + s.history.value_or("(none)") + "\nstep: " + s.step.value_or("(none)") +
         "\nstats: " + s.stats.value_or("(none)");
}

// A game played once without a kill: its script, the state stored at every settled point, and
// the commits it made.
struct Reference {
  std::string script;
  std::vector<StoredState> settled;
  int commits = 0;
};

// The settled state is the one the game shows.
void ExpectStoredAsShown(const StoredState& stored, const nlohmann::json& dump) {
  ASSERT_TRUE(stored.game && stored.progress) << "a settled game is stored";
  const auto record = nlohmann::json::parse(*stored.game);
  EXPECT_EQ(record["score"], dump["score"]);
  EXPECT_EQ(record["topScore"], dump["topScore"]);
  EXPECT_EQ(record["isGameOver"], dump["gameOver"]);
  EXPECT_EQ(nlohmann::json::parse(*stored.progress)["coins"], dump["coins"]);
  // The undo history is at the step the board shows.
  ASSERT_TRUE(stored.history && stored.step) << "a settled game has its undo history";
  const auto step = nlohmann::json::parse(*stored.step);
  EXPECT_EQ(step["record"]["field"], record["field"]);
  EXPECT_EQ(step["record"]["score"], record["score"]);
  // And so are its figures (the step's too), but for the time since the move, which is written
  // with the next.
  ASSERT_TRUE(stored.stats) << "a settled game has its figures";
  const auto figures = nlohmann::json::parse(*stored.stats);
  for (const char* key :
       {"gamesPlayed", "gamesFinished", "finishedScoreSum", "highest", "coinsEarned", "lastScores"}) {
    EXPECT_EQ(figures[key], dump["stats"][key]) << key;
    EXPECT_EQ(step["stats"][key], dump["stats"][key]) << key << " in the step";
  }
}

// After the moves: steps back and forth through the history, each of which writes the board, the
// coins and the history together as a move does.
constexpr const char* kStepsAfterTheMoves[] = {"undo", "undo", "redo"};

void PlayReference(const WholeGame& game, int moves, Reference& out) {
  auto commits = std::make_shared<int>(0);
  ScriptedGame played(game);
  played.OnCommit([commits] { ++*commits; });
  played.Run("settle");
  const auto settled = [&] {
    const auto dump = played.Dump();
    out.settled.push_back(ReadStored(played.prefs(), game.id));
    ExpectStoredAsShown(out.settled.back(), dump);
    return dump;
  };
  for (int m = 0; m <= moves; ++m) {
    const auto dump = settled();
    if (m == moves || dump["gameOver"] || !game.next(played, dump)) break;
    played.Run("settle");
  }
  for (const char* step : kStepsAfterTheMoves) {
    SCOPED_TRACE(step);
    played.Run(step);
    played.Run("settle");
    settled();
  }
  played.OnCommit(nullptr);
  out.commits = *commits;
  out.script = played.script;
}

// Replays `script` on a new player's store `prefs` and is killed right after its commit `n`.
void KillAfterCommit(const WholeGame& game, const std::string& script, const std::string& prefs, int n) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(prefs + suffix);
  const KilledChild child = runAndKill(
      [&](const Report& report) {
        ScriptedGame replay(game, prefs);
        int made = 0;
        replay.OnCommit([&] {
          if (++made < n) return;
          report(static_cast<std::uint64_t>(n));
          std::raise(SIGKILL);
        });
        std::istringstream lines(script);
        std::string error;
        for (std::string line; std::getline(lines, line);) replay.Execute(line, error);
      },
      std::chrono::minutes(2));
  ASSERT_TRUE(child.killedBySignal && child.reports.size() == 1)
      << "the replay made fewer commits than the game did (exit code " << child.exitCode << ")";
}

// Plays moves, each followed by `frames` frames and a settle, until one still runs after its
// frames (or, with no frames, one move); the moves played before that one.
int PlayUntilAMoveRuns(ScriptedGame& played, const WholeGame& game, int frames, int limit) {
  played.Run("settle");
  for (int m = 0; m < limit; ++m) {
    const auto before = played.Dump();
    if (before["gameOver"] || !game.next(played, before)) break;
    if (frames == 0) return m;
    played.Run("frames " + std::to_string(frames));
    if (played.Dump()["busy"]) return m;
    played.Run("settle");
  }
  ADD_FAILURE() << "no move of " << limit << " ran longer than " << frames << " frames";
  return -1;
}

// Plays `moves` moves the same way, and the next one to its end.
void PlayAndSettle(ScriptedGame& played, const WholeGame& game, int frames, int moves) {
  played.Run("settle");
  for (int m = 0; m <= moves; ++m) {
    ASSERT_TRUE(game.next(played, played.Dump()));
    if (frames > 0) played.Run("frames " + std::to_string(frames));
    played.Run("settle");
  }
}

}  // namespace

void ExpectEveryKillLeavesASettledState(const WholeGame& game, int moves) {
  Reference reference;
  PlayReference(game, moves, reference);
  ASSERT_GT(reference.commits, 0);
  TempDir dir;
  const std::string prefs = dir.file("killed.sqlite");
  std::size_t latest = 0;
  bool started = false;
  for (int n = 1; n <= reference.commits; ++n) {
    SCOPED_TRACE("killed after commit " + std::to_string(n) + " of " + std::to_string(reference.commits));
    KillAfterCommit(game, reference.script, prefs, n);
    if (::testing::Test::HasFatalFailure()) return;
    const StoredState now = ReadStored(prefs, game.id);
    if (!now.game) {
      EXPECT_FALSE(started) << "the game's state is gone after it was stored";
      continue;
    }
    started = true;
    const auto found = std::find(reference.settled.begin() + static_cast<std::ptrdiff_t>(latest),
                                 reference.settled.end(), now);
    ASSERT_NE(found, reference.settled.end())
        << "the store holds a state the game did not settle in, or an older one:\n"
        << Describe(now);
    latest = static_cast<std::size_t>(found - reference.settled.begin());
  }
}

void ExpectAQuitMidMoveKeepsItsOutcome(const WholeGame& game, int frames,
                                       const std::vector<std::string>& keys) {
  ScriptedGame quit(game);
  const int moves = PlayUntilAMoveRuns(quit, game, frames, game.moveLimit);
  ASSERT_GE(moves, 0);
  quit.Relaunch(game.seed + 1);
  quit.Run("settle");
  const auto resumed = quit.Dump();

  ScriptedGame settled(game);
  PlayAndSettle(settled, game, frames, moves);
  const auto outcome = settled.Dump();
  std::vector<std::string> compared{"board", "score", "topScore", "coins", "gameOver"};
  compared.insert(compared.end(), keys.begin(), keys.end());
  for (const auto& key : compared) EXPECT_EQ(resumed[key], outcome[key]) << key << " after the quit";
}

}  // namespace tb::test
