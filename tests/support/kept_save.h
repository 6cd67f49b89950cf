// The check every game's tests share: a save the game does not resume as it stands is not lost.
// The shared resume path logs why and keeps the stored text under "<id>.unreadable" before the
// new game is stored over it.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace tb::test {

// `f` is a game's test fixture (StoreText, Start, ctx); `id` is the game's save key.
template <class Fixture>
void ExpectAWrongSizedSaveIsKept(Fixture& f, const std::string& id) {
  const std::string stored = R"({"score":5,"topScore":9,"field":[2,2,2],"isGameOver":false})";
  f.StoreText(stored);
  f.Start();
  EXPECT_EQ(f.ctx.prefs().getString(id + ".unreadable"), stored);
  std::string lines;
  for (const auto& l : f.ctx.log().lines()) lines += l + "\n";
  EXPECT_TRUE(f.ctx.log().contains("the saved game \"" + id + "\" is not resumed")) << lines;
  EXPECT_NE(f.ctx.prefs().getString(id), stored) << "a new game was stored";
}

}  // namespace tb::test
