// A game's caption for its own controls beside the board (the preview's "Next"), in the
// interface language, standing at the controls' left end and following a change of language.
#pragma once

#include <string>

namespace tb {

class Node;

Node& AddControlsCaption(Node& controlsArea, const std::string& identifier);

}  // namespace tb
