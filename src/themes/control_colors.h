// The theme colours the shell's indicators and the keyboard highlight are drawn in, named once
// so that every theme can be held to them: WCAG asks 3:1 of a control or indicator against what
// is behind it.
#pragma once

#include "themes/set_theme_color.h"

namespace tb::control_colors {

using ColorType = SetThemeColor::ColorType;

// A page dot: a ring while off, a filled disc while on, both in the text colour on the background.
inline constexpr ColorType kPageDot = ColorType::Text;
inline constexpr ColorType kPageDotBehind = ColorType::Background;

// The keyboard highlight is two outlines side by side, so that on any brick or empty cell one of
// the two stands out.
inline constexpr ColorType kHighlightInner = ColorType::Text;
inline constexpr ColorType kHighlightOuter = ColorType::Background;

}  // namespace tb::control_colors
