// Headless scripts, command by command: what each one does to the running game, what `dump`
// reports, and the message, naming the line, for every kind of mistake.
#include "app/script_runner.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/application.h"
#include "app/screenshooter.h"
#include "core/base_game_controller.h"
#include "engine/node.h"
#include "engine/scene_queries.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"
#include "support/dump_pair.h"
#include "support/headless_options.h"
#include "support/temp_dir.h"

namespace tb {
namespace {

using test::HeadlessOptions;

// Each test gets its own headless application. Scripts go in through `Run`, results come back
// through `out` as dump lines, through `error` as the message of a refused line, or straight from
// the application's world, clock and stored state. The tests often plant a score in that state
// first, so that a later command's effect shows up as a change in the next dump.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  // Stops at the first refused line and returns false with its message in `error`, which is
  // emptied first so that an old message is never read as a new one. `out` is left as it was: a
  // test that reads it must empty it beforehand.
  bool Run(const std::string& script) {
    std::istringstream in(script);
    error.clear();
    return runner.run(in, error);
  }
  // Runs a script that must succeed.
  void Ok(const std::string& script) { ASSERT_TRUE(Run(script)) << error; }
  // `out` is emptied so that the parser sees exactly one JSON object; a second line left in it
  // would make the parse throw. The assertion in `Ok` leaves only `Ok`, so after a failed dump the
  // empty text still reaches the parser and throws there.
  nlohmann::json Dump() {
    out.str("");
    Ok("dump");
    return nlohmann::json::parse(out.str());
  }
  // The count runs on from the launch, so tests mostly compare two readings of it.
  std::uint64_t Frame() { return app.context().clock().frameCount(); }
  // Looks up the current game at the moment of the call: after paging it gives another game's
  // state. A score set through it is the one the running game dumps next.
  std::shared_ptr<GameState> State() {
    auto& progress = UserProgress::Current(app.context());
    return progress.GetGameState<GameState>(progress.CurrentGameId());
  }

  // Members are built in this order and destroyed in reverse, so the application, the
  // screenshooter and `out` must stay declared above the runner that is given them.
  Application app{HeadlessOptions()};
  Screenshooter shots{app};
  std::ostringstream out;
  ScriptRunner runner{app, shots, out};
  std::string error;
};

TEST_F(ScriptRunnerTest, TimeMovesByExactFrames) {
  // A second is 60 frames, so 0.5 s is 30. A wait of 0.01 s is 0.6 of a frame and still runs 1,
  // while 0 runs none. Comments and blank lines cost nothing, and spaces around a command or a
  // carriage return after it are ignored.
  const struct {
    const char* line;
    std::uint64_t frames;
  } cases[] = {{"frames 3", 3},      {"frames 0", 0},  {"wait 0.5", 30},   {"wait 0.01", 1},
               {"wait 0", 0},        {"wait 2", 120},  {"# a comment", 0}, {"", 0},
               {"   frames 2  ", 2}, {"frames 1\r", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The cases share one application, so only the difference counts.
    const auto before = Frame();
    Ok(c.line);
    EXPECT_EQ(Frame() - before, c.frames);
  }
}

TEST_F(ScriptRunnerTest, SettleRunsFramesUntilTheBoardRests) {
  Ok("settle");
  const auto pair = test::FirstEqualPair(Dump());
  ASSERT_TRUE(pair);
  Ok("tap-cell " + std::to_string(pair->x) + " " + std::to_string(pair->y));
  // Dumped before any settle, while the board is still moving.
  EXPECT_TRUE(Dump()["busy"]) << "the merge has begun";
  Ok("settle");
  EXPECT_FALSE(app.world().busy());
  const auto after = Dump();
  EXPECT_FALSE(after["busy"]);
  EXPECT_GT(after["score"], 0);
  // On a board at rest settle must run no frame at all, not even one to look.
  const auto before = Frame();
  Ok("settle");
  EXPECT_EQ(Frame(), before) << "nothing to wait for";
}

TEST_F(ScriptRunnerTest, PointerCommandsReachTheScreenAndTakeAFrameEach) {
  Ok("settle");
  // The point is taken from the button itself, so the test holds wherever the layout puts it.
  const Vec2 restart = CanvasCentre(*FindVisibleNode(app.world(), "restart"));
  const std::string at = " " + std::to_string(restart.x) + " " + std::to_string(restart.y);
  // A score above 0 makes the restart visible: only a new game brings it back to 0.
  State()->SetScore(9);
  auto before = Frame();
  Ok("down" + at + "\ndrag" + at + "\nup" + at);
  EXPECT_EQ(Frame() - before, 3u);
  Ok("settle");
  EXPECT_EQ(Dump()["score"], 0) << "a press and release on New game";

  State()->SetScore(4);
  // Unlike the three separate commands, a tap presses and releases within one frame.
  before = Frame();
  Ok("tap" + at);
  EXPECT_EQ(Frame() - before, 1u);
  Ok("settle");
  EXPECT_EQ(Dump()["score"], 0);
  // The 9 planted earlier stays the best score; the lower 4 of the second game does not replace
  // it.
  EXPECT_EQ(Dump()["topScore"], 9);

  // A press that drags away from the button before the release is no click.
  State()->SetScore(5);
  Ok("down" + at + "\ndrag 360 700\nup 360 700\nsettle");
  EXPECT_EQ(Dump()["score"], 5);
}

// The press is left held by one script and the game command comes in the next, so the runner has
// to remember the pointer between scripts. The release comes first and counts as a click, and only
// then is the command matched against the game shown.
TEST_F(ScriptRunnerTest, AGameCommandAfterAPressStillHeldWorksOnTheBoardThatPressLeaves) {
  // The first game is Dad 11; paging back reaches Rings, Pairs and Blocks.
  const struct {
    const char* game;
    int pagesBack;
    const char* command;
  } cases[] = {
      {"blocks", 3, "place 0 4 4"}, {"pairmerge", 2, "place-piece 2 2"}, {"rings", 1, "place-ring 1 1"}};
  // Rings has to be bought before its board can be played.
  UserProgress::Current(app.context()).OnItemPurchased("rings");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    for (int i = 0; i < c.pagesBack; ++i) Ok("press previous");
    Ok("settle");
    ASSERT_EQ(Dump()["game"], c.game);
    // Far above what one piece earns on a new board. The check below is "less than 70" and not
    // "equals 0" because the command's own move may score.
    State()->SetScore(70);
    // Letting go on New game starts a new board before the command carries its piece.
    const Vec2 restart = CanvasCentre(*FindVisibleNode(app.world(), "restart"));
    Ok("down " + std::to_string(restart.x) + " " + std::to_string(restart.y));
    Ok(c.command);
    Ok("settle");
    const auto after = Dump();
    EXPECT_EQ(after["game"], c.game);
    EXPECT_LT(after["score"], 70) << "the command played on the new game";
    // Letting go on a paging control shows another game, which has no such command.
    const Vec2 next = CanvasCentre(*FindVisibleNode(app.world(), "next"));
    Ok("down " + std::to_string(next.x) + " " + std::to_string(next.y));
    // The command is refused, but the page turned by the release stays turned: from Blocks it
    // leads to Pairs, from Rings round to Dad 11.
    EXPECT_FALSE(Run(c.command));
    EXPECT_NE(error.find("is not a command of the game shown"), std::string::npos) << error;
    Ok("settle");
    // The release already paged forward once, so one press fewer leads back. From Blocks, 3 pages
    // back, 2 more presses reach Dad 11, where the next case starts counting.
    for (int i = 0; i < c.pagesBack - 1; ++i) Ok("press next");
    Ok("settle");
    ASSERT_EQ(Dump()["game"], "dad11");
  }
}

TEST_F(ScriptRunnerTest, KeysArePressedForOneFrame) {
  Ok("settle");
  State()->SetScore(6);
  const auto before = Frame();
  // Four keys take four frames, and on this board the arrows leave the score alone.
  Ok("key left\nkey right\nkey up\nkey down");
  EXPECT_EQ(Frame() - before, 4u);
  EXPECT_EQ(Dump()["score"], 6);
  Ok("key n\nsettle");
  EXPECT_EQ(Dump()["score"], 0) << "N asks for a new game";
}

TEST_F(ScriptRunnerTest, PressRestartStartsANewGameKeepingTheBest) {
  Ok("settle");
  const auto pair = test::FirstEqualPair(Dump());
  ASSERT_TRUE(pair);
  Ok("tap-cell " + std::to_string(pair->x) + " " + std::to_string(pair->y) + "\nsettle");
  const auto played = Dump();
  ASSERT_GT(played["score"], 0);

  Ok("press restart\nsettle");
  const auto fresh = Dump();
  EXPECT_EQ(fresh["score"], 0);
  EXPECT_EQ(fresh["topScore"], played["topScore"]);
  EXPECT_EQ(fresh["board"].size(), 25u);
  // A newly dealt board holds no brick above 3, so a higher one would be left over from the game
  // before.
  for (int n : fresh["board"]) EXPECT_LE(n, 3);
  EXPECT_FALSE(fresh["gameOver"]);
}

TEST_F(ScriptRunnerTest, DumpReportsTheWholeStateOnOneLine) {
  Ok("settle");
  out.str("");
  // Two dumps in a row show that each ends its own line and that none is spread over several.
  Ok("dump\ndump");
  const std::string text = out.str();
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  const auto dump = nlohmann::json::parse(text.substr(0, text.find('\n')));
  const struct {
    const char* field;
    nlohmann::json::value_t type;
  } fields[] = {
      {"game", nlohmann::json::value_t::string},
      {"columns", nlohmann::json::value_t::number_integer},
      {"rows", nlohmann::json::value_t::number_integer},
      {"board", nlohmann::json::value_t::array},
      {"score", nlohmann::json::value_t::number_integer},
      {"topScore", nlohmann::json::value_t::number_integer},
      {"coins", nlohmann::json::value_t::number_integer},
      {"busy", nlohmann::json::value_t::boolean},
      {"gameOver", nlohmann::json::value_t::boolean},
      {"locked", nlohmann::json::value_t::boolean},
      {"timeScale", nlohmann::json::value_t::number_float},
      {"theme", nlohmann::json::value_t::string},
      {"language", nlohmann::json::value_t::string},
      {"texts", nlohmann::json::value_t::object},
      {"themes", nlohmann::json::value_t::array},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.field);
    // Must stop the test here: indexing a constant JSON object by a key it lacks is undefined.
    ASSERT_TRUE(dump.contains(f.field));
    const auto type = dump[f.field].type();
    // The parser stores a non-negative whole number as unsigned, so `columns`, dumped as 5,
    // arrives as `number_unsigned`. Either kind passes for an integer field; a fraction does not.
    // `timeScale` has to be written with its decimal point to be read as a float.
    const bool integer =
        f.type == nlohmann::json::value_t::number_integer &&
        (type == nlohmann::json::value_t::number_integer || type == nlohmann::json::value_t::number_unsigned);
    EXPECT_TRUE(type == f.type || integer) << dump[f.field];
  }
  EXPECT_EQ(dump["game"], "dad11");
  EXPECT_EQ(dump["columns"], 5);
  EXPECT_EQ(dump["rows"], 5);
  EXPECT_EQ(dump["timeScale"], 1.0);
  EXPECT_EQ(dump["language"], "English");
  EXPECT_FALSE(dump["theme"].get<std::string>().empty());
  EXPECT_EQ(dump["texts"]["new_game"], "New game");
  EXPECT_EQ(dump["texts"]["dad11_name"], "Dad 11");
  EXPECT_FALSE(dump["texts"].contains("play_again")) << "only visible texts";
  ASSERT_GE(dump["themes"].size(), 4u);
  EXPECT_EQ(dump["themes"][0], (nlohmann::json{{"name", "dad11_classic"}, {"available", true}}));
  EXPECT_EQ(dump["themes"][2]["available"], false) << "a theme to buy";
  // The board is listed column by column, each from the bottom row up.
  const BaseGameController& board = *app.screen().CurrentBoard();
  // Cell (2, 3) is at index 2 * 5 + 3 = 13.
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) EXPECT_EQ(dump["board"][x * 5 + y], board.SavedBoard()[x * 5 + y]);
  }
  // The dump, the board on screen and the stored state must agree once the board rests.
  EXPECT_EQ(dump["board"].get<std::vector<int>>(), State()->GetField());
}

TEST_F(ScriptRunnerTest, WhileThePlayerLooksAwayTheGamesTimeStandsStill) {
  Ok("press next\npress next\npress next");
  ASSERT_EQ(Dump()["game"], "falling");
  Ok("window away");
  const auto away = Dump();
  EXPECT_EQ(away["timeScale"], 0.0);
  // These 600 frames do run; only the game's time is stopped, so the brick must be in the same
  // place afterwards.
  Ok("wait 10");
  EXPECT_EQ(Dump()["currentBrick"], away["currentBrick"]) << "nobody looked: the brick has not fallen";
  // With the one above, this makes two aways against a single back: they are not counted.
  Ok("window away\nwindow back");
  EXPECT_EQ(Dump()["timeScale"], 1.0) << "one back ends any number of aways";
  Ok("wait 1");
  EXPECT_NE(Dump()["currentBrick"], away["currentBrick"]) << "the brick falls again";
}

// A script opens the statistics card by the control's name and finds it in the dump like any
// card: its rectangle, its texts, its close control; the game's time stands still meanwhile.
TEST_F(ScriptRunnerTest, PressStatsOpensTheStatisticsCardAndStatsCloseClosesIt) {
  Ok("settle\npress stats");
  const auto open = Dump();
  EXPECT_EQ(open["timeScale"], 0.0);
  EXPECT_TRUE(open["layout"]["cards"].contains("StatsCard/Card")) << open["layout"]["cards"];
  EXPECT_TRUE(open["layout"]["controls"].contains("stats-close"));
  EXPECT_FALSE(open["layout"]["controls"].contains("next")) << "the card covers the screen";
  EXPECT_EQ(open["texts"]["stats_title"], "Statistics");
  EXPECT_EQ(open["texts"]["stats_no_finished"], "No finished game yet");
  Ok("press stats-close");
  const auto closed = Dump();
  EXPECT_EQ(closed["timeScale"], 1.0);
  EXPECT_FALSE(closed["layout"]["cards"].contains("StatsCard/Card"));
  EXPECT_FALSE(closed["texts"].contains("stats_title"));
}

TEST_F(ScriptRunnerTest, AScreenshotIsAPngFile) {
  test::TempDir dir;
  const std::string path = dir.file("board.png");
  Ok("settle\nscreenshot " + path);
  std::ifstream png(path, std::ios::binary);
  char signature[8] = {};
  // A PNG file starts with an 8-byte signature whose second to fourth bytes are the letters PNG.
  ASSERT_TRUE(png.read(signature, 8));
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// --size: the picture has that size and the canvas its shape (landscape gets 1280 × 720 units);
// `dump`'s layout says where the board and the controls are, and `tap` takes that canvas's points.
TEST(ScriptRunnerSizeTest, TheCanvasTapsAndPicturesFollowTheSize) {
  // The last window has half the canvas's width and height, so there a canvas unit is not a pixel:
  // layout and taps use canvas units, pictures use pixels.
  const struct {
    Vec2i size;
    Vec2 canvas;
  } cases[] = {{{720, 1280}, {720, 1280}}, {{1280, 720}, {1280, 720}}, {{360, 640}, {720, 1280}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
    AppOptions options = HeadlessOptions();
    options.size = c.size;
    Application app(options);
    Screenshooter shots(app);
    std::ostringstream out;
    ScriptRunner runner(app, shots, out);
    std::string error;
    // A script without a dump prints nothing, which the parser would refuse, so an empty object
    // stands in for it. A script may hold at most one dump.
    const auto run = [&](const std::string& script) {
      out.str("");
      std::istringstream in(script);
      EXPECT_TRUE(runner.run(in, error)) << error;
      return nlohmann::json::parse(out.str().empty() ? "{}" : out.str());
    };
    const auto dump = run("settle\ndump");
    const auto& layout = dump["layout"];
    EXPECT_EQ(layout["canvas"], (nlohmann::json{c.canvas.x, c.canvas.y}));
    ASSERT_EQ(layout["board"].size(), 4u);
    const auto& board = layout["board"];
    EXPECT_GE(board[0].get<float>(), 0);
    // Rectangles are dumped as x, y, width and height, so the right edge is the first plus the
    // third.
    EXPECT_LE(board[0].get<float>() + board[2].get<float>(), c.canvas.x);
    EXPECT_LE(board[1].get<float>() + board[3].get<float>(), c.canvas.y);
    for (const char* name :
         {"next", "previous", "restart", "sfx", "language", "themes", "stats", "help", "minimize"}) {
      EXPECT_TRUE(layout["controls"].contains(name)) << name;
    }
    EXPECT_FALSE(layout["controls"].contains("play-again")) << "only what is shown";

    // A tap at the centre of "next" as dumped pages to the next game.
    const auto& next = layout["controls"]["next"];
    const float x = next[0].get<float>() + next[2].get<float>() / 2;
    const float y = next[1].get<float>() + next[3].get<float>() / 2;
    EXPECT_EQ(run("tap " + std::to_string(x) + " " + std::to_string(y) + "\nsettle\ndump")["game"],
              "pathmove");

    test::TempDir dir;
    const std::string path = dir.file("shot.png");
    run("screenshot " + path);
    std::ifstream png(path, std::ios::binary);
    // The signature takes 8 bytes, then the first chunk's length and name 4 each, so the width is
    // at byte 16 and the height at 20, and 24 bytes are enough.
    unsigned char header[24] = {};
    ASSERT_TRUE(png.read(reinterpret_cast<char*>(header), sizeof header));
    // PNG numbers are big-endian: the bytes 0, 0, 2, 208 make 2 * 256 + 208 = 720.
    const auto big = [&](int at) {
      return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(big(16), c.size.x);
    EXPECT_EQ(big(20), c.size.y);
  }
}

TEST_F(ScriptRunnerTest, MistakesStopTheScriptWithTheLineNamed) {
  const struct {
    std::string script;
    // The message is cut at 1000 characters, not counting the line prefix. The 26 before the name
    // leave room for 974 of the 5000 x's; the other 4026 and the closing quote are the 4027
    // reported. Only one byte order mark is dropped, so a second one is read as a command.
    std::string error;
  } cases[] = {
      {"jump 1 2", "line 1: unknown command \"jump\""},
      {"# setup\n\nframes 1\nFrames 2", "line 4: unknown command \"Frames\""},
      {"frames", "line 1: \"frames\" takes a frame count"},
      {"frames 1 2", "line 1: \"frames\" takes a frame count"},
      {"frames x", "line 1: frames needs a whole number from 0 to 1000000, not \"x\""},
      {"frames -2", "line 1: frames needs a whole number from 0 to 1000000, not \"-2\""},
      {"frames 1.5", "line 1: frames needs a whole number from 0 to 1000000, not \"1.5\""},
      {"frames 99999999999", "line 1: frames needs a whole number from 0 to 1000000, not \"99999999999\""},
      {"wait", "line 1: \"wait\" takes a number of seconds"},
      {"wait soon", "line 1: wait needs a number of seconds from 0 to 16666, not \"soon\""},
      {"wait -1", "line 1: wait needs a number of seconds from 0 to 16666, not \"-1\""},
      {"wait nan", "line 1: wait needs a number of seconds from 0 to 16666, not \"nan\""},
      {"wait inf", "line 1: wait needs a number of seconds from 0 to 16666, not \"inf\""},
      {"wait 1e30", "line 1: wait needs a number of seconds from 0 to 16666, not \"1e30\""},
      {"settle now", "line 1: \"settle\" takes no arguments"},
      {"tap 100", "line 1: \"tap\" takes a point X Y"},
      {"down 1 2 3", "line 1: \"down\" takes a point X Y"},
      {"tap 100 y", "line 1: tap needs two numbers, not \"100 y\""},
      {"drag nan 1", "line 1: drag needs two numbers, not \"nan 1\""},
      {"tap-cell 1", "line 1: \"tap-cell\" takes a cell X Y"},
      {"tap-cell 1.5 2", "line 1: tap-cell needs two whole numbers, not \"1.5 2\""},
      {"tap-cell 5 0", "line 1: cell (5, 0) is outside the 5 x 5 board"},
      {"tap-cell 0 5", "line 1: cell (0, 5) is outside the 5 x 5 board"},
      {"tap-cell -1 0", "line 1: cell (-1, 0) is outside the 5 x 5 board"},
      {"tap-cell 4294967296 0", "line 1: cell (4294967296, 0) is outside the 5 x 5 board"},
      {"key", "line 1: \"key\" takes a key name"},
      {"key q", "line 1: unknown key \"q\""},
      {"key N", "line 1: unknown key \"N\""},
      {"press", "line 1: \"press\" takes a control name"},
      {"press nothing", "line 1: no visible control named \"nothing\""},
      {"press play-again", "line 1: no visible control named \"play-again\""},
      {"dump now", "line 1: \"dump\" takes no arguments"},
      {"window", "line 1: \"window\" takes away or back"},
      {"window gone", "line 1: window needs away or back, not \"gone\""},
      {"screenshot", "line 1: \"screenshot\" takes a file name"},
      // What is echoed of a bad line is escaped and cut, whatever was typed.
      {"jump\x1b[2J\x07", "line 1: unknown command \"jump\\x1b[2J\\x07\""},
      {"key \xff", "line 1: unknown key \"\uFFFD\""},
      {"press " + std::string(5000, 'x'),
       "line 1: no visible control named \"" + std::string(974, 'x') + " \u2026 (4027 more characters)"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF", "line 1: unknown command \"\uFEFF\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    out.str("");
    const auto before = Frame();
    // The added dump would print a line if the script went on after the mistake.
    EXPECT_FALSE(Run(c.script + "\ndump"));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(out.str(), "") << "nothing after the mistake runs";
    // A script of several lines may have run frames before its mistake, as the `frames 1` case
    // does.
    if (c.script.find('\n') == std::string::npos) {
      EXPECT_EQ(Frame(), before) << "a refused command does nothing";
    }
  }
}

TEST_F(ScriptRunnerTest, AByteOrderMarkBeforeTheFirstLineIsAccepted) {
  // The literal is split because a hex escape takes every hex digit that follows: joined, the f of
  // `frames` would become part of the last byte.
  EXPECT_TRUE(
      Run("\xEF\xBB\xBF"
          "frames 2\r\ndump\r\n"))
      << error;
  // Counted from the launch: the dump adds no frame of its own.
  EXPECT_EQ(Frame(), 2u);
  EXPECT_FALSE(out.str().empty());
}

TEST_F(ScriptRunnerTest, AScreenshotThatCannotBeWrittenSaysWhy) {
  test::TempDir dir;
  EXPECT_FALSE(Run("screenshot " + dir.file("missing/folder/board.png")));
  EXPECT_TRUE(error.starts_with("line 1: ")) << error;
  // The reason itself is not compared, only that there is some text after the prefix.
  EXPECT_GT(error.size(), std::string("line 1: ").size());
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

// The dump's language is the one loaded: a device language without a file shows English.
TEST(ApplicationTest, TheLangOptionIsTakenAsTheDevicesLanguage) {
  // There is no Japanese text file, so that device falls back to English.
  for (const auto& [device, loaded] :
       {std::pair{"Hindi", "Hindi"}, std::pair{"German", "German"}, std::pair{"Japanese", "English"}}) {
    AppOptions o = HeadlessOptions();
    o.language = device;
    Application app(o);
    Screenshooter shots(app);
    std::ostringstream out;
    ScriptRunner runner(app, shots, out);
    std::string error;
    ASSERT_TRUE(runner.execute("dump", error)) << error;
    EXPECT_EQ(nlohmann::json::parse(out.str())["language"], loaded) << device;
  }
}

}  // namespace
}  // namespace tb
