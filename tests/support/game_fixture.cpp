/*
 * Carries a test's board from a picture to the JSON text of a saved game, puts that text in the
 * preference store under the fixture's id, and reads back what the game has stored since. Time
 * passes only through the world's frames, run either until nothing is busy or for a given number
 * of seconds. What happened in them is then read from the recorded plays and the context's log,
 * which both keep growing unless a test clears them.
 */
#include "support/game_fixture.h"

#include <cmath>

#include "engine/clock.h"
#include "support/test_context.h"

namespace tb::test {
namespace {

constexpr int kSettleLimitFrames = 600;

}  // namespace

std::vector<int> Flatten(const std::vector<std::string>& picture) { return SavedBoardFromPicture(picture); }

TestScene::TestScene(std::uint64_t seed)
    : ctx(testOptions(seed)), audio(RecordingAudioBackend::install(ctx.audio())), world(ctx) {}

GameFixtureBase::GameFixtureBase(std::string id, std::uint64_t seed)
    : TestScene(seed),
      WorldActions(world),
      area(world.root().createChild("Area")),
      controls(world.root().createChild("Controls")),
      id_(std::move(id)) {
  area.rect().anchorAt({0.5f, 0.5f}, {500, 500});
}

void GameFixtureBase::StoreBoard(const std::vector<std::string>& picture, int score, int topScore,
                                 bool over) {
  StoreText(SavedGameJson(Flatten(picture), score, topScore, over).dump());
}

void GameFixtureBase::StoreText(const std::string& json) { ctx.prefs().setString(id_, json); }

nlohmann::json GameFixtureBase::Stored() {
  if (!ctx.prefs().hasKey(id_)) return nullptr;
  return nlohmann::json::parse(ctx.prefs().getString(id_));
}

void GameFixtureBase::Settle() {
  // The loop stops at the limit, so a board that never rests fails the test instead of hanging it.
  // The assertion leaves only this function; the calling test goes on.
  for (int i = 0; i < kSettleLimitFrames && world.busy(); ++i) world.frame();
  ASSERT_FALSE(world.busy()) << "the board was still moving after " << kSettleLimitFrames << " frames";
}

// For example, 0.1 s becomes 6 frames, and 0.02 s, which is 1.2 frames, becomes 1.
void GameFixtureBase::Seconds(float seconds) { Frames(std::lround(seconds * Clock::kFrameRate)); }

std::vector<std::string> GameFixtureBase::Sounds() const {
  std::vector<std::string> out;
  for (const auto& play : audio.plays) out.push_back(play.clip);
  return out;
}

int GameFixtureBase::PlaysOf(const std::string& clip) const {
  int n = 0;
  for (const auto& play : audio.plays) n += play.clip == clip ? 1 : 0;
  return n;
}

std::vector<std::string> GameFixtureBase::LogLines(const std::string& text) {
  std::vector<std::string> out;
  for (const auto& line : ctx.log().lines()) {
    if (line.find(text) != std::string::npos) out.push_back(line);
  }
  return out;
}

nlohmann::ordered_json GameFixtureBase::SavedGameJson(const std::vector<int>& field, int score, int topScore,
                                                      bool over) {
  nlohmann::ordered_json j;
  j["score"] = score;
  j["topScore"] = topScore;
  j["field"] = field;
  j["isGameOver"] = over;
  j["themeId"] = "";
  return j;
}

BoardSettings GameFixtureBase::Settings(Vec2i bricksCount) {
  BoardSettings settings;
  settings.bricksCount = bricksCount;
  settings.coinProbability = 0;
  settings.brick.moveDuration = kMoveDuration;
  return settings;
}

void GameFixtureBase::DestroyBoard(Node& board) {
  board.destroyImmediate();
  // Going from the last child to the first keeps the remaining indices valid as children
  // disappear, and an empty parent skips the loop.
  for (std::size_t i = controls.childCount(); i-- > 0;) controls.child(i).destroyImmediate();
}

}  // namespace tb::test
