// Every registered game's saved state, reached through its registration alone, as the undo
// history and the fuzz target reach it: a game added as a folder is checked here by itself. Its
// record starts from the base defaults, stores the base members first, comes back from the store
// as the game's own type, and a member of its own stored with the wrong type is kept aside.
#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "core/game_registry.h"
#include "engine/context.h"
#include "engine/json_record.h"
#include "engine/pref_store.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"
#include "support/test_context.h"

namespace tb {
namespace {

GameRegistry Games() {
  GameRegistry registry;
  RegisterAllGames(registry);
  return registry;
}

TEST(EveryGameRecord, ReadFromAnEmptyObjectItHasTheBaseDefaultsStoredFirst) {
  const GameRegistry games = Games();
  ASSERT_FALSE(games.All().empty());
  for (const auto& game : games.All()) {
    SCOPED_TRACE(game.controller);
    auto state = game.makeState();
    ASSERT_TRUE(readJsonText(*state, "{}"));
    EXPECT_EQ(state->Score(), 0);
    EXPECT_EQ(state->TopScore(), 0);
    EXPECT_TRUE(state->GetField().empty());
    EXPECT_FALSE(state->IsGameOver());
    EXPECT_EQ(state->ThemeId(), "");
    const auto stored = toJson(*state);
    const char* base[] = {"score", "topScore", "field", "isGameOver", "themeId"};
    auto member = stored.begin();
    for (const char* name : base) {
      ASSERT_NE(member, stored.end());
      EXPECT_EQ(member.key(), name);
      ++member;
    }
  }
}

TEST(EveryGameRecord, ComesBackFromTheStoreAsTheGamesOwnTypeWithTheSameText) {
  Context ctx(test::testOptions());
  auto& progress = UserProgress::Current(ctx);
  const GameRegistry games = Games();
  for (const auto& game : games.All()) {
    SCOPED_TRACE(game.controller);
    auto made = game.makeState();
    made->SetScore(5);
    made->SetField({1, 0, 2});
    const std::string text = toJsonText(*made);
    ctx.prefs().setString(game.controller, text);
    auto read = progress.GetGameState(game.controller, game.makeState);
    ASSERT_TRUE(read);
    const GameState& readRef = *read;
    const GameState& madeRef = *made;
    EXPECT_EQ(typeid(readRef), typeid(madeRef));
    EXPECT_EQ(toJsonText(readRef), text);
    EXPECT_EQ(progress.GetGameState(game.controller, game.makeState), read) << "then it is shared";
    EXPECT_FALSE(ctx.prefs().hasKey(game.controller + ".unreadable"));
  }
}

// A value of the wrong type for any member: an array of arrays is no number, flag, text, cell,
// list of numbers or list of records.
TEST(EveryGameRecord, AMemberOfTheWrongTypeIsKeptAsideAndStartsAtItsDefault) {
  const GameRegistry games = Games();
  for (const auto& game : games.All()) {
    const auto fresh = toJson(*game.makeState());
    for (const auto& [member, value] : fresh.items()) {
      SCOPED_TRACE(game.controller + ": " + member);
      Context ctx(test::testOptions());
      auto damaged = fresh;
      damaged[member] = OrderedJson::parse(R"([["wrong"]])");
      ctx.prefs().setString(game.controller, damaged.dump());
      auto read = UserProgress::Current(ctx).GetGameState(game.controller, game.makeState);
      ASSERT_TRUE(read);
      EXPECT_EQ(toJson(*read), fresh);
      EXPECT_TRUE(ctx.log().contains("members of the wrong type (" + member));
      EXPECT_EQ(ctx.prefs().getString(game.controller + ".unreadable"), damaged.dump());
    }
  }
}

}  // namespace
}  // namespace tb
