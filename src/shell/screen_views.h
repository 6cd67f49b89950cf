// The builders of the screen's parts, one file each, so the screen itself only puts them
// together. Each returns the controls the screen wires to the selector and the panels.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tb {

class Button;
class MonetizeButton;
class Node;
class PriceLabel;
class Toggle;
struct ScreenLayout;
struct StatsFigures;

struct TopBar {
  Button* language = nullptr;
  Toggle* themes = nullptr;
  Toggle* stats = nullptr;
  Toggle* help = nullptr;
};
// Coins, sound, language, themes, statistics, help.
TopBar BuildTopBar(Node& root, const ScreenLayout& layout);

struct Navigation {
  Node* navigation = nullptr;
  Button* previous = nullptr;
  Button* next = nullptr;
  std::vector<Toggle*> indicators;
};
// Previous and next, with one page indicator per game between them.
Navigation BuildNavigation(Node& root, std::size_t games, const ScreenLayout& layout);

struct LockedCard {
  PriceLabel* priceLabel = nullptr;
  MonetizeButton* monetizeButton = nullptr;
};
// The locked game's card over the board: its price and the buy control ("buy"), centred on the
// board's stage.
LockedCard BuildLockedCard(Node& stage);

struct GameOverCard {
  Node* panel = nullptr;
  Node* finalScore = nullptr;  // the text node of the score
  Button* restart = nullptr;
};
// The card shown when a game has ended, with the score, "New best" and a big restart: under the
// final board in portrait, beside it in landscape; "Game over" stands in the score row while it
// shows.
GameOverCard BuildGameOverCard(Node& stage, Node& root, Node& controls, const ScreenLayout& layout);

// The theme shop, opened by `showToggle`.
void BuildThemeShop(Node& root, Toggle& showToggle);

// The language selector, opened by the language control.
void BuildLanguageSelector(Node& root, Button& languageButton);

// The how-to-play card of the current game, opened by `showToggle`. `titles` names each game by
// id for games the language files do not know.
void BuildHowToPlayCard(Node& root, Toggle& showToggle, const std::map<std::string, std::string>& titles);

// The statistics card of the current game, opened by `showToggle`; `figures` gives the shown
// game's figures each time it opens. `titles` as for the how-to-play card.
void BuildStatsCard(Node& root, Toggle& showToggle, const ScreenLayout& layout,
                    const std::map<std::string, std::string>& titles, std::function<StatsFigures()> figures);

}  // namespace tb
