#include "shell/main_screen.h"

#include "core/base_game_controller.h"
#include "core/game_registry.h"
#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"
#include "shell/board_factory.h"
#include "shell/coins_counter.h"
#include "shell/player_notice.h"
#include "shell/score_counter.h"
#include "shell/shell_shortcuts.h"
#include "sound/sfx_button.h"
#include "themes/set_camera_color.h"
#include "themes/theme_controller.h"
#include "shell/top_score_counter.h"
#include "shell/ui_factory.h"

namespace tb {
namespace {

// Reference layout of the portrait canvas, in canvas units (y up).
constexpr Vec2 kBoardCentre{360, 575};
constexpr Vec2 kBoardArea{680, 680};
constexpr float kTopBarY = 1212;
constexpr Vec2 kControlsCentre{360, 196};
constexpr Vec2 kControlsArea{680, 76};

}  // namespace

MainScreen::MainScreen(Context& context, World& world)
    : context_(context), world_(world), presets_(GamePreset::LoadAll(context.resources(), context.log())) {}

const GamePreset* MainScreen::CurrentPreset() const {
  return current_ < presets_.size() ? &presets_[current_] : nullptr;
}

bool MainScreen::GameOverShown() const { return gameOverPanel_ && gameOverPanel_->activeSelf(); }

void MainScreen::Build() {
  board_ = nullptr;
  gameOverPanel_ = finalScore_ = nullptr;
  gameOverConnection_.disconnect();
  auto& progress = UserProgress::Current(context_);
  current_ = 0;
  for (std::size_t i = 0; i < presets_.size(); ++i) {
    if (presets_[i].id == progress.CurrentGameId()) current_ = i;
  }
  Node& root = world_.root();
  root.addBehaviour<SetCameraColor>();
  Node& background = root.createChild("Background");
  background.rect().stretch();
  background.setGraphic<Image>().raycastTarget = false;
  background.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Background);

  const GamePreset* preset = CurrentPreset();
  if (!preset) {
    MakeText(root, "NoGames", {"No games found", 40, true}, {360, 640}, {640, 80});
    return;
  }
  // The current game is chosen before any themed view starts, so the theme controller loads
  // this game's collection first.
  progress.SetCurrentGameId(preset->id);
  ThemeController::Instance(context_);

  BuildTopBar(root);
  BuildScores(root, *preset);

  Node& area = root.createChild("GameArea");
  area.rect().anchorAt({0, 0}, kBoardArea);
  area.rect().anchoredPosition = kBoardCentre;
  board_ = CreateBoard(area, *preset);
  if (board_) gameOverConnection_ = board_->GameOver.connect([this] { ShowGameOver(); });
  // The game's own controls (a piece, figure slots, a preview) sit between the board and the
  // restart control.
  Node& controls = root.createChild("GameControls");
  controls.rect().anchorAt({0, 0}, kControlsArea);
  controls.rect().anchoredPosition = kControlsCentre;
  if (const GameDefinition* game = GameRegistry::Of(context_).Find(preset->controller);
      board_ && game && game->buildControls) {
    game->buildControls(*board_, controls);
  }

  auto& restart = MakeButton(root, "restart", "New game", {360, 110}, {300, 92});
  restart.onClick.connect([this] { Restart(); }).release();
  BuildGameOverPanel(root, area);
  root.createChild("Shortcuts").addBehaviour<ShellShortcuts>();
  PlayerNotice::Create(root);
}

void MainScreen::BuildTopBar(Node& root) {
  Node& coins =
      MakePanel(root, "Coins", {130, kTopBarY}, {200, 76}, SetThemeColor::ColorType::Field, 0, 0.5f);
  Node& coin = coins.createChild("CoinIcon");
  coin.rect().anchorAt({0, 0.5f}, {48, 48});
  coin.rect().anchoredPosition = {40, 0};
  auto& coinImage = coin.setGraphic<Image>();
  coinImage.shape = Shape::Circle;
  coinImage.color = {0.95f, 0.71f, 0.2f, 1};
  coinImage.raycastTarget = false;
  Node& rim = coin.createChild("Rim");
  rim.rect().stretch();
  auto& rimImage = rim.setGraphic<Image>();
  rimImage.shape = Shape::Ring;
  rimImage.thickness = 4;
  rimImage.color = {0.79f, 0.54f, 0.07f, 1};
  rimImage.raycastTarget = false;
  Node& count = MakeText(coins, "CoinsValue", {"0", 36, true, HAlign::Left}, {124, 38}, {110, 60});
  count.addBehaviour<CoinsCounter>();

  Node& sfx =
      MakePanel(root, "sfx", {720 - 70, kTopBarY}, {84, 84}, SetThemeColor::ColorType::Field, 0, 0.5f);
  Node& icon = sfx.createChild("Icon");
  icon.rect().stretch(14);
  auto& iconImage = icon.setGraphic<Image>();
  iconImage.shape = Shape::Picture;
  iconImage.raycastTarget = false;
  icon.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Text);
  auto& toggle = sfx.addBehaviour<SfxButton>();
  toggle.icon = &icon;
  toggle.sfxOn = {"SfxOn", "Icons/sfx_on"};
  toggle.sfxOff = {"SfxOff", "Icons/sfx_off"};
}

void MainScreen::BuildScores(Node& root, const GamePreset& preset) {
  MakeText(root, "Title", {preset.title, 64, true}, {360, 1100}, {600, 90});
  const auto scoreBox = [&](const char* name, const char* caption, float x) -> Node& {
    Node& box = MakePanel(root, name, {x, 985}, {220, 104}, SetThemeColor::ColorType::Field, 0, 0.22f);
    MakeText(box, "Caption", {caption, 22, true, HAlign::Center, SetThemeColor::ColorType::Text}, {110, 80},
             {200, 30});
    return MakeText(box, "Value", {"0", 42, true}, {110, 40}, {200, 56});
  };
  scoreBox("Score", "SCORE", 235).addBehaviour<ScoreCounter>();
  scoreBox("Best", "BEST", 485).addBehaviour<TopScoreCounter>();
}

void MainScreen::BuildGameOverPanel(Node& root, Node& area) {
  Node& panel = root.createChild("GameOver");
  // The veil covers exactly the board's panel when there is one.
  const Node* boardPanel = board_ && board_->fieldTransform ? board_->fieldTransform->parent() : nullptr;
  panel.rect().anchorAt({0, 0}, boardPanel ? boardPanel->size() : kBoardArea);
  panel.rect().anchoredPosition = area.rect().anchoredPosition;
  // A veil over the board that also keeps taps from reaching it.
  auto& veil = panel.setGraphic<Image>();
  veil.shape = Shape::RoundedRect;
  veil.radius = 0.04f;
  veil.color = {0, 0, 0, 0.35f};
  const Vec2 veilSize = panel.rect().sizeDelta;
  Node& card =
      MakePanel(panel, "Card", veilSize * 0.5f, {520, 380}, SetThemeColor::ColorType::Field, 0, 0.12f);
  MakeText(card, "Heading", {"Game over", 60, true}, {260, 300}, {480, 80});
  finalScore_ = &MakeText(card, "FinalScore", {"", 38, false}, {260, 212}, {480, 60});
  auto& again = MakeButton(card, "play-again", "Play again", {260, 100}, {340, 104}, 40);
  again.onClick.connect([this] { Restart(); }).release();
  panel.setActive(false);
  gameOverPanel_ = &panel;
}

void MainScreen::ShowGameOver() {
  if (!gameOverPanel_) return;
  auto& progress = UserProgress::Current(context_);
  if (auto state = progress.GetGameState<GameState>(progress.CurrentGameId()); state && finalScore_) {
    finalScore_->text()->text = "Score " + std::to_string(state->Score());
  }
  gameOverPanel_->setActive(true);
  gameOverPanel_->setAsLastSibling();
  context_.audio().play(context_.sounds().clip("gameover"), 1.0f);
}

void MainScreen::Restart() {
  const GamePreset* preset = CurrentPreset();
  if (!preset) return;
  auto& progress = UserProgress::Current(context_);
  if (auto state = progress.GetGameState<GameState>(preset->id)) {
    state->SetIsGameOver(true);
    progress.SaveGameState(preset->id);
  }
  world_.requestReload([this] { Build(); });
}

}  // namespace tb
