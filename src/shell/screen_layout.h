// Where the parts of the portrait screen sit, in canvas units (720 × 1280, y up): the top bar of
// controls, the title row, the scores, the board, the game's own controls and the paging bar.
// Every control is at least 48 units square and at least 16 units from the canvas's edges.
#pragma once

#include "engine/math.h"

namespace tb::layout {

inline constexpr float kTopBarY = 1212;
inline constexpr float kIconSide = 80;
inline constexpr Vec2 kCoins{135, kTopBarY};
inline constexpr Vec2 kCoinsSize{210, 76};
// The top bar's controls, left to right: sound, language, themes, help.
inline constexpr float kTopIconsX[] = {388, 480, 572, 664};

inline constexpr float kTitleY = 1108;
inline constexpr Vec2 kTitleSize{480, 84};
inline constexpr Vec2 kMinimize{664, kTitleY};

inline constexpr float kScoresY = 998;
inline constexpr Vec2 kScoreBox{136, kScoresY};
inline constexpr Vec2 kBestBox{364, kScoresY};
inline constexpr Vec2 kScoreBoxSize{216, 104};
inline constexpr Vec2 kRestart{588, kScoresY};
inline constexpr Vec2 kRestartSize{208, 96};

inline constexpr Vec2 kBoardCentre{360, 604};
inline constexpr Vec2 kBoardArea{688, 628};
// A game without controls of its own has their room too.
inline constexpr Vec2 kWideBoardCentre{360, 530};
inline constexpr Vec2 kWideBoardArea{688, 776};
// The game's own controls (its piece, figure slots or preview) between the board and the paging bar.
inline constexpr Vec2 kControlsCentre{360, 212};
inline constexpr Vec2 kControlsArea{688, 148};

inline constexpr float kNavigationY = 76;
inline constexpr float kPagingSide = 96;

}  // namespace tb::layout
