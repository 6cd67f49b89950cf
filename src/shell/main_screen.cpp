#include "shell/main_screen.h"

#include <map>

#include "core/base_game_controller.h"
#include "core/board_game.h"
#include "core/game_registry.h"
#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/world.h"
#include "persistence/game_state.h"
#include "persistence/user_progress.h"
#include "shell/canvas_change.h"
#include "shell/game_selector.h"
#include "shell/game_text.h"
#include "shell/lang_resolver.h"
#include "shell/player_notice.h"
#include "shell/restart_button.h"
#include "shell/score_counter.h"
#include "shell/screen_layout.h"
#include "shell/screen_views.h"
#include "shell/shell_shortcuts.h"
#include "shell/stats_figures.h"
#include "shell/toggle.h"
#include "shell/top_score_counter.h"
#include "shell/ui_factory.h"
#include "shell/undo_redo.h"
#include "themes/set_camera_color.h"
#include "themes/theme_controller.h"

namespace tb {
namespace {

// A veil in the theme's background colour, half see-through, that catches every touch meant for
// what it covers.
Node& MakeBlocker(Node& parent, const std::string& name, float radius) {
  Node& blocker = parent.createChild(name);
  auto& veil = blocker.setGraphic<Image>();
  veil.shape = Shape::RoundedRect;
  veil.radius = radius;
  veil.color = {0, 0, 0, 0.5f};
  blocker.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Background, 0, /*setAlpha=*/false);
  return blocker;
}

// The figures of the game on the screen, for its statistics card; all zero before its board has
// had its first frame.
StatsFigures ShownGameFigures(Context& context, const GameSelector& selector) {
  const GamePreset* preset = selector.currentPreset();
  const GameDefinition* game = preset ? GameRegistry::Of(context).Find(preset->controller) : nullptr;
  const std::string label = game ? game->statsHighestText : std::string{};
  const auto* board = dynamic_cast<const BoardGame*>(selector.currentGame());
  if (!board || !board->Started()) {
    StatsFigures none;
    if (!label.empty()) none.highestText = label;
    return none;
  }
  return MakeStatsFigures(board->Stats(), board->State(), label);
}

}  // namespace

MainScreen::MainScreen(Context& context, World& world)
    : MainScreen(context, world, GamePreset::LoadAll(context.resources(), context.log())) {}

MainScreen::MainScreen(Context& context, World& world, std::vector<GamePreset> presets)
    : context_(context), world_(world), presets_(std::move(presets)) {}

BaseGameController* MainScreen::CurrentBoard() const {
  return selector_ ? selector_->currentGame() : nullptr;
}

const GamePreset* MainScreen::CurrentPreset() const {
  return selector_ ? selector_->currentPreset() : nullptr;
}

bool MainScreen::GameOverShown() const { return selector_ && selector_->GameOverShown(); }

bool MainScreen::Locked() const { return selector_ && selector_->IsLocked(); }

void MainScreen::Build() {
  selector_ = nullptr;
  undoRedo_ = nullptr;
  // The language is chosen when the app starts, before any text is shown.
  LangResolver::Instance(context_);
  Node& root = world_.root();
  root.createChild("Camera").addBehaviour<SetCameraColor>();
  Node& background = root.createChild("Background");
  background.rect().stretch();
  background.setGraphic<Image>().raycastTarget = false;
  background.addBehaviour<SetThemeColor>(SetThemeColor::ColorType::Background);
  const ScreenLayout layout = ScreenLayout::For(world_.canvasSize());
  if (presets_.empty()) {
    MakeText(root, "NoGames", {"No games found", 40, true}, layout.canvas * 0.5f, {640, 80});
    return;
  }

  const TopBar top = BuildTopBar(root, layout);
  std::map<std::string, std::string> titles;
  for (const auto& preset : presets_) titles[preset.id] = preset.title;
  MakeText(root, "Title", {"", 60, true}, layout.title.centre, layout.title.size)
      .addBehaviour<GameText>("_name", "", titles);
  Node& minimize =
      MakeIconControl(root, "minimize", "Icons/minimize", layout.minimize.centre, layout.minimize.size.x);
  auto& minimizeToggle = minimize.addBehaviour<Toggle>();

  const auto scoreBox = [&](const char* name, const char* caption, const char* key, LayoutBox at) -> Node& {
    Node& box = MakePanel(root, name, at.centre, at.size, SetThemeColor::ColorType::Field, 0, 0.22f);
    Localize(MakeText(box, "Caption", {caption, 24, true}, {at.size.x / 2, 80}, {at.size.x - 16, 30}), key);
    return MakeText(box, "Value", {"0", 44, true}, {at.size.x / 2, 38}, {at.size.x - 16, 56});
  };
  scoreBox("Score", "SCORE", "score", layout.score).addBehaviour<ScoreCounter>();
  scoreBox("Best", "BEST", "best", layout.best).addBehaviour<TopScoreCounter>();
  Button& restart = MakeButton(root, "restart", "New game", layout.restart.centre, layout.restart.size, 32);
  Localize(restart.node(), "new_game");
  const auto reload = [this] { world_.requestReload([this] { Build(); }); };
  restart.node().addBehaviour<RestartButton>(reload);
  Button& undo = MakeIconControl(root, "undo", "Icons/undo", layout.undo.centre, layout.undo.size)
                     .addBehaviour<Button>();
  Button& redo = MakeIconControl(root, "redo", "Icons/redo", layout.redo.centre, layout.redo.size)
                     .addBehaviour<Button>();
  // A locked game has no new game to start: its place in the score row says why, so the row
  // reads whole.
  Node& lockedBox = MakePanel(root, "LockedBox", layout.restart.centre, layout.restart.size,
                              SetThemeColor::ColorType::Field, 0, 0.22f);
  Localize(MakeText(lockedBox, "Caption", {"Locked", 32, true},
                    {layout.restart.size.x / 2, layout.restart.size.y / 2},
                    {layout.restart.size.x - 16, layout.restart.size.y - 8}),
           "locked_title");
  lockedBox.setActive(false);

  // The board's stage holds the board and what covers it (the blocker, the locked game's card,
  // the game-over card), so they move and size together. The game's own controls (a piece,
  // figure slots, a preview) sit just above the paging bar (below the board in portrait, in the
  // column beside it in landscape); in portrait a game without any gets that room for its board.
  Node& stage = root.createChild("BoardStage");
  stage.rect().anchorAt({0, 0}, layout.board.size);
  stage.rect().anchoredPosition = layout.board.centre;
  Node& boardArea = stage.createChild("GameArea");
  boardArea.rect().stretch();
  Node& controls = root.createChild("GameControls");
  controls.rect().anchorAt({0, 0}, layout.controls.size);
  controls.rect().anchoredPosition = layout.controls.centre;

  Node& blocker = MakeBlocker(stage, "FieldBlocker", 0.04f);
  blocker.rect().stretch();
  // The game's own controls dim with the board and take no touch while it is covered.
  Node& controlsBlocker = MakeBlocker(root, "ControlsBlocker", 0.12f);
  controlsBlocker.rect().anchorAt({0, 0}, layout.controls.size);
  controlsBlocker.rect().anchoredPosition = layout.controls.centre;
  controlsBlocker.setActive(false);

  const LockedCard locked = BuildLockedCard(stage);
  const GameOverCard over = BuildGameOverCard(stage, root, controls, layout);
  over.restart->node().addBehaviour<RestartButton>(reload);
  const Navigation nav = BuildNavigation(root, presets_.size(), layout);

  GameSelector::Parts parts;
  parts.gamePresets = presets_;
  parts.navigation = nav.navigation;
  parts.fieldBlocker = &blocker;
  parts.next = nav.next;
  parts.previous = nav.previous;
  parts.toggles = nav.indicators;
  parts.restartButton = &restart.node();
  parts.lockedBox = &lockedBox;
  parts.priceLabel = locked.priceLabel;
  parts.monetizeButton = locked.monetizeButton;
  parts.gameOver = over.panel;
  parts.boardArea = &boardArea;
  parts.controlsArea = &controls;
  parts.controlsBlocker = &controlsBlocker;
  parts.arrange = [&stage, layout](bool gameHasControls) {
    const LayoutBox& area = gameHasControls ? layout.board : layout.wideBoard;
    stage.rect().sizeDelta = area.size;
    stage.rect().anchoredPosition = area.centre;
  };
  auto& selector = root.createChild("GameSelector").addBehaviour<GameSelector>(std::move(parts));
  selector_ = &selector;
  undoRedo_ = &root.createChild("UndoRedo").addBehaviour<UndoRedo>(selector, undo, redo);
  ThemeController::Instance(context_);

  selector.GameOverShownSignal
      .connect([this] { context_.audio().play(context_.sounds().clip("gameover"), 1.0f); })
      .release();
  // The control shows what a click will do: shrink the board, or bring it back.
  Image* minimizeIcon = minimize.find("Icon") ? minimize.find("Icon")->image() : nullptr;
  minimizeToggle.onValueChanged
      .connect([&selector, minimizeIcon](bool on) {
        if (minimizeIcon) minimizeIcon->picture = on ? "Icons/maximize" : "Icons/minimize";
        selector.MinimizeCurrentGame(on);
      })
      .release();

  BuildThemeShop(root, *top.themes);
  BuildHowToPlayCard(root, *top.help, titles);
  BuildStatsCard(root, *top.stats, layout, titles,
                 [this, &selector] { return ShownGameFigures(context_, selector); });
  BuildLanguageSelector(root, *top.language);
  root.createChild("Shortcuts").addBehaviour<ShellShortcuts>();
  root.createChild("CanvasChange").addBehaviour<CanvasChange>(*this);
  // What the store reports about the saves, shown for a moment over the game's controls.
  PlayerNotice::Create(root, layout.notice.centre, layout.notice.size.x);
}

void MainScreen::FitWindow(int width, int height) {
  const Vec2 canvas = ScreenLayout::CanvasFor(width, height);
  if (canvas == world_.canvasSize()) {
    pendingCanvas_.reset();
  } else {
    pendingCanvas_ = canvas;
  }
}

void MainScreen::ApplyPendingCanvas() {
  if (!pendingCanvas_ || world_.reloadPending()) return;
  // An ended game stays "animating" for good; anything else waits for its move to settle, so the
  // rebuild resumes from the save the move has just written.
  if (const BaseGameController* board = CurrentBoard(); board && board->IsAnimating() && !GameOverShown())
    return;
  world_.setCanvasSize(*pendingCanvas_);
  pendingCanvas_.reset();
  world_.requestReload([this] { Build(); });
}

void MainScreen::Restart() {
  if (!selector_) return;
  if (Node* control = world_.find("restart")) {
    if (auto* button = control->getBehaviour<RestartButton>()) button->OnClick();
  }
}

}  // namespace tb
