// Runs a scope with the permissions of an ordinary user, so a read-only file or folder is
// read-only even for a test run as root (the saved set-user-ID lets it become root again).
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

namespace tb::test {

class AsOrdinaryUser {
 public:
  static constexpr uid_t kUser = 65534;  // nobody

  AsOrdinaryUser() {
    if (geteuid() == 0) dropped_ = setegid(kUser) == 0 && seteuid(kUser) == 0;
  }
  ~AsOrdinaryUser() {
    if (dropped_) {
      EXPECT_EQ(seteuid(0), 0);
      EXPECT_EQ(setegid(0), 0);
    }
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  bool dropped_ = false;
};

}  // namespace tb::test
