/*
 * Plays a small merging game on the shared board code and registers it with its extras. The key
 * and the caption's button go through TapFirstPair to OnBrickClick, while the script command taps
 * the brick's place on the canvas. OnBrickClick starts the cascade, whose callback, Refill, fills
 * the gaps, saves and decides whether the game is over. FirstPair serves as both the move finder
 * and the end test.
 */
#include "support/pair_game.h"

#include <algorithm>

#include "core/numbered_brick.h"
#include "engine/button.h"
#include "engine/context.h"
#include "engine/graphic.h"

namespace tb::test {

void PairGame::awake() {
  MergePolicy policy;
  policy.threshold = 2;
  // The second argument is ignored: two 2s give a 4, whatever else the cascade passes.
  policy.newNumber = [](int number, int) { return number * 2; };
  policy.colorIndex = [](int number) { return std::min(number, 11); };
  MergeCascade::Hooks hooks;
  hooks.addScore = [this](int points) { gameState->AddScore(points); };
  cascade_ = std::make_unique<MergeCascade>(*this, field, isAnimating, std::move(policy), std::move(hooks));
}

void PairGame::update(float) {
  if (PlayerInput().keyDown(Key::T) && !isAnimating) TapFirstPair();
}

void PairGame::TapFirstPair() {
  // With no pair this does nothing, and during an animation OnBrickClick turns the tap away, so
  // the button needs no check of its own.
  if (auto pair = FirstPair()) OnBrickClick(*field[*pair]);
}

void PairGame::NewGame() {
  for (int x = 0; x < bricksCount.x; ++x) {
    for (int y = 0; y < bricksCount.y; ++y) SpawnBrick({x, y}, context().random().range(1, 3));
  }
}

// The same cap as the policy's colorIndex in awake(): 8 stays 8, 16 becomes 11. Change both
// together, or the board and the cascade would disagree on a number's colour.
int PairGame::ColorIndexOf(int number) const { return std::min(number, 11); }

void PairGame::OnBrickClick(Brick& brick) {
  if (isAnimating) return;
  // The click brings only the brick, so its cell is found by comparing pointers; a brick that is
  // not on the field is ignored.
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      if (field.at(x, y) != &brick) continue;
      cascade_->Merge(Vec2i{x, y}, false, [this] { Refill(); });
      return;
    }
  }
}

// The order matters. Filling first means the saved field has no gaps, and the end test must see
// the new 1s, since one landing beside another 1 makes a pair that keeps the game going.
void PairGame::Refill() {
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      if (!field.at(x, y)) SpawnBrick({x, y}, 1);
    }
  }
  SaveGame();
  if (!FirstPair()) EndGame();
}

std::optional<Vec2i> PairGame::FirstPair() const {
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      const NumberedBrick* b = field.at(x, y);
      if (!b) continue;
      // Looks at neighbours on every side, so the result is the first brick of a pair in scan
      // order: for equal bricks at (0,1) and (1,1) it is (0,1).
      for (Vec2i n : GetAdjacentCoords({x, y})) {
        if (field[n] && field[n]->Number() == b->Number()) return Vec2i{x, y};
      }
    }
  }
  return std::nullopt;
}

int PairGame::Pairs() const {
  int count = 0;
  for (int x = 0; x < field.width(); ++x) {
    for (int y = 0; y < field.height(); ++y) {
      const NumberedBrick* b = field.at(x, y);
      if (!b) continue;
      for (Vec2i n : GetAdjacentCoords({x, y})) {
        // Counting only neighbours with a larger x or y takes each pair once, from its lower end.
        // Three equal bricks in a row make two pairs.
        if ((n.x > x || n.y > y) && field[n] && field[n]->Number() == b->Number()) ++count;
      }
    }
  }
  return count;
}

void RegisterPairGame(GameRegistry& registry) {
  GameDefinition game = BoardGameDefinition<PairGame>();
  game.dump = [](const BaseGameController& board, nlohmann::ordered_json& dump) {
    // The cast relies on the definition being built for PairGame, so the board handed in is one.
    dump["pairs"] = static_cast<const PairGame&>(board).Pairs();
  };
  // A control beside the board that plays, as a game's piece or figure slots do: a click on it
  // taps the first pair.
  game.buildControls = [](BaseGameController& board, Node& area) {
    Node& caption = area.createChild("PairsCaption");
    caption.rect().stretch();
    auto& text = caption.setGraphic<Text>();
    text.text = "Tap a pair";
    text.raycastTarget = true;
    // The button goes with the controls, which go with the board: the subscription needs no owner.
    caption.addBehaviour<Button>()
        .onClick.connect([&board] { static_cast<PairGame&>(board).TapFirstPair(); })
        .release();
  };
  game.commands.push_back({"tap-pair", "", "tap the first brick that has an equal neighbour", 0,
                           [](BaseGameController& board, const std::vector<std::string>&, ScriptActions& actions,
                              std::string& error) {
                             auto pair = static_cast<PairGame&>(board).FirstPair();
                             // Checked before the tap, so a script line with nothing to tap fails
                             // with a message instead of passing without effect.
                             if (!pair) {
                               error = "there is no pair to tap";
                               return false;
                             }
                             actions.Tap(board.CellCentreOnCanvas(*pair));
                             return true;
                           }});
  game.keys.push_back({"t", Key::T, "tap the first pair"});
  registry.Add(std::move(game));
}

}  // namespace tb::test
