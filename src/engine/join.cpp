#include "engine/join.h"

#include "engine/node.h"

namespace tb {
namespace {

// Ends at its second step: the frame after the one it was started in.
class NextFrame final : public Sequence {
 public:
  explicit NextFrame(std::function<void()> then) : then_(std::move(then)) {}
  bool step(float) override {
    if (!stepped_) {
      stepped_ = true;
      return false;
    }
    if (then_) then_();
    return true;
  }

 private:
  std::function<void()> then_;
  bool stepped_ = false;
};

}  // namespace

std::shared_ptr<Join> Join::Start(Node& owner, std::function<void()> onComplete) {
  return std::shared_ptr<Join>(new Join(owner, std::move(onComplete)));
}

Join::Join(Node& owner, std::function<void()> onComplete)
    : ownerAlive_(owner.lifetime()), owner_(&owner), onComplete_(std::move(onComplete)) {}

std::function<void()> Join::Add(Node& host) {
  const std::size_t index = members_.size();
  members_.emplace_back();
  ++outstanding_;
  if (host.isDestroyed()) {
    memberDone(index, true);
  } else {
    // Held by the host's signal as well: when every member is lost with its host, nothing else
    // keeps the join alive to hear of it.
    members_[index].destroyed =
        host.Destroyed.connect([self = shared_from_this(), index] { self->memberDone(index, true); });
  }
  // The callback keeps the join alive: it is what the member's own sequence holds.
  return [self = shared_from_this(), index] { self->memberDone(index, false); };
}

void Join::Seal() {
  if (sealed_) return;
  sealed_ = true;
  memberDone(members_.size(), false);
}

void Join::memberDone(std::size_t index, bool lost) {
  if (index < members_.size()) {
    Member& m = members_[index];
    if (m.done) return;
    m.done = true;
    m.destroyed.disconnect();  // safe from inside the host's own Destroyed signal
    --outstanding_;
  }
  if (!sealed_ || outstanding_ > 0 || completed_) return;
  completed_ = true;
  auto onComplete = std::move(onComplete_);
  if (!lost) {
    if (onComplete) onComplete();
    return;
  }
  // Lost to a destruction: never run game logic from inside a destroy hook, and not at all for
  // an owner that is going away.
  if (ownerAlive_.expired()) return;
  owner_->run(std::make_unique<NextFrame>(std::move(onComplete)));
}

}  // namespace tb
