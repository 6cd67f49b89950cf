// The price label and the buy control on their own: what the label shows for each kind of
// price and progress, when the buy button shows, what a click takes, and the hand-over of an item
// whose progress already covers its price.
#include <string>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/scene_queries.h"
#include "engine/world.h"
#include "persistence/user_progress.h"
#include "shell/monetize_button.h"
#include "shell/price_label.h"
#include "support/test_context.h"

namespace tb {
namespace {

// Puts a price label and a buy control into an otherwise empty world, without the shop around
// them. MonetizeButton sits on BuyArea and shows or hides the child buy, so the area stays active
// while the button is hidden. Both parts read the same UserProgress, which the tests change
// directly, and purchases counts how often PurchaseComplete is raised.
class PricePurchaseTest : public ::testing::Test {
 protected:
  PricePurchaseTest() {
    Node& labelNode = world.root().createChild("Label");
    Node& text = labelNode.createChild("Text");
    text.setGraphic<Text>();
    Node& coin = labelNode.createChild("Coin");
    Node& ads = labelNode.createChild("Ads");
    label = &labelNode.addBehaviour<PriceLabel>(PriceLabel::Parts{&text, &coin, &ads});
    Node& buyArea = world.root().createChild("BuyArea");
    buyArea.rect().stretch();
    Node& buyNode = buyArea.createChild("buy");
    buyNode.rect().anchorAt({0, 0}, {100, 100});
    buyNode.rect().anchoredPosition = {360, 640};
    buyNode.setGraphic<Image>();
    buyNode.addBehaviour<Button>();
    button = &buyArea.addBehaviour<MonetizeButton>(&buyNode, label);
    button->PurchaseComplete.connect([this] { ++purchases; }).release();
  }
  std::string Shown() { return world.find("Text")->text()->text; }
  bool CoinIcon() { return world.find("Coin")->activeSelf(); }
  bool AdsIcon() { return world.find("Ads")->activeSelf(); }
  bool BuyShown() { return world.find("buy")->activeSelf(); }
  // Clicks the place where the button is centred rather than the node itself, so tests can also
  // click there while the button is hidden.
  void ClickBuy() { ClickAt(world, {360, 640}); }

  Context ctx{test::testOptions()};
  World world{ctx};
  UserProgress& progress = UserProgress::Current(ctx);
  PriceLabel* label = nullptr;
  MonetizeButton* button = nullptr;
  int purchases = 0;
};

TEST_F(PricePurchaseTest, ACoinPriceShowsTheBuyButtonOnlyWhenAffordable) {
  struct Case {
    int coins;
    bool buyShown;
  };
  // 149 and 150 lie on either side of the price, so having exactly enough must count as
  // affordable. Each round sets the price again, which makes the button weigh the new balance.
  for (const Case c : {Case{149, false}, Case{150, true}, Case{500, true}}) {
    SCOPED_TRACE(c.coins);
    progress.SetCoins(c.coins);
    label->SetPrice("game", {PriceType::Coins, 150});
    button->SetPrice("game", {PriceType::Coins, 150});
    EXPECT_EQ(Shown(), "150");
    EXPECT_TRUE(CoinIcon());
    EXPECT_FALSE(AdsIcon());
    EXPECT_EQ(BuyShown(), c.buyShown);
  }
  // Showing an affordable price must not buy anything; without a click no purchase is raised.
  EXPECT_EQ(purchases, 0);
}

TEST_F(PricePurchaseTest, PayingWithExactlyEnoughCoinsLeavesNoneAndRaisesOnce) {
  progress.SetCoins(150);
  button->SetPrice("game", {PriceType::Coins, 150});
  ClickBuy();
  EXPECT_EQ(progress.Coins(), 0);
  EXPECT_EQ(purchases, 1);
  EXPECT_FALSE(progress.IsItemPurchased("game")) << "the owner records the purchase, not the button";
}

// The button reflects the coins of the moment it was last updated; coins spent since (in the
// other shop, say) must not let a click push the balance below the price.
TEST_F(PricePurchaseTest, AClickWhenTheCoinsNoLongerCoverThePriceDoesNothing) {
  progress.SetCoins(150);
  button->SetPrice("game", {PriceType::Coins, 150});
  ASSERT_TRUE(BuyShown());
  // The button is still shown from when there were 150 coins, so the click does reach it. The
  // balance is compared again at the click, and 100 does not cover 150.
  progress.SetCoins(100);
  ClickBuy();
  EXPECT_EQ(progress.Coins(), 100);
  EXPECT_EQ(purchases, 0);
}

TEST_F(PricePurchaseTest, AnAdsPriceShowsItsIconAndIsNeverPayableHere) {
  // With 1000 coins against a price of 3, the button can only be hidden because of the kind of
  // price, not for lack of coins.
  progress.SetCoins(1000);
  label->SetPrice("theme", {PriceType::Ads, 3});
  button->SetPrice("theme", {PriceType::Ads, 3});
  EXPECT_EQ(Shown(), "3");
  EXPECT_TRUE(AdsIcon());
  EXPECT_FALSE(CoinIcon());
  EXPECT_FALSE(BuyShown());
  ClickBuy();
  EXPECT_EQ(progress.Coins(), 1000);
  EXPECT_EQ(purchases, 0);
}

TEST_F(PricePurchaseTest, ProgressCountsTowardsThePriceAndHandsOverACoveredItem) {
  progress.SetItemPurchaseProgress("theme", 2);
  // The label shows what is still owed: a price of 3 less progress of 2 leaves 1.
  label->SetPrice("theme", {PriceType::Ads, 3});
  button->SetPrice("theme", {PriceType::Ads, 3});
  EXPECT_EQ(Shown(), "1");
  EXPECT_EQ(purchases, 0);

  progress.SetItemPurchaseProgress("theme", 3);
  EXPECT_EQ(Shown(), "0") << "the label follows every progress change";
  // Progress of 3 now covers the price of 3, so setting the price raises PurchaseComplete by
  // itself.
  button->SetPrice("theme", {PriceType::Ads, 3});
  EXPECT_EQ(purchases, 1) << "handed over without a click";
}

TEST_F(PricePurchaseTest, CoinsEarnedElsewhereRefreshTheLabelButNotTheButton) {
  progress.SetCoins(10);
  label->SetPrice("game", {PriceType::Coins, 20});
  button->SetPrice("game", {PriceType::Coins, 20});
  progress.SetItemPurchaseProgress("game", 5);
  // The label shows 20 less 5, which is 15. The 30 coins would cover that, but the button was last
  // worked out with 10 coins and stays hidden.
  progress.SetCoins(30);
  EXPECT_EQ(Shown(), "15");
  EXPECT_FALSE(BuyShown()) << "the button is refreshed only when it is shown again";
  // Switching the area off and on makes MonetizeButton look at the coins and progress again, as
  // happens when a shop page is reopened.
  world.find("BuyArea")->setActive(false);
  world.find("BuyArea")->setActive(true);
  EXPECT_TRUE(BuyShown());
}

}  // namespace
}  // namespace tb
