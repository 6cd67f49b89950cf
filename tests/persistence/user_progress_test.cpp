// The progress record: first launch, loading, the changes that store and then notify, purchase
// bookkeeping, a damaged stored text, and surviving a restart and a crash of the process.
#include "persistence/user_progress.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "persistence/game_state_merged.h"
#include "support/killed_child.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

namespace tb {
namespace {

// Compared as exact text, so the order of the members is part of the stored form, not just their
// values.
constexpr const char* kFreshText =
    R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":""})";

// The fixture leaves the record unfetched on purpose: UserProgress::Current reads the store on its
// first call for a context, so a test has to put its stored text in place before that call.
class UserProgressTest : public ::testing::Test {
 protected:
  std::string stored() { return ctx_.prefs().getString("UserProgress", "<none>"); }
  int linesContaining(const std::string& text) {
    int n = 0;
    // The comparison adds 0 or 1, so a line counts once even if the text occurs in it several
    // times.
    for (const auto& l : ctx_.log().lines()) n += l.find(text) != std::string::npos;
    return n;
  }

  Context ctx_{test::testOptions()};
};

// With nothing stored, the load logs "{}" as its text. The whole log is compared, so an additional
// line, such as a complaint about an unreadable record, would fail the test.
TEST_F(UserProgressTest, FirstLaunchGivesAFreshRecordAndLogsTheEmptyText) {
  auto& progress = UserProgress::Current(ctx_);
  EXPECT_EQ(progress.Coins(), 0);
  EXPECT_EQ(progress.CurrentGameId(), "");
  EXPECT_FALSE(progress.IsItemPurchased("dad11"));
  EXPECT_EQ(progress.GetItemPurchaseProgress("dad11"), 0);
  EXPECT_EQ(ctx_.log().lines(), (std::deque<std::string>{"UserProgress : {}"}));
  EXPECT_FALSE(ctx_.prefs().hasKey("UserProgress"));  // nothing is written until something changes
  progress.Save();
  EXPECT_EQ(stored(), kFreshText);
}

TEST_F(UserProgressTest, LoadsOnceAndThenKeepsItsOwnRecord) {
  ctx_.prefs().setString("UserProgress",
                         R"({"coins":25,"purchasedItems":["dad11","Ocean"],)"
                         R"("purchaseInProgress":[{"item":"rings","value":2}],"currentGameId":"dad11"})");
  auto& progress = UserProgress::Current(ctx_);
  EXPECT_EQ(progress.Coins(), 25);
  EXPECT_TRUE(progress.IsItemPurchased("Ocean"));
  EXPECT_FALSE(progress.IsItemPurchased("ocean"));  // exact ids only
  EXPECT_EQ(progress.GetItemPurchaseProgress("rings"), 2);
  EXPECT_EQ(progress.CurrentGameId(), "dad11");

  // The store now says 0 coins while the record still says 25. The same address, the same 25 and a
  // single load line in the log show that the second call did not read again.
  ctx_.prefs().setString("UserProgress", kFreshText);  // a later read does not go back to the store
  EXPECT_EQ(&UserProgress::Current(ctx_), &progress);
  EXPECT_EQ(UserProgress::Current(ctx_).Coins(), 25);
  EXPECT_EQ(linesContaining("UserProgress : "), 1);
}

// Absent members are not a flaw: the 3 coins are kept, the rest take their defaults, and the next
// save writes all four members out.
TEST_F(UserProgressTest, MissingMembersKeepTheirDefaults) {
  ctx_.prefs().setString("UserProgress", R"({"coins":3})");
  auto& progress = UserProgress::Current(ctx_);
  EXPECT_EQ(progress.Coins(), 3);
  EXPECT_EQ(progress.CurrentGameId(), "");
  progress.Save();
  EXPECT_EQ(stored(), R"({"coins":3,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":""})");
}

// Each change stores the whole record before its one notification: a listener that reads the
// store (or the record) sees the change already.
struct Change {
  const char* name;
  std::function<void(UserProgress&)> apply;
  std::string storedText;
  // GoogleTest finds this by argument-dependent lookup and prints the name for a parameter;
  // without it a failure would show the raw bytes of the struct.
  friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

class UserProgressChange : public UserProgressTest, public ::testing::WithParamInterface<Change> {};

TEST_P(UserProgressChange, StoresTheWholeRecordThenNotifiesOnce) {
  auto& progress = UserProgress::Current(ctx_);
  std::vector<std::string> seenInStore;
  // Each notification appends the text that is in the store at that moment. Comparing with a list
  // of one element checks both rules at once: a second notification would make the list longer,
  // and one sent before the write would record the old text.
  auto connection = progress.ProgressUpdate.connect([&] { seenInStore.push_back(stored()); });
  GetParam().apply(progress);
  EXPECT_EQ(seenInStore, (std::vector<std::string>{GetParam().storedText}));
}

// The lambda at the end turns each name into part of the test's name, so the names must be unique
// and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserProgressChange,
    ::testing::Values(
        Change{"Coins", [](UserProgress& p) { p.SetCoins(5); },
               R"({"coins":5,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":""})"},
        Change{"NegativeCoins", [](UserProgress& p) { p.SetCoins(-3); },  // no bounds check
               R"({"coins":-3,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":""})"},
        Change{"CurrentGameId", [](UserProgress& p) { p.SetCurrentGameId("dad11"); },
               R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":"dad11"})"},
        Change{"OnItemPurchased", [](UserProgress& p) { p.OnItemPurchased("Ocean"); },
               R"({"coins":0,"purchasedItems":["Ocean"],"purchaseInProgress":[],"currentGameId":""})"},
        Change{"SetItemPurchaseProgress", [](UserProgress& p) { p.SetItemPurchaseProgress("rings", 1); },
               R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[{"item":"rings","value":1}],)"
               R"("currentGameId":""})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The listener is connected after the first change, so it sees just the step from 2 to 3. The -1
// would remain if it were not called at all.
TEST_F(UserProgressTest, AListenerReadsTheNewCoins) {
  auto& progress = UserProgress::Current(ctx_);
  progress.SetCoins(2);
  int seen = -1;
  auto connection = progress.ProgressUpdate.connect([&] { seen = progress.Coins(); });
  progress.SetCoins(progress.Coins() + 1);
  EXPECT_EQ(seen, 3);
}

// The list is a plain sequence, not a set: a purchase is appended without looking for an earlier
// one. Code that counts entries must allow for repeats, while IsItemPurchased gives the same
// answer for one or two.
TEST_F(UserProgressTest, BuyingTheSameItemTwiceListsItTwice) {
  auto& progress = UserProgress::Current(ctx_);
  progress.OnItemPurchased("Ocean");
  EXPECT_TRUE(progress.IsItemPurchased("Ocean"));
  progress.OnItemPurchased("Ocean");
  EXPECT_TRUE(progress.IsItemPurchased("Ocean"));
  EXPECT_EQ(stored(),
            R"({"coins":0,"purchasedItems":["Ocean","Ocean"],"purchaseInProgress":[],"currentGameId":""})");
}

// Setting progress removes the item's entry and appends a new one. The list goes from a=1 to a=1,
// b=2, and then to b=2, a=3, so the stored order follows the latest change, not the first.
TEST_F(UserProgressTest, SettingPurchaseProgressMovesTheItemsEntryToTheEnd) {
  auto& progress = UserProgress::Current(ctx_);
  progress.SetItemPurchaseProgress("a", 1);
  progress.SetItemPurchaseProgress("b", 2);
  progress.SetItemPurchaseProgress("a", 3);
  EXPECT_EQ(progress.GetItemPurchaseProgress("a"), 3);
  EXPECT_EQ(progress.GetItemPurchaseProgress("b"), 2);
  EXPECT_EQ(progress.GetItemPurchaseProgress("c"), 0);
  EXPECT_EQ(
      stored(),
      R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[{"item":"b","value":2},{"item":"a","value":3}],)"
      R"("currentGameId":""})");
}

// Reading stops at the first match, so "a" gives 1. Setting removes both old entries before adding
// 5; had it replaced just the first, the stale 2 would stay in the list.
TEST_F(UserProgressTest, DuplicateEntriesInAStoredRecordReadTheFirstAndAreAllReplaced) {
  ctx_.prefs().setString("UserProgress",
                         R"({"purchaseInProgress":[{"item":"a","value":1},{"item":"a","value":2}]})");
  auto& progress = UserProgress::Current(ctx_);
  EXPECT_EQ(progress.GetItemPurchaseProgress("a"), 1);
  progress.SetItemPurchaseProgress("a", 5);
  EXPECT_EQ(
      stored(),
      R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[{"item":"a","value":5}],"currentGameId":""})");
}

// A stored text that cannot be read is kept aside, and the game goes on with a fresh record.
class UserProgressUnreadable : public UserProgressTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(UserProgressUnreadable, KeepsTheTextAsideAndStartsFresh) {
  const std::string& damaged = GetParam();
  // Must come before UserProgress::Current, which reads the store once and would otherwise have
  // started from an empty one.
  ctx_.prefs().setString("UserProgress", damaged);
  auto& progress = UserProgress::Current(ctx_);
  EXPECT_EQ(progress.Coins(), 0);
  EXPECT_EQ(progress.CurrentGameId(), "");
  // The text is logged as the first line, ahead of the complaint about it, so the log shows what
  // was found even when it could not be used.
  EXPECT_EQ(ctx_.log().lines().front(), "UserProgress : " + damaged);
  EXPECT_EQ(linesContaining("kept under \"UserProgress.unreadable\""), 1);
  EXPECT_EQ(ctx_.prefs().getString("UserProgress.unreadable"), damaged);

  progress.SetCoins(1);  // the fresh record replaces it; the copy stays
  EXPECT_EQ(stored(), R"({"coins":1,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":""})");
  EXPECT_EQ(ctx_.prefs().getString("UserProgress.unreadable"), damaged);
}

// The array, 42 and null all parse but are not objects. The last value is a JSON string whose
// contents look like a record; it is not unwrapped, so its 5 coins do not count.
INSTANTIATE_TEST_SUITE_P(Cases, UserProgressUnreadable,
                         ::testing::Values("", "not json", R"({"coins":12,"purchasedItems":["da)", "[1,2]",
                                           "42", "null", R"("{\"coins\":5}")"));

// Text that parses as an object is not given up as a whole: the list is read, while the two
// members of the wrong type fall back to 0 and an empty id. Because those two values would be lost
// at the next save, the complete original is still kept aside.
TEST(UserProgress, AWrongTypedMemberKeepsItsDefaultTheRestIsReadAndTheTextIsKept) {
  Context ctx(test::testOptions());
  const std::string text = R"({"coins":"many","purchasedItems":["dad11"],"currentGameId":7})";
  ctx.prefs().setString("UserProgress", text);
  auto& progress = UserProgress::Current(ctx);
  EXPECT_EQ(progress.Coins(), 0);
  EXPECT_TRUE(progress.IsItemPurchased("dad11"));
  EXPECT_EQ(progress.CurrentGameId(), "");
  EXPECT_EQ(ctx.prefs().getString("UserProgress.unreadable"), text);
  EXPECT_TRUE(ctx.log().contains("members of the wrong type (coins, currentGameId)"));
}

TEST(UserProgress, EverythingComesBackAfterARestart) {
  test::TempDir dir;
  auto options = test::testOptions();
  options.prefsPath = dir.file("profile/prefs.db");
  {
    // This context is destroyed at the end of the block, before the second one opens the same
    // file, so the checks after it see what reached the disk and nothing held in memory.
    Context ctx(options);
    auto& progress = UserProgress::Current(ctx);
    progress.SetCoins(40);
    progress.OnItemPurchased("rings");
    progress.SetItemPurchaseProgress("Ocean", 2);
    auto state = std::make_shared<GameStateMerged>();
    // Raises the best score as well, which is why TopScore is 90 after the restart. Neither this
    // nor the bricks are stored yet; that happens when the theme is set below.
    state->SetScore(90);
    state->SetNextBricks({4, 1, 2});
    progress.SetGameState("1010", state);
    progress.SetCurrentGameId("1010");
    progress.SetCurrentThemeId("Forest");  // stores the game's state too
  }
  Context ctx(options);
  // Without a store backed by the file, the checks below would say nothing about a restart, so the
  // test stops here.
  ASSERT_TRUE(ctx.prefs().persistent());
  auto& progress = UserProgress::Current(ctx);
  EXPECT_EQ(progress.Coins(), 40);
  EXPECT_TRUE(progress.IsItemPurchased("rings"));
  EXPECT_EQ(progress.GetItemPurchaseProgress("Ocean"), 2);
  EXPECT_EQ(progress.CurrentGameId(), "1010");
  EXPECT_EQ(progress.CurrentThemeId(), "Forest");
  auto state = progress.GetGameState<GameStateMerged>("1010");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->TopScore(), 90);
  EXPECT_EQ(state->GetNextBricks(), (std::vector<std::int32_t>{4, 1, 2}));
}

// Coins added one by one in a process killed at random: the record loads whole and holds at
// least every coin whose SetCoins returned.
TEST(UserProgress, AKilledProcessLeavesAReadableRecordWithEveryCoinThatWasStored) {
  test::TempDir dir;
  // The delays are spread so that kills land at different stages, from start-up to well into the
  // loop.
  std::vector<int> delaysMs = {3, 15, 40, 70};
  std::size_t totalReports = 0;
  for (std::size_t round = 0; round < delaysMs.size(); ++round) {
    SCOPED_TRACE("killed after " + std::to_string(delaysMs[round]) + " ms");
    auto options = test::testOptions();
    // Each round has its own database, so coins left by an earlier round cannot satisfy the checks
    // of a later one.
    options.prefsPath = dir.file("crash" + std::to_string(round) + ".db");
    const auto child = test::runAndKill(
        [&](const test::Report& report) {
          // The child opens its own context, and the parent opens another after the kill, so the
          // parent sees just what the child got into the file.
          Context ctx(options);
          auto& progress = UserProgress::Current(ctx);
          auto state = std::make_shared<GameState>();
          progress.SetGameState("dad11", state);
          // The loop has no way out: the child can end properly only by being killed, and the
          // check on killedBySignal catches one that failed and exited by itself.
          for (;;) {
            progress.SetCoins(progress.Coins() + 1);
            state->SetScore(progress.Coins());
            progress.SaveGameState("dad11");
            // Reported after both writes, so a report of n promises that n coins and a score of n
            // are already stored. Moving it up would make the lower bounds below wrong.
            report(static_cast<std::uint64_t>(progress.Coins()));
          }
        },
        std::chrono::milliseconds(delaysMs[round]));
    ASSERT_TRUE(child.killedBySignal) << "the child ended on its own with code " << child.exitCode;
    // A child killed before its first report promises nothing, which is the same as zero coins.
    const std::uint64_t last = child.reports.empty() ? 0 : child.reports.back();
    totalReports += child.reports.size();

    Context ctx(options);
    auto& progress = UserProgress::Current(ctx);
    EXPECT_FALSE(ctx.prefs().hasKey("UserProgress.unreadable"));
    EXPECT_GE(static_cast<std::uint64_t>(progress.Coins()), last);
    // The kill may fall between storing a coin and reporting it. If the last report was 7, the
    // store may hold 7 or 8, but not 9, because 8 would have been reported first.
    EXPECT_LE(static_cast<std::uint64_t>(progress.Coins()), last + 1);
    // Without a report, the child may have died before it saved the game's state at all, so there
    // may be nothing to fetch.
    if (last > 0) {
      auto state = progress.GetGameState<GameState>("dad11");
      ASSERT_TRUE(state);
      EXPECT_GE(static_cast<std::uint64_t>(state->Score()), last);
    }
  }
  // A single round may be killed before its first coin, and its bounds then prove little. At least
  // one round has to report, or the whole test would pass without testing anything.
  EXPECT_GT(totalReports, 0u) << "the child never got to store a coin";
}

// Whatever is stored and however it fails to be read, the original is kept under its own
// numbered key, with a line saying why, and the game goes on with what could be read.
TEST(UserProgressKeepsWhatItCannotUse, ValuesOfEveryTypeAndEveryFlawAreKeptAsTheyAre) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.db");
  {
    // Opening and closing a store creates the file and its table, so the rows below go into the
    // real schema. The log's sink drops its lines.
    Log quiet([](LogLevel, std::string_view) {});
    PrefStore store(path, quiet);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Written through SQLite directly to get values that setString would not produce: an integer, a
  // real, a blob, a text with a NUL inside, and two objects with bad members. The CAST makes the
  // "nul" bytes text, while "rings" stays a blob. The rows name no columns, so they rely on the
  // table being key and value in that order.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES ('UserProgress', 2147483647), ('dad11', 1.5), "
                         "('rings', x'7B7D00'), ('nul', CAST(x'7B2273636F7265223A337D0078' AS TEXT)), "
                         "('neg', '{\"score\":-4,\"topScore\":9,\"field\":[1,2]}'), "
                         "('wrong', '{\"score\":3,\"field\":[1,\"x\",2]}')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto options = test::testOptions();
  options.prefsPath = path;
  Context ctx(options);
  auto& progress = UserProgress::Current(ctx);
  EXPECT_EQ(progress.Coins(), 0);
  // Read back with getInt because the copy keeps the original's type; it is not turned into text.
  EXPECT_EQ(ctx.prefs().getInt("UserProgress.unreadable"), 2147483647);
  EXPECT_TRUE(ctx.log().contains("stored as an integer, not as JSON text"));
  EXPECT_FALSE(ctx.log().contains("UserProgress : 2147483647"));

  // The score shows how much was saved from each value. The first three give nothing usable and
  // start at 0, "neg" loses just its negative score, and "wrong" keeps its 3 because the flaw is
  // in the field.
  const struct {
    const char* id;
    const char* why;
    int score;
  } cases[] = {
      {"dad11", "stored as a real number or binary data", 0},
      {"rings", "stored as a real number or binary data", 0},
      {"nul", "holds a NUL byte at position 11", 0},
      {"neg", "negative score", 0},
      {"wrong", "members of the wrong type (field[1])", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The fetch is what finds the flaw and makes the copy, so all five ids must be fetched before
    // the copies are counted below.
    auto state = progress.GetGameState<GameState>(c.id);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->Score(), c.score);
    EXPECT_TRUE(ctx.log().contains(c.why));
    EXPECT_TRUE(ctx.log().contains("kept under \"" + std::string(c.id) + ".unreadable\""));
  }
  // A negative score is replaced by 0 without discarding its neighbours, so the best of 9 stays.
  EXPECT_EQ(progress.GetGameState<GameState>("neg")->TopScore(), 9);

  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  // Pairs each key with its own copy. The types are compared separately because SQLite treats an
  // integer and a real of equal value as the same, so IS alone would accept a copy whose type had
  // changed.
  sqlite3_prepare_v2(db,
                     "SELECT count(*) FROM prefs a JOIN prefs b ON b.key = a.key || '.unreadable' "
                     "WHERE a.value IS b.value AND typeof(a.value) = typeof(b.value)",
                     -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // Six is the progress record plus the five game ids above. A copy that was converted, cut at the
  // NUL or missing would drop out of the join and lower the count.
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 6) << "each original kept with its own type and bytes";
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// The first copy has no number and the next ones get 2 and 3. Each text differs from the copies
// before it, so each needs a key of its own.
TEST(UserProgressKeepsWhatItCannotUse, ALaterCopyGetsTheNextNumberAndNeverOverwrites) {
  Context ctx(test::testOptions());
  auto& progress = UserProgress::Current(ctx);
  for (const char* text : {"first", "second", "third"}) {
    ctx.prefs().setString("dad11", text);
    // Forgets the cached state; otherwise the second and third rounds would get the object made in
    // the first and never look at the new text.
    progress.SetGameState("dad11", nullptr);  // as if read for the first time
    EXPECT_TRUE(progress.GetGameState<GameState>("dad11"));
  }
  EXPECT_EQ(ctx.prefs().getString("dad11.unreadable"), "first");
  EXPECT_EQ(ctx.prefs().getString("dad11.unreadable.2"), "second");
  EXPECT_EQ(ctx.prefs().getString("dad11.unreadable.3"), "third");
  EXPECT_EQ(progress.KeepUnreadable("missing", "nothing there"), "");
}

// A value nested some 100,000 levels deep once crashed every launch while it was read.
TEST(UserProgressKeepsWhatItCannotUse, AValueNestedDeeperThanAnyRecordIsKeptAsideAndStartsFresh) {
  // The brackets match, so the text is well formed and its depth is the one thing wrong with it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The nesting sits inside a member in the first two values and is the whole value in the third.
  const struct {
    const char* key;
    std::string text;
  } cases[] = {
      {"UserProgress", R"({"coins":5,"purchasedItems":)" + deep + "}"},
      {"dad11", R"({"score":4,"field":)" + deep + "}"},
      {"1010", deep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // A new context for each case, so the log line and the copy checked below cannot come from the
    // case before.
    Context ctx(test::testOptions());
    ctx.prefs().setString(c.key, c.text);
    auto& progress = UserProgress::Current(ctx);
    EXPECT_EQ(progress.Coins(), 0);
    // The progress record was already read by UserProgress::Current above; a game's value is not
    // touched until it is fetched. Its score is 0 and not the 4 in the text, so a value that is
    // too deep is refused whole, unlike one with a member of the wrong type.
    if (std::string(c.key) != "UserProgress") {
      auto state = progress.GetGameState<GameStateMerged>(c.key);
      ASSERT_TRUE(state);
      EXPECT_EQ(state->Score(), 0);
      EXPECT_TRUE(state->GetField().empty());
    }
    EXPECT_TRUE(ctx.log().contains("nests deeper than 64 levels"));
    EXPECT_EQ(ctx.prefs().getString(std::string(c.key) + ".unreadable"), c.text);
  }
}

// A value is kept aside once, however often it is read: a plain state read first (by the theme)
// and the game's own type read next share one copy, whatever the stored type.
TEST(UserProgressKeepsWhatItCannotUse, AValueReadTwiceIsKeptOnce) {
  // One value for each way of failing: not stored as text, text that is not JSON, and an object
  // that can be read but has a negative score.
  const std::function<void(PrefStore&)> stores[] = {
      [](PrefStore& p) { p.setInt("1010", 12); },
      [](PrefStore& p) { p.setString("1010", "not json"); },
      [](PrefStore& p) { p.setString("1010", R"({"score":-3,"topScore":9})"); },
  };
  for (const auto& store : stores) {
    Context ctx(test::testOptions());
    store(ctx.prefs());
    auto& progress = UserProgress::Current(ctx);
    ASSERT_TRUE(progress.GetGameState<GameState>("1010"));
    // The cached plain state does not fit this type, so the stored value is read and found flawed
    // a second time. The copy from the first read has to be recognised, or a second one would
    // appear under ".unreadable.2".
    ASSERT_TRUE(progress.GetGameState<GameStateMerged>("1010"));
    EXPECT_TRUE(ctx.prefs().hasKey("1010.unreadable"));
    EXPECT_FALSE(ctx.prefs().hasKey("1010.unreadable.2")) << "one copy";
  }
}

// Only the score setter raises the best, so a stored score above the best is damage: the best
// is raised to the score, with a log line and the original kept.
TEST(UserProgressKeepsWhatItCannotUse, AScoreAboveTheBestRaisesTheBest) {
  // The rule is strictly above: 20 against 20 is fine. In the second case the best is absent and
  // defaults to 0, so a score of 7 is above it and counts as damage, though no member is wrong in
  // itself.
  const struct {
    const char* text;
    int score;
    int best;
    bool flawed;
  } cases[] = {
      {R"({"score":50,"topScore":20})", 50, 50, true},
      {R"({"score":7})", 7, 7, true},
      {R"({"score":20,"topScore":20})", 20, 20, false},
      {R"({"score":3,"topScore":90})", 3, 90, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Context ctx(test::testOptions());
    ctx.prefs().setString("dad11", c.text);
    auto state = UserProgress::Current(ctx).GetGameState<GameState>("dad11");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->Score(), c.score);
    EXPECT_EQ(state->TopScore(), c.best);
    // Compared with the flag and not just expected to be true, so the sound records must leave
    // neither a log line nor a copy.
    EXPECT_EQ(ctx.log().contains("above its best"), c.flawed);
    EXPECT_EQ(ctx.prefs().hasKey("dad11.unreadable"), c.flawed);
  }
}

TEST(UserProgressKeepsWhatItCannotUse, TheStartUpLineIsCutAndEscaped) {
  Context ctx(test::testOptions());
  // The escape byte starts a terminal sequence that clears the screen, and about ten million
  // characters follow it. Printed as it is, the line would wipe the terminal and flood the log.
  const std::string huge = "{\"currentGameId\":\"\x1b[2J" + std::string(10 * 1024 * 1024, 'x') + "\"}";
  ctx.prefs().setString("UserProgress", huge);
  UserProgress::Current(ctx);
  const std::string& line = ctx.log().lines().front();
  // The doubled backslash expects the escape written out as the four visible characters \x1b, with
  // the harmless rest of the sequence unchanged.
  EXPECT_TRUE(line.starts_with("UserProgress : {\"currentGameId\":\"\\x1b[2Jxxx")) << line.substr(0, 60);
  // Leaves room for the prefix and the closing note on how many characters were left out, yet is
  // far below the size of the stored text.
  EXPECT_LT(line.size(), 1100u);
  EXPECT_NE(line.find("more characters)"), std::string::npos);
  EXPECT_EQ(line.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace tb
