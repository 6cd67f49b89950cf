// What the game tells the page around the canvas: a note for the player shown above the game
// (for example that progress is kept for this session only), and that the first frame is drawn
// (the page then takes its loading text away and measures the time to it).
#pragma once

#include <string>

namespace tb {

void ShowPageNote(const std::string& text);
void MarkFirstFrame();
// The language the page asks for: its ?lang= parameter, else the browser's language as one of
// the game's language names; empty when neither names a language the game has.
std::string PageLanguage();
// Another tab of this site has the saves (the page's script found their lock taken).
bool PageSavesInUse();

}  // namespace tb
