// The main screen with the real game catalog: what it shows, the counters on it while a game
// runs, the restart control, and the game-over card with its "Play again".
#include "shell/main_screen.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/base_game_controller.h"
#include "core/game_registry.h"
#include "core/numbered_brick.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/recording_audio_backend.h"
#include "engine/scene_queries.h"
#include "engine/world.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"
#include "support/stuck_board.h"
#include "support/tap_a_pair.h"
#include "support/test_context.h"
#include "themes/theme_controller.h"

namespace tb {
namespace {

// Bounds the wait in Settle, so a scene that never comes to rest fails the test instead of hanging
// it.
constexpr int kSettleLimitFrames = 600;

class MainScreenTest : public ::testing::Test {
 protected:
  // The frame after building lets the new screen start, so tests can read its state straight away.
  void Build() {
    screen.Build();
    world.frame();
  }
  // The assertion leaves only this helper. A failure is recorded, but the calling test carries on
  // with its next line.
  void Settle() {
    for (int i = 0; i < kSettleLimitFrames && world.busy(); ++i) world.frame();
    ASSERT_FALSE(world.busy());
  }

  // Looks for Value inside the named box, since the Score and Best boxes each have a child of that
  // name. When something is missing it returns a readable placeholder, so the comparison fails
  // with a message instead of dereferencing null.
  std::string Value(const std::string& box) {
    Node* node = world.find(box);
    if (!node) return "(no " + box + ")";
    Node* value = node->find("Value");
    return value && value->text() ? value->text()->text : "(no value)";
  }
  std::string Coins() { return world.find("CoinsValue")->text()->text; }
  // Hands out the cached state that the running game uses, so changing it through this pointer
  // reaches the counters on the screen.
  std::shared_ptr<GameState> State() { return progress().GetGameState<GameState>("dad11"); }
  UserProgress& progress() { return UserProgress::Current(ctx); }

  // A click on whatever is drawn topmost at the cell's centre.
  void TapCell(Vec2i cell) { ClickAt(world, screen.CurrentBoard()->CellCentreOnCanvas(cell)); }
  // Returns false when no visible control has that name. It runs no frame after the click, so the
  // caller has to run them, usually through Settle.
  bool Press(const std::string& name) {
    Node* control = FindVisibleNode(world, name);
    if (!control) return false;
    ClickAt(world, CanvasCentre(*control));
    return true;
  }
  // Call this before Build, because the game reads its save while it is being set up. The key is
  // the game's id.
  void StoreStuckBoard(int score, int topScore) {
    ctx.prefs().setString("dad11", test::StuckBoardJson(5, score, topScore).dump());
  }

  Context ctx{test::testOptions()};
  RecordingAudioBackend& audio = RecordingAudioBackend::install(ctx.audio());
  // The comma expression registers the games first and then binds the reference. Members are
  // initialised in order, so the catalog is filled before the screen below is constructed.
  GameRegistry& games = (RegisterAllGames(GameRegistry::Of(ctx)), GameRegistry::Of(ctx));
  World world{ctx};
  MainScreen screen{ctx, world};
};

TEST_F(MainScreenTest, ShowsTheFirstGameWithItsScoresAndControls) {
  Build();
  ASSERT_NE(screen.CurrentPreset(), nullptr);
  EXPECT_EQ(screen.CurrentPreset()->id, "dad11");
  ASSERT_NE(screen.CurrentBoard(), nullptr);
  EXPECT_EQ(screen.CurrentBoard()->node().name(), "dad11");
  EXPECT_TRUE(screen.CurrentBoard()->node().isDescendantOf(*world.find("GameArea")));
  EXPECT_EQ(world.find("Title")->text()->text, "Dad 11");
  for (const char* name : {"Coins", "sfx", "Score", "Best", "restart"}) {
    EXPECT_NE(FindVisibleNode(world, name), nullptr) << name;
  }
  // find also returns inactive nodes, while FindVisibleNode does not. Together the two checks show
  // that the card is built but hidden.
  EXPECT_NE(world.find("play-again"), nullptr);
  EXPECT_EQ(FindVisibleNode(world, "play-again"), nullptr) << "the game-over card waits hidden";
  EXPECT_FALSE(screen.GameOverShown());
  EXPECT_EQ(Value("Score"), "0");
  EXPECT_EQ(Value("Best"), "0");
  EXPECT_EQ(Coins(), "0");
  EXPECT_EQ(progress().CurrentGameId(), "dad11");
}

TEST_F(MainScreenTest, TheCountersFollowTheGameAtOnce) {
  Build();
  // No frame runs between the change and the check, so the counters must be updated by the change
  // itself. Going from 7 down to 2 moves the score but leaves the best at 7.
  State()->SetScore(7);
  EXPECT_EQ(Value("Score"), "7");
  EXPECT_EQ(Value("Best"), "7");
  State()->SetScore(2);
  EXPECT_EQ(Value("Score"), "2");
  EXPECT_EQ(Value("Best"), "7");

  BaseGameController& board = *screen.CurrentBoard();
  // A probability of 1 takes chance out of the drop, so DropCoin has to succeed.
  board.coinProbability = 1;
  ASSERT_TRUE(board.DropCoin(board.CellCentreOnCanvas({2, 2})));
  EXPECT_EQ(Coins(), "1") << "a coin drop shows at once";
}

TEST_F(MainScreenTest, RestartStartsANewBoardWithScoreZeroAndTheBestKept) {
  Build();
  const auto state = State();
  // Setting 7 and then 3 makes the score and the best differ, so the restart must clear one and
  // keep the other.
  state->SetScore(7);
  state->SetScore(3);
  // Kept only to compare addresses. The restart destroys the old board, so this pointer must not
  // be dereferenced afterwards.
  const NumberedBrick* before = screen.CurrentBoard()->Field().at(0, 0);

  screen.Restart();
  world.frame();  // the screen is rebuilt at the end of this frame
  world.frame();  // and starts in this one
  EXPECT_EQ(Value("Score"), "0");
  EXPECT_EQ(Value("Best"), "7");
  Settle();
  EXPECT_EQ(Value("Score"), "0");
  EXPECT_EQ(Value("Best"), "7");
  ASSERT_NE(screen.CurrentBoard(), nullptr);
  EXPECT_NE(screen.CurrentBoard()->Field().at(0, 0), before) << "a new board";
  EXPECT_EQ(State(), state) << "the cached state lives on";
  EXPECT_FALSE(state->IsGameOver());
  // Reads the store directly, to show that the reset was saved and not merely applied to the
  // cached state.
  const auto stored = nlohmann::json::parse(ctx.prefs().getString("dad11"));
  EXPECT_EQ(stored["isGameOver"], false);
  EXPECT_EQ(stored["score"], 0);
  EXPECT_EQ(stored["topScore"], 7);
}

TEST_F(MainScreenTest, RestartDuringAMoveLeavesNothingBehind) {
  Build();
  // Tap a brick with an equal neighbour; restart while its group walks.
  ASSERT_TRUE(test::TapAPair(world, *screen.CurrentBoard())) << "the first board has a pair";
  world.frame();
  // Makes sure the restart really interrupts a move; without it the test could pass on a board
  // already at rest.
  ASSERT_TRUE(screen.CurrentBoard()->IsAnimating());
  screen.Restart();
  Settle();
  EXPECT_FALSE(screen.CurrentBoard()->IsAnimating());
  EXPECT_EQ(Value("Score"), "0");
  // An interrupted move could leave gaps, so each of the 25 cells must hold a brick.
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) EXPECT_NE(screen.CurrentBoard()->Field().at(x, y), nullptr);
  }
}

// A restart leaves the scene exactly as big as before: every node, behaviour and listener of
// the old screen goes with it, the root's own ones included.
TEST_F(MainScreenTest, ManyRestartsLeaveTheSceneAsBigAsOneBuild) {
  // The four counts are taken together so that two moments can be compared with a single equality.
  const auto measure = [&] {
    std::size_t nodes = 0, behaviours = 0;
    World::visit(world.root(), [&](Node& n) {
      ++nodes;
      behaviours += n.behaviours().size();
    });
    return std::vector<std::size_t>{nodes, behaviours, ThemeController::Instance(ctx).ThemeChanged.size(),
                                    progress().ProgressUpdate.size()};
  };
  Build();
  Settle();
  // The baseline is taken once the scene is at rest, so nodes that live only during an animation
  // are not counted in it.
  const auto first = measure();
  // Anything left behind by each restart adds up, so even one forgotten listener would show as a
  // difference of 40.
  for (int i = 0; i < 40; ++i) {
    screen.Restart();
    Settle();
  }
  EXPECT_EQ(measure(), first) << "nodes, behaviours, theme listeners, progress listeners";
}

TEST_F(MainScreenTest, GameOverShowsTheCardAndPlayAgainStartsAFreshGame) {
  StoreStuckBoard(12, 30);
  Build();
  EXPECT_EQ(Value("Score"), "12");
  EXPECT_EQ(Value("Best"), "30");

  // A saved board with no move left ends as it is resumed.
  EXPECT_TRUE(screen.GameOverShown());
  ASSERT_NE(FindVisibleNode(world, "play-again"), nullptr);
  EXPECT_EQ(world.find("FinalScore")->text()->text, "12");
  ASSERT_EQ(audio.plays.size(), 1u);
  EXPECT_EQ(audio.plays[0].clip, "gameover");
  // Two nodes share the name restart. find returns the in-game one even though it is inactive,
  // while FindVisibleNode skips it and returns the one on the card.
  EXPECT_FALSE(world.find("restart")->activeSelf()) << "the in-game restart gives way to the card's";
  EXPECT_TRUE(FindVisibleNode(world, "restart")->isDescendantOf(*world.find("GameOver")));

  // The card covers the board: a tap there reaches no brick.
  const auto stateBefore = State()->GetField();
  // The click goes to whatever is topmost at that point and not to the brick directly, so this
  // proves that the card takes it. The sound count staying at 1 shows that the game did not end a
  // second time.
  TapCell({0, 0});
  Settle();
  EXPECT_EQ(State()->GetField(), stateBefore);
  EXPECT_EQ(audio.plays.size(), 1u);

  ASSERT_TRUE(Press("play-again"));
  Settle();
  EXPECT_FALSE(screen.GameOverShown());
  EXPECT_FALSE(screen.CurrentBoard()->IsAnimating());
  EXPECT_EQ(Value("Score"), "0");
  EXPECT_EQ(Value("Best"), "30");
  EXPECT_FALSE(State()->IsGameOver());
  for (int x = 0; x < 5; ++x) {
    // A fresh board deals no number above 3, so this shows that the stuck board was replaced and
    // not resumed.
    for (int y = 0; y < 5; ++y) EXPECT_LE(screen.CurrentBoard()->Field().at(x, y)->Number(), 3);
  }
}

}  // namespace
}  // namespace tb
