/*
 * Checks who hears a Signal and for how long. connect() returns a Connection that owns the
 * subscription: the handler runs on each emit() until that object is disconnected or destroyed.
 * The remaining tests change subscriptions from inside a handler, or let the Connection outlive
 * the Signal.
 */
#include "engine/signal.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace tb {
namespace {

TEST(Signal, RunsHandlersInSubscriptionOrderUntilTheirConnectionDies) {
  Signal<int> s;
  std::vector<int> calls;
  auto a = s.connect([&](int v) { calls.push_back(v); });
  {
    auto b = s.connect([&](int v) { calls.push_back(v * 10); });
    s.emit(1);
  }
  s.emit(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
}

TEST(Signal, ConnectingAndDisconnectingDuringARaiseIsSafe) {
  Signal<> s;
  std::vector<char> calls;
  std::optional<Connection> late;
  // Declared before the handler that disconnects it, so the lambda can capture it by reference; it
  // is connected only afterwards, which puts it second in order.
  Connection second;
  auto first = s.connect([&] {
    calls.push_back('a');
    second.disconnect();                                         // removed before it is reached: not called
    if (!late) late = s.connect([&] { calls.push_back('c'); });  // first runs on the next raise
  });
  second = s.connect([&] { calls.push_back('b'); });
  s.emit();
  EXPECT_EQ(calls, (std::vector<char>{'a'}));
  s.emit();
  EXPECT_EQ(calls, (std::vector<char>{'a', 'a', 'c'}));
}

TEST(Signal, AConnectionMayOutliveItsSignal) {
  Connection c;
  {
    Signal<> s;
    c = s.connect([] {});
  }
  c.disconnect();
  EXPECT_FALSE(c.connected());
}

TEST(Signal, AHandlerMayDisconnectItself) {
  Signal<> s;
  int calls = 0;
  Connection self;
  self = s.connect([&] {
    ++calls;
    self.disconnect();
  });
  s.emit();
  s.emit();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tb
