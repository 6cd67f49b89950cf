// Encodes a surface as a PNG in memory. Screenshots are taken by scripts, tests and benchmarks
// again and again, and encoding was most of a screenshot's time: the game's flat colours
// compress nearly as well with deflate's fastest setting, and the picture is cut into bands of
// rows deflated side by side, one per core.
#pragma once

#include <SDL.h>
#include <string>
#include <vector>

namespace tb {

// False, with `error` saying why, when the surface cannot be encoded. `bands` is how many bands
// (0: as many as the cores and the picture's height make worthwhile); the browser build, which
// encodes with SDL_image, ignores it.
bool EncodePng(SDL_Surface& surface, std::vector<unsigned char>& out, std::string* error, int bands = 0);

}  // namespace tb
