// Waiting for several pieces of timed work at once. Each member is tied to the node it runs on;
// the join completes, once, when every member has either reported that it finished or lost its
// node. A count kept by hand would never reach zero when a member's node is destroyed (its
// sequences end silently), leaving the waiting game busy for good.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/signal.h"

namespace tb {

class Node;

class Join : public std::enable_shared_from_this<Join> {
 public:
  // `owner` is the node on whose behalf the join waits (a board, say): when the last member is
  // lost to destruction rather than finished, the completion runs on the owner's next frame, and
  // not at all if the owner goes too (as when the whole board is being destroyed).
  static std::shared_ptr<Join> Start(Node& owner, std::function<void()> onComplete);

  // A new member running on `host`; returns what the member calls when it finishes (calling it
  // more than once counts once).
  std::function<void()> Add(Node& host);
  // No more members will be added; completes at once if none is outstanding. Until then a member
  // that finishes at once cannot complete the join early.
  void Seal();

  bool Completed() const { return completed_; }

 private:
  struct Member {
    bool done = false;
    Connection destroyed;
  };
  Join(Node& owner, std::function<void()> onComplete);
  void memberDone(std::size_t index, bool lost);

  std::weak_ptr<const void> ownerAlive_;
  Node* owner_;
  std::function<void()> onComplete_;
  std::vector<Member> members_;
  std::size_t outstanding_ = 0;
  bool sealed_ = false;
  bool completed_ = false;
};

}  // namespace tb
