// Small builders for the shell's interface elements, so every label and control of the screen
// is made the same way: themed colours, canvas units, a name the scripts can press.
#pragma once

#include <string>

#include "engine/draw_list.h"
#include "engine/math.h"
#include "themes/set_theme_color.h"

namespace tb {

class Button;
class Node;

// The text sizes the cards and panels share, one per kind of text.
inline constexpr float kCardTitleSize = 48;
inline constexpr float kCardSubtitleSize = 30;
inline constexpr float kCardBodySize = 28;

struct TextSpec {
  std::string text;
  float size = 32;
  bool bold = false;
  HAlign align = HAlign::Center;
  SetThemeColor::ColorType color = SetThemeColor::ColorType::Text;
  int colorIndex = 0;
};

// A text element centred at `position` (anchored at the parent's lower-left corner).
Node& MakeText(Node& parent, const std::string& name, const TextSpec& spec, Vec2 position, Vec2 size);

// A rounded, theme-coloured control with a text label; the node carries the Button.
Button& MakeButton(Node& parent, const std::string& name, const std::string& label, Vec2 position, Vec2 size,
                   float labelSize = 34);

// A rounded panel in a theme colour.
Node& MakePanel(Node& parent, const std::string& name, Vec2 position, Vec2 size,
                SetThemeColor::ColorType color, int colorIndex = 0, float radius = 0.18f);

// A picture tinted with a theme colour that lets taps through to its control.
Node& MakeIcon(Node& parent, const std::string& name, const std::string& picture, Vec2 position, Vec2 size,
               SetThemeColor::ColorType color = SetThemeColor::ColorType::Text);

// A round control in the field colour showing a tinted icon; the node carries no behaviour yet.
Node& MakeIconControl(Node& parent, const std::string& name, const std::string& picture, Vec2 position,
                      float side);
// The same on a rounded rectangle of `size`, its icon centred and filling more of it.
Node& MakeIconControl(Node& parent, const std::string& name, const std::string& picture, Vec2 position,
                      Vec2 size);

// Marks a text node (or a control's "Label") as the fixed text `identifier` of the language files.
Node& Localize(Node& node, const std::string& identifier);

// A full-canvas veil in the theme's background colour, dimmed, that swallows every tap meant for
// what is under it while it is shown, keeps the keys from the boards and stops the game's time;
// panels open on top of it. Its parts are placed for the portrait canvas and fitted to any other
// (FitToCanvas).
Node& MakeVeil(Node& parent, const std::string& name, float alpha = 0.72f);

}  // namespace tb
