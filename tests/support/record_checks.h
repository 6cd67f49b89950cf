// What every saved-state record's test checks alike: its stored JSON form (the base members first,
// then its own, read back into a fresh record to the same text) and its array accessors, which
// copy on the way in and out. Each game's test gives its own record's values.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json_record.h"
#include "persistence/game_state.h"

namespace tb::test {

// A base state with every member set, as the games leave it after a move, and its stored members.
inline void FillBase(GameState& s) {
  s.SetScore(12);
  s.SetScore(7);
  s.SetField({0, 2, 4});
  s.SetIsGameOver(true);
  s.SetThemeId("Ocean");
}
inline constexpr const char* kBaseText =
    R"("score":7,"topScore":12,"field":[0,2,4],"isGameOver":true,"themeId":"Ocean")";

// The record `filled` (FillBase and the record's own members set) is stored as the base members
// followed by `extra`, written through the base type as saving does; a fresh record of its type,
// from `make`, reads that text back to the same text.
inline void ExpectStoredForm(const GameState& filled, const std::function<std::shared_ptr<GameState>()>& make,
                             const std::string& extra) {
  const std::string expected = std::string("{") + kBaseText + extra + "}";
  EXPECT_EQ(toJsonText(filled), expected);
  auto fresh = make();
  ASSERT_TRUE(readJsonText(*fresh, expected));
  EXPECT_EQ(toJsonText(*fresh), expected);
}

// `get` and `set` of a fresh T copy the array: changing the caller's array after setting it, or
// the array that came out, leaves the record as it was. `values` holds at least two entries.
template <class T, class E>
void ExpectCopiesInAndOut(std::vector<E> (T::*get)() const, void (T::*set)(const std::vector<E>&),
                          const std::vector<E>& values) {
  T state;
  std::vector<E> mine = values;
  (state.*set)(mine);
  mine[0] = values[1];  // changing the caller's array after passing it
  mine.push_back(values[0]);
  EXPECT_EQ((state.*get)(), values);

  std::vector<E> out = (state.*get)();
  out[1] = values[0];  // changing the array that came out
  out.clear();
  EXPECT_EQ((state.*get)(), values);
}

}  // namespace tb::test
