/*
 * Sets up block games for tests and turns their boards into text and back. A picture is a list of
 * strings with the top row first, where a dot is an empty cell and a digit is a brick's number.
 * StoreGame writes such a picture as a saved game, Start creates the controller, and Drop and
 * Picture then work on the running game, so they need it to be started.
 */
#include "blocks_fixture.h"

#include "core/numbered_brick.h"
#include "games/blocks/figure_drag.h"

namespace tb {
void RegisterGame_blocks(GameRegistry& registry);
}

namespace tb::test {

std::vector<std::string> EmptyPicture(int columns, int rows) {
  return std::vector<std::string>(static_cast<std::size_t>(rows),
                                  std::string(static_cast<std::size_t>(columns), '.'));
}

BlocksFixture::BlocksFixture(std::uint64_t seed) : GameFixture(kId, seed) {
  area.rect().anchoredPosition = {0, 100};
  controls.rect().anchorAt({0.5f, 0.5f}, {600, 150});
  controls.rect().anchoredPosition = {0, -300};
  RegisterGame_blocks(GameRegistry::Of(ctx));
}

void BlocksFixture::StoreGame(const std::vector<std::string>& picture, const Hand& hand, int score,
                              int topScore, bool over) {
  // The width comes from the first row, so the other rows must be at least as long. A picture
  // without rows gives an empty field.
  const int rows = static_cast<int>(picture.size());
  const int columns = rows > 0 ? static_cast<int>(picture[0].size()) : 0;
  std::vector<int> field(static_cast<std::size_t>(columns) * rows, 0);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const char c = picture[static_cast<std::size_t>(rows - 1 - y)][static_cast<std::size_t>(x)];
      // The saved field goes column by column from the bottom, while the picture starts at the
      // top: with 3 rows, the first string is y = 2, and its cell x = 1 goes to index 1 × 3 + 2 =
      // 5.
      field[static_cast<std::size_t>(x) * rows + y] = c == '.' ? 0 : c - '0';
    }
  }
  nlohmann::ordered_json j = SavedGameJson(field, score, topScore, over);
  j["figures"] = hand.figures;
  j["figureRotations"] = hand.rotations;
  j["figureIndexes"] = hand.indexes;
  StoreText(j.dump());
}

GameController1010& BlocksFixture::Start(Vec2i bricksCount, float coinProbability, int slots) {
  BoardSettings settings;
  settings.bricksCount = bricksCount;
  settings.coinProbability = coinProbability;
  settings.brick.textLabel = false;
  settings.sounds["landing"] = "land";
  settings.sounds["merging"] = "merge";
  settings.raw = {{"figureSlots", slots}, {"verticalOffset", 100}};
  return StartWith(settings);
}

void BlocksFixture::Drop(int slot, Vec2i cell) {
  // A failed assertion returns only from this helper, so the calling test goes on unless it checks
  // for the failure itself.
  ASSERT_TRUE(DragFigureTo(*game, slot, cell, *this)) << "slot " << slot << " holds no figure";
}

std::vector<std::string> BlocksFixture::Picture() const {
  std::vector<std::string> out;
  const auto& field = game->Field();
  for (int y = field.height() - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < field.width(); ++x) {
      const NumberedBrick* b = field.at(x, y);
      // One character stands for each cell, so a picture can show only the numbers 0 to 9.
      row += b ? static_cast<char>('0' + b->Number()) : '.';
    }
    out.push_back(row);
  }
  return out;
}

}  // namespace tb::test
