// The card that tells the player about their saves: shown on the main screen when the store has
// something to say, for a few seconds, and then gone.
#include "shell/player_notice.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"
#include "shell/main_screen.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

namespace tb {
namespace {

std::string CardText(World& world) {
  return world.find("Line1")->text()->text + " | " + world.find("Line2")->text()->text;
}

TEST(PlayerNoticeTest, TheMainScreenShowsWhatTheStoreHasToSayThenHidesIt) {
  test::TempDir dir;
  std::ofstream(dir.file("profile")) << "a file where the folder should be";
  auto options = test::testOptions();
  options.prefsPath = dir.file("profile/prefs.sqlite");
  Context ctx(options);
  World world(ctx);
  MainScreen screen(ctx, world);
  screen.Build();
  world.frame();
  world.frame();
  Node* card = world.find("NoticeCard");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->activeInHierarchy());
  EXPECT_EQ(CardText(world),
            "The save file cannot be opened. | You can play, but progress will not be kept.");

  const int shownFrames = static_cast<int>(PlayerNotice::kShowSeconds * Clock::kFrameRate) + 2;
  for (int i = 0; i < shownFrames; ++i) world.frame();
  EXPECT_FALSE(card->activeInHierarchy()) << "said once, then out of the way";
  screen.Restart();
  for (int i = 0; i < 3; ++i) world.frame();
  EXPECT_FALSE(world.find("NoticeCard")->activeInHierarchy()) << "a restart does not say it again";
}

}  // namespace
}  // namespace tb
