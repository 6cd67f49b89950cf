// An installed binary finds its assets beside it; a setting still wins.
#include "app/assets_directory.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"

namespace tb {
namespace {

TEST(AssetsDirectory, AnInstalledBinaryLooksInItsPrefixAndTheSettingWins) {
  EXPECT_EQ(InstalledAssetsFor("/usr/bin/tindlebox"), "/usr/share/tindlebox/assets");
  EXPECT_EQ(InstalledAssetsFor("/opt/games/bin/tindlebox"), "/opt/games/share/tindlebox/assets");
  test::ScopedEnv env("TINDLEBOX_ASSETS", "/somewhere/else");
  EXPECT_EQ(AssetsDirectory(), "/somewhere/else");
}

}  // namespace
}  // namespace tb
