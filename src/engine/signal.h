// Typed notifications. Subscribing returns a move-only Connection that unsubscribes when it is
// destroyed, so a listener cannot outlive its subscription by accident. Handlers run in
// subscription order, synchronously; connecting or disconnecting inside a handler is safe: a
// handler added during a raise first runs on the next raise, one removed is not called again.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tb {

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      disconnect_ = std::exchange(other.disconnect_, {});
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

  void disconnect() {
    if (auto d = std::exchange(disconnect_, {})) d();
  }
  bool connected() const { return static_cast<bool>(disconnect_); }
  // Keeps the subscription for as long as the signal lives, for a handler that outlives the
  // signal's owner anyway (a board listening to its own bricks).
  void release() { disconnect_ = {}; }

 private:
  std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() : state_(std::make_shared<State>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    for (auto& slot : state_->slots) slot->alive = false;
  }

  [[nodiscard]] Connection connect(Handler handler) {
    auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
    state_->slots.push_back(slot);
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Connection([weakState, weakSlot] {
      auto s = weakSlot.lock();
      if (!s) return;
      s->alive = false;
      if (auto st = weakState.lock()) std::erase(st->slots, s);
    });
  }

  void emit(Args... args) const {
    // A snapshot keeps iteration valid while handlers (dis)connect; the state is held alive in
    // case a handler destroys the signal's owner.
    auto keep = state_;
    auto snapshot = keep->slots;
    for (auto& slot : snapshot) {
      if (slot->alive) slot->handler(args...);
    }
  }

  bool empty() const { return state_->slots.empty(); }
  std::size_t size() const { return state_->slots.size(); }

 private:
  struct Slot {
    Handler handler;
    bool alive;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
  };
  std::shared_ptr<State> state_;
};

}  // namespace tb
