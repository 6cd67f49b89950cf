// The how-to-play card: the current game's name and a few lines on how it is played, with a
// link to the game's page and the quit control. Time stands still while it is open (its veil
// pauses it); a tap outside it or Escape closes it, as "Got it" does.
#include "engine/button.h"
#include "engine/context.h"
#include "engine/node.h"
#include "shell/game_text.h"
#include "shell/open_url_button.h"
#include "shell/panel.h"
#include "shell/panel_dismiss.h"
#include "shell/quit_button.h"
#include "shell/screen_views.h"
#include "shell/ui_factory.h"

namespace tb {
namespace {

// The page the card links to, from the shell's settings asset; empty when none is set.
std::string configuredLink(Context& context) {
  const auto settings = context.resources().json("Shell/Settings");
  if (!settings || !settings->is_object()) return {};
  const auto it = settings->find("url");
  return it != settings->end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

void BuildHowToPlayCard(Node& root, Toggle& showToggle, const std::map<std::string, std::string>& titles) {
  Node& content = MakeVeil(root, "HowToPlay");
  const Vec2 card{640, 780};
  Node& panel = MakePanel(content, "Card", {360, 660}, card, SetThemeColor::ColorType::Field, 0, 0.06f);
  // The close control has the corner to itself, so the game's name can take the card's width.
  Node& close = MakeIconControl(panel, "close", "Icons/close", {card.x - 52, card.y - 52}, 72);
  close.getBehaviour<SetThemeColor>()->colorType = SetThemeColor::ColorType::Background;
  auto& closeButton = close.addBehaviour<Button>();
  Node& title =
      MakeText(panel, "Heading", {"", kCardTitleSize, true}, {card.x / 2, card.y - 124}, {card.x - 48, 64});
  title.addBehaviour<GameText>("_name", "", titles);
  Localize(MakeText(panel, "Caption", {"How to play", kCardSubtitleSize, true}, {card.x / 2, card.y - 180},
                    {card.x - 80, 44}),
           "how_to_play_title");

  // The body wraps inside the room between the caption and "Got it", at the one body size every
  // card uses.
  const float bodyTop = card.y - 226, bodyBottom = 162 + 48 + 16;
  TextSpec body{"", kCardBodySize, false, HAlign::Left};
  Node& text = MakeText(panel, "Body", body, {card.x / 2, (bodyTop + bodyBottom) / 2},
                        {card.x - 72, bodyTop - bodyBottom});
  text.text()->style.vAlign = VAlign::Top;
  text.text()->style.wrap = true;
  text.addBehaviour<GameText>("_howto", "how_to_play_generic", std::map<std::string, std::string>{});

  Button& got = MakeButton(panel, "got-it", "Got it", {card.x / 2, 162}, {300, 96}, 38);
  Localize(got.node(), "got_it");
  const std::string url = configuredLink(root.context());
  if (!url.empty()) {
    Button& link = MakeButton(panel, "link", "Website", {124, 58}, {196, 64}, 26);
    Localize(link.node(), "website");
    link.node().addBehaviour<OpenUrlButton>(url);
  }
  // Beside the link when there is one, else centred under "Got it".
  const float quitX = url.empty() ? card.x / 2 : card.x - 124;
  Button& quit = MakeButton(panel, "quit", "Quit", {quitX, 58}, {196, 64}, 26);
  Localize(quit.node(), "quit");
  quit.node().addBehaviour<QuitButton>();

  content.addBehaviour<PanelDismiss>(showToggle);
  root.createChild("HowToPlayPanel")
      .addBehaviour<Panel>(&showToggle, std::vector<Button*>{&closeButton, &got}, &content);
  content.setActive(false);
}

}  // namespace tb
