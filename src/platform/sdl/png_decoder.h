// Reads a PNG file into a surface. The desktop build decodes with libpng, which it already links
// for screenshots, rather than SDL_image: that library drags a dozen image formats' libraries into
// every start, paid in launch time and resident memory for the few icons the game shows.
#pragma once

#include <filesystem>
#include <string>

#include "platform/sdl/sdl_handles.h"

namespace tb {

// The picture as 8-bit RGBA whatever the file's own colour type, or null with `error` saying why.
sdl::Surface DecodePng(const std::filesystem::path& path, std::string* error);

}  // namespace tb
