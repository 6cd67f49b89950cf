// Encodes a surface as a PNG in memory. Screenshots are taken by scripts, tests and benchmarks
// again and again, and with the default compression the encoding was most of a screenshot's
// time; the game's flat colours compress nearly as well with the fastest setting.
#pragma once

#include <SDL.h>
#include <string>
#include <vector>

namespace tb {

// False, with `error` saying why, when the surface cannot be encoded.
bool EncodePng(SDL_Surface& surface, std::vector<unsigned char>& out, std::string* error);

}  // namespace tb
