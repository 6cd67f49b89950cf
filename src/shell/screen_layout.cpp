#include "shell/screen_layout.h"

namespace tb {
namespace {

constexpr float kEdge = ScreenLayout::kEdge;
constexpr float kGap = 16;
// Undo and redo are touch targets of at least this much each way.
constexpr float kStepSide = 48;
constexpr float kStepGap = 8;

ScreenLayout Portrait() {
  ScreenLayout l;
  l.canvas = ScreenLayout::kPortraitCanvas;
  constexpr float topBarY = 1212;
  l.coins = {{135, topBarY}, {210, 76}};
  l.topIconSide = 80;
  l.topIcons = {Vec2{296, topBarY}, Vec2{388, topBarY}, Vec2{480, topBarY}, Vec2{572, topBarY},
                Vec2{664, topBarY}};
  l.title = {{360, 1108}, {480, 84}};
  l.minimize = {{664, 1108}, {72, 72}};
  // New game keeps room for two lines of its longer names; undo over redo stand at its right.
  l.score = {{122, 998}, {188, 104}};
  l.best = {{322, 998}, {188, 104}};
  l.restart = {{532, 998}, {208, 96}};
  l.undo = {{676, 998 + (kStepSide + kStepGap) / 2}, {56, kStepSide}};
  l.redo = {{676, 998 - (kStepSide + kStepGap) / 2}, {56, kStepSide}};
  l.board = {{360, 604}, {688, 628}};
  l.wideBoard = {{360, 530}, {688, 776}};
  l.controls = {{360, 212}, {688, 148}};
  l.notice = {{360, 195}, {680, 66}};
  l.pagingSide = 96;
  l.navigation = {{360, 76}, {720 - 2 * kEdge, l.pagingSide}};
  return l;
}

// The board fills the canvas's height at the left; the column beside it holds, top to bottom,
// what the portrait column holds above and below the board, so a player finds everything in the
// same order. The game's own controls get the column's free height: Blocks' figures stand at
// two thirds of a board cell instead of a quarter.
ScreenLayout Landscape(Vec2 canvas) {
  ScreenLayout l;
  l.canvas = canvas;
  l.landscape = true;
  constexpr float column = 560;
  const float right = canvas.x - kEdge;
  const float left = right - column;
  const float middle = (left + right) / 2;
  const float top = canvas.y - kEdge;

  const float topBarY = top - 40;
  l.coins = {{left + 105, topBarY}, {210, 76}};
  // Five icons beside the coins fill the column's width: a little smaller than in portrait, still
  // well above the 48 units a finger needs.
  l.topIconSide = 62;
  constexpr float iconGap = 8;
  for (std::size_t i = 0; i < l.topIcons.size(); ++i) {
    const float fromRight = static_cast<float>(l.topIcons.size() - 1 - i);
    l.topIcons[i] = {right - l.topIconSide / 2 - fromRight * (l.topIconSide + iconGap), topBarY};
  }

  const float titleY = topBarY - 40 - kGap - 36;
  l.minimize = {{right - 36, titleY}, {72, 72}};
  l.title = {{left + (column - 72 - kGap) / 2, titleY}, {column - 72 - kGap, 72}};

  const float scoresY = titleY - 36 - kGap - 52;
  const float third = (column - 2 * kGap) / 3;
  l.score = {{left + third / 2, scoresY}, {third, 104}};
  l.best = {{middle, scoresY}, {third, 104}};
  l.restart = {{right - third / 2, scoresY}, {third, 96}};
  // Undo and redo side by side under New game; the game's own controls start below them.
  const float stepsY = scoresY - 52 - kStepGap - kStepSide / 2;
  const float stepWidth = (third - kStepGap) / 2;
  l.undo = {{right - third + stepWidth / 2, stepsY}, {stepWidth, kStepSide}};
  l.redo = {{right - stepWidth / 2, stepsY}, {stepWidth, kStepSide}};

  l.pagingSide = 96;
  l.navigation = {{middle, kEdge + l.pagingSide / 2}, {column, l.pagingSide}};
  const float controlsTop = stepsY - kStepSide / 2 - kGap;
  const float controlsBottom = kEdge + l.pagingSide + kGap;
  l.controls = {{middle, (controlsTop + controlsBottom) / 2}, {column, controlsTop - controlsBottom}};
  l.notice = {l.controls.centre, {column, 66}};

  const float boardRight = left - kGap;
  l.board = {{(kEdge + boardRight) / 2, canvas.y / 2}, {boardRight - kEdge, canvas.y - 2 * kEdge}};
  l.wideBoard = l.board;
  return l;
}

}  // namespace

Vec2 ScreenLayout::CanvasFor(int windowWidth, int windowHeight) {
  return windowWidth > windowHeight ? kLandscapeCanvas : kPortraitCanvas;
}

ScreenLayout ScreenLayout::For(Vec2 canvas) { return canvas.x > canvas.y ? Landscape(canvas) : Portrait(); }

}  // namespace tb
