// The progress record as the registry of the games' saved states: fetching by type, the cache,
// storing, the current theme, and a saved state that cannot be read.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "persistence/game_state.h"
#include "persistence/game_state_merged.h"
#include "persistence/user_progress.h"
#include "support/test_context.h"

namespace tb {
namespace {

// A record type of another game, which a state cached as GameStateMerged is not.
class OtherGameState : public GameState {
 public:
  const char* TypeName() const override { return "OtherGameState"; }
};

// Members initialise in declaration order, and the order matters: the context must exist before
// UserProgress::Current takes it, and the counter before the listener that increments it. The
// record is fetched once here, so a test that puts text into the store for "UserProgress" itself
// would come too late; game states are read later, on request.
class GameStateRegistry : public ::testing::Test {
 protected:
  PrefStore& prefs() { return ctx_.prefs(); }
  int notifications() const { return notifications_; }

  Context ctx_{test::testOptions()};
  UserProgress& progress_ = UserProgress::Current(ctx_);
  int notifications_ = 0;
  // Connected after the record is fetched, so whatever loading does is not counted and each test
  // starts from zero.
  Connection counting_ = progress_.ProgressUpdate.connect([this] { ++notifications_; });
};

TEST_F(GameStateRegistry, NothingForAnEmptyIdOrAnIdWithNothingStored) {
  prefs().setString("", R"({"score":1})");  // even if something sits under the empty key
  EXPECT_EQ(progress_.GetGameState<GameState>(""), nullptr);
  EXPECT_EQ(progress_.GetGameState<GameState>("dad11"), nullptr);
  EXPECT_EQ(progress_.GetGameState<GameStateMerged>("pairs"), nullptr);
}

// The store is changed behind the record's back after the first fetch. Getting the same pointer
// again shows that the second fetch came from the cache and did not read the new "{}".
TEST_F(GameStateRegistry, AStoredStateIsReadOnceAndThenShared) {
  prefs().setString("dad11", R"({"score":5,"topScore":9,"field":[1,0,2]})");
  auto first = progress_.GetGameState<GameState>("dad11");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Score(), 5);
  EXPECT_EQ(first->TopScore(), 9);
  EXPECT_EQ(first->GetField(), (std::vector<std::int32_t>{1, 0, 2}));
  prefs().setString("dad11", "{}");
  EXPECT_EQ(progress_.GetGameState<GameState>("dad11"), first);
}

// A GameStateMerged is also a GameState, so the cached object satisfies both requests. Nothing is
// stored here, so a fetch that went to the store instead would find nothing.
TEST_F(GameStateRegistry, ACachedSubclassAskedAsItsBaseIsTheSameObject) {
  auto pairs = std::make_shared<GameStateMerged>();
  progress_.SetGameState("pairs", pairs);
  EXPECT_EQ(progress_.GetGameState<GameState>("pairs"), pairs);
  EXPECT_EQ(progress_.GetGameState<GameStateMerged>("pairs"), pairs);
}

// The plain object cannot serve as a GameStateMerged, so the stored text is read again into the
// wider type and that object takes over the cache.
TEST_F(GameStateRegistry, ACachedPlainStateAskedAsASubclassIsReplacedByOneReadFromTheStore) {
  prefs().setString("pairs", R"({"score":3,"themeId":"Ocean","nextBricks":[2,1,7]})");
  auto plain = progress_.GetGameState<GameState>("pairs");  // e.g. the theme controller, before the game ran
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->ThemeId(), "Ocean");

  auto full = progress_.GetGameState<GameStateMerged>("pairs");
  ASSERT_TRUE(full);
  // The cast to the base gives both sides one pointer type to compare. The plain object lives on
  // while this test holds it, but it is no longer the shared one, so later changes made through it
  // would not reach the game.
  EXPECT_NE(static_cast<GameState*>(full.get()), plain.get());
  EXPECT_EQ(full->Score(), 3);
  EXPECT_EQ(full->GetNextBricks(), (std::vector<std::int32_t>{2, 1, 7}));
  // From now on everyone shares the game's object.
  EXPECT_EQ(progress_.GetGameState<GameState>("pairs"), full);
}

// A failed request must not evict what is cached: the registered object may hold moves that were
// not stored yet, and dropping it would lose them.
TEST_F(GameStateRegistry, ACachedStateOfAnotherTypeStaysWhenTheStoreHasNothing) {
  auto pairs = std::make_shared<GameStateMerged>();
  progress_.SetGameState("pairs", pairs);
  EXPECT_EQ(progress_.GetGameState<OtherGameState>("pairs"), nullptr);
  EXPECT_EQ(progress_.GetGameState<GameStateMerged>("pairs"), pairs);
}

// Asked through a game's registration, which makes the record but does not name its type.
TEST_F(GameStateRegistry, AStateAskedForByItsMakerIsCachedAsThatTypeOnly) {
  // This overload gets its type from the object the maker builds and hands back a base pointer,
  // which is why the checks below cast it before asking for the bricks.
  const auto makePairs = [] { return std::make_shared<GameStateMerged>(); };
  // With text under the empty key, the null result must come from the id being refused, not from a
  // store that has nothing to read.
  prefs().setString("", R"({"score":1})");
  EXPECT_EQ(progress_.GetGameState("", makePairs), nullptr);
  EXPECT_EQ(progress_.GetGameState("pairs", makePairs), nullptr) << "nothing stored";

  prefs().setString("pairs", R"({"score":3,"nextBricks":[2,1]})");
  auto plain = progress_.GetGameState<GameState>("pairs");  // the theme controller's, before the game ran
  auto full = progress_.GetGameState("pairs", makePairs);
  ASSERT_TRUE(full);
  EXPECT_NE(full, plain) << "a plain state is not the game's type";
  ASSERT_TRUE(std::dynamic_pointer_cast<GameStateMerged>(full));
  EXPECT_EQ(std::dynamic_pointer_cast<GameStateMerged>(full)->GetNextBricks(),
            (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(progress_.GetGameState("pairs", makePairs), full) << "then it is shared";
  EXPECT_EQ(progress_.GetGameState<GameState>("pairs"), full);

  // The cached object is neither a GameStateMerged nor backed by stored text, so the request by
  // maker gives null, just as the templated one does.
  progress_.SetGameState("other", std::make_shared<OtherGameState>());
  EXPECT_EQ(progress_.GetGameState("other", makePairs), nullptr) << "another type, nothing stored";
  EXPECT_TRUE(progress_.GetGameState<OtherGameState>("other")) << "and the cached one stays";
}

// Registering changes the cache alone. A game that registers a new state must still call
// SaveGameState for it to outlast the process.
TEST_F(GameStateRegistry, RegisteringStoresAndNotifiesNothing) {
  progress_.SetGameState("dad11", std::make_shared<GameState>());
  EXPECT_FALSE(prefs().hasKey("dad11"));
  EXPECT_FALSE(prefs().hasKey("UserProgress"));
  EXPECT_EQ(notifications(), 0);
}

// Registering null drops the cached object. With nothing stored either, the fetch gives null, and
// the save that follows has no object to write.
TEST_F(GameStateRegistry, RegisteringNothingForgetsTheState) {
  progress_.SetGameState("dad11", std::make_shared<GameState>());
  progress_.SetGameState("dad11", nullptr);
  EXPECT_EQ(progress_.GetGameState<GameState>("dad11"), nullptr);
  progress_.SaveGameState("dad11");
  EXPECT_FALSE(prefs().hasKey("dad11"));
}

// The save is given just an id, yet "nextBricks" is written, so the text follows the object's real
// type and not its base. SetScore(16) raised the best from 0 as well, hence 16 twice.
TEST_F(GameStateRegistry, SavingWritesTheWholeStateOfItsOwnTypeWithoutNotifying) {
  auto pairs = std::make_shared<GameStateMerged>();
  pairs->SetScore(16);
  pairs->SetNextBricks({1, 4});
  progress_.SetGameState("pairs", pairs);
  progress_.SaveGameState("pairs");
  EXPECT_EQ(prefs().getString("pairs"),
            R"({"score":16,"topScore":16,"field":[],"isGameOver":false,"themeId":"",)"
            R"("nextBricks":[1,4]})");
  EXPECT_EQ(notifications(), 0);
}

TEST_F(GameStateRegistry, SavingAnIdThatWasNeverFetchedOrRegisteredWritesNothing) {
  progress_.SaveGameState("dad11");
  EXPECT_FALSE(prefs().hasKey("dad11"));
  prefs().setString("rings", R"({"score":1})");
  progress_.SaveGameState("rings");  // stored but never fetched: left as it is
  EXPECT_EQ(prefs().getString("rings"), R"({"score":1})");
}

// A first launch writes nothing by itself, so the key can be there only because of this call.
TEST_F(GameStateRegistry, SaveWritesTheRecordWithoutNotifying) {
  progress_.Save();
  EXPECT_TRUE(prefs().hasKey("UserProgress"));
  EXPECT_EQ(notifications(), 0);
}

TEST_F(GameStateRegistry, TheCurrentThemeIsNoneWithoutACurrentGameState) {
  EXPECT_EQ(progress_.CurrentThemeId(), "");  // no current game
  progress_.SetCurrentGameId("dad11");
  EXPECT_EQ(progress_.CurrentThemeId(), "");  // a current game without a state
}

// No state is fetched or registered beforehand: asking for the theme loads the current game's
// state on its own.
TEST_F(GameStateRegistry, TheCurrentThemeIsReadFromTheStoredStateOfTheCurrentGame) {
  prefs().setString("rings", R"({"themeId":"Sunset"})");
  progress_.SetCurrentGameId("rings");
  EXPECT_EQ(progress_.CurrentThemeId(), "Sunset");
}

TEST_F(GameStateRegistry, SettingTheCurrentThemeStoresTheGameAndTheRecordThenNotifies) {
  auto pairs = std::make_shared<GameStateMerged>();
  pairs->SetNextBricks({1});
  progress_.SetGameState("pairs", pairs);
  progress_.SetCurrentGameId("pairs");
  // Setting the current game id has already notified, so the count is compared with this baseline
  // and not with zero.
  const int before = notifications();

  std::string gameSeen, recordSeen, themeSeen;
  auto listener = progress_.ProgressUpdate.connect([&] {
    // The store is read inside the listener because a check made after the call returns could not
    // tell whether the writes came before or after the notification.
    gameSeen = prefs().getString("pairs");
    recordSeen = prefs().getString("UserProgress");
    themeSeen = progress_.CurrentThemeId();
  });
  progress_.SetCurrentThemeId("Forest");
  EXPECT_EQ(notifications(), before + 1);
  EXPECT_EQ(pairs->ThemeId(), "Forest");  // the game's own object, not a copy
  EXPECT_EQ(gameSeen, R"({"score":0,"topScore":0,"field":[],"isGameOver":false,"themeId":"Forest",)"
                      R"("nextBricks":[1]})");
  EXPECT_EQ(recordSeen, R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":"pairs"})");
  EXPECT_EQ(themeSeen, "Forest");
}

// The theme lives in the game's state, not in the progress record. "Ocean" goes to dad11, rings
// still has none, and setting "Forest" there leaves dad11 with "Ocean" when it becomes current
// again.
TEST_F(GameStateRegistry, EachGameKeepsItsOwnTheme) {
  for (const char* id : {"dad11", "rings"}) progress_.SetGameState(id, std::make_shared<GameState>());
  progress_.SetCurrentGameId("dad11");
  progress_.SetCurrentThemeId("Ocean");
  progress_.SetCurrentGameId("rings");
  EXPECT_EQ(progress_.CurrentThemeId(), "");
  progress_.SetCurrentThemeId("Forest");
  progress_.SetCurrentGameId("dad11");
  EXPECT_EQ(progress_.CurrentThemeId(), "Ocean");
}

// With neither a cached nor a stored state for dad11 there is nowhere to put the theme. No state
// is made up for it: no key appears and no listener runs.
TEST_F(GameStateRegistry, SettingTheThemeWithoutACurrentGameStateIsLoggedAndDropped) {
  progress_.SetCurrentGameId("dad11");
  const int before = notifications();
  progress_.SetCurrentThemeId("Ocean");
  EXPECT_EQ(notifications(), before);
  EXPECT_FALSE(prefs().hasKey("dad11"));
  EXPECT_TRUE(ctx_.log().contains("cannot set the theme \"Ocean\""));
}

// A saved state that is not a JSON object is kept aside; the game gets a fresh state.
class GameStateUnreadable : public GameStateRegistry, public ::testing::WithParamInterface<std::string> {};

TEST_P(GameStateUnreadable, KeepsTheTextAsideAndGivesAFreshState) {
  const std::string& damaged = GetParam();
  prefs().setString("pairs", damaged);
  auto state = progress_.GetGameState<GameStateMerged>("pairs");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->Score(), 0);
  EXPECT_TRUE(state->GetField().empty());  // so the game starts a new board
  EXPECT_EQ(prefs().getString("pairs.unreadable"), damaged);
  EXPECT_TRUE(ctx_.log().contains("kept under \"pairs.unreadable\""));

  // Saving overwrites the damaged text under the game's own key, so from here on the copy is the
  // one place where the original survives.
  progress_.SaveGameState("pairs");  // the fresh state replaces it; the copy stays
  EXPECT_EQ(prefs().getString("pairs.unreadable"), damaged);
  EXPECT_NE(prefs().getString("pairs"), damaged);
}

// The array and the bare true are valid JSON but not objects, so parsing without an error is not
// enough for a text to count as a state.
INSTANTIATE_TEST_SUITE_P(Cases, GameStateUnreadable,
                         ::testing::Values("", "{\"score\":12,\"field\":[1,2", "[0,0,0]", "true", "garbage"));

}  // namespace
}  // namespace tb
