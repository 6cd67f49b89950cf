// What a second copy of the game shows while the first one has the saves: a card saying the
// game is already open elsewhere (the player closes this window or tab). Nothing of the saves is
// read, so the card follows the device's language and the first game's theme.
#pragma once

#include <string>
#include <vector>

#include "shell/game_preset.h"

namespace tb {

class Context;
class World;

// Builds the card as the whole screen; `presets` give the theme (the first game's).
void BuildSavesInUseView(Context& context, World& world, const std::vector<GamePreset>& presets);

}  // namespace tb
