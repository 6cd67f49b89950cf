#include "blocks_fixture.h"

#include <gtest/gtest.h>

#include "core/board_settings.h"
#include "core/numbered_brick.h"
#include "engine/node.h"
#include "games/blocks/figure_drag.h"
#include "games/blocks/figure_slots.h"
#include "persistence/user_progress.h"
#include "support/test_context.h"

namespace tb::test {
namespace {

constexpr int kSettleLimitFrames = 600;

}  // namespace

std::vector<std::string> EmptyPicture(int columns, int rows) {
  return std::vector<std::string>(static_cast<std::size_t>(rows),
                                  std::string(static_cast<std::size_t>(columns), '.'));
}

BlocksFixture::BlocksFixture(std::uint64_t seed)
    : ctx(testOptions(seed)), audio(RecordingAudioBackend::install(ctx.audio())), world(ctx) {}

void BlocksFixture::StoreGame(const std::vector<std::string>& picture, const Hand& hand, int score,
                              int topScore, bool over) {
  const int rows = static_cast<int>(picture.size());
  const int columns = rows > 0 ? static_cast<int>(picture[0].size()) : 0;
  std::vector<int> field(static_cast<std::size_t>(columns) * rows, 0);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const char c = picture[static_cast<std::size_t>(rows - 1 - y)][static_cast<std::size_t>(x)];
      field[static_cast<std::size_t>(x) * rows + y] = c == '.' ? 0 : c - '0';
    }
  }
  nlohmann::ordered_json j;
  j["score"] = score;
  j["topScore"] = topScore;
  j["field"] = field;
  j["isGameOver"] = over;
  j["themeId"] = "";
  j["figures"] = hand.figures;
  j["figureRotations"] = hand.rotations;
  j["figureIndexes"] = hand.indexes;
  StoreText(j.dump());
}

void BlocksFixture::StoreText(const std::string& json) { ctx.prefs().setString(kId, json); }

GameController1010& BlocksFixture::Start(Vec2i bricksCount, float coinProbability) {
  size = bricksCount;
  coins = coinProbability;
  area = &world.root().createChild("Area");
  area->rect().anchorAt({0.5f, 0.5f}, {500, 500});
  area->rect().anchoredPosition = {0, 100};
  controls = &world.root().createChild("Controls");
  controls->rect().anchorAt({0.5f, 0.5f}, {600, 150});
  controls->rect().anchoredPosition = {0, -300};
  BoardSettings settings;
  settings.bricksCount = bricksCount;
  settings.coinProbability = coinProbability;
  settings.brick.textLabel = false;
  settings.sounds["landing"] = "land";
  settings.sounds["merging"] = "merge";
  settings.raw = {{"figureSlots", 3}, {"verticalOffset", 100}};
  game = &BuildBoard<GameController1010>(*area, kId, settings);
  BuildFigureSlots(*game, *controls);
  world.frame();
  return *game;
}

GameController1010& BlocksFixture::Restart() {
  area->destroyImmediate();
  controls->destroyImmediate();
  game = nullptr;
  return Start(size, coins);
}

void BlocksFixture::Drop(int slot, Vec2i cell) {
  ASSERT_TRUE(DragFigureTo(*game, slot, cell, *this)) << "slot " << slot << " holds no figure";
}

void BlocksFixture::Settle() {
  for (int i = 0; i < kSettleLimitFrames && world.busy(); ++i) world.frame();
  ASSERT_FALSE(world.busy()) << "the board was still moving after " << kSettleLimitFrames << " frames";
}

std::vector<std::string> BlocksFixture::Picture() const {
  std::vector<std::string> out;
  const auto& field = game->Field();
  for (int y = field.height() - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < field.width(); ++x) {
      const NumberedBrick* b = field.at(x, y);
      row += b ? static_cast<char>('0' + b->Number()) : '.';
    }
    out.push_back(row);
  }
  return out;
}

nlohmann::json BlocksFixture::Stored() {
  if (!ctx.prefs().hasKey(kId)) return nullptr;
  return nlohmann::json::parse(ctx.prefs().getString(kId));
}

int BlocksFixture::PlaysOf(const std::string& clip) const {
  int n = 0;
  for (const auto& p : audio.plays) n += p.clip == clip ? 1 : 0;
  return n;
}

void BlocksFixture::Down(Vec2 p) {
  world.events().pointerDown(p);
  world.frame();
}
void BlocksFixture::Drag(Vec2 p) {
  world.events().pointerMove(p);
  world.frame();
}
void BlocksFixture::Up(Vec2 p) {
  world.events().pointerUp(p);
  world.frame();
}
void BlocksFixture::Tap(Vec2 p) {
  world.events().pointerDown(p);
  world.events().pointerUp(p);
  world.frame();
}
void BlocksFixture::PressKey(Key key) {
  ctx.input().pressKey(key);
  world.frame();
}
void BlocksFixture::Frames(long count) {
  for (long i = 0; i < count; ++i) world.frame();
}

}  // namespace tb::test
