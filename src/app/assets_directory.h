// Where the game's assets are: $TINDLEBOX_ASSETS when set; else next to an installed binary
// (<prefix>/bin/tindlebox → <prefix>/share/tindlebox/assets), so an installed game runs from
// anywhere; else the source tree it was built from, as in a build directory.
#pragma once

#include <filesystem>
#include <string>

namespace tb {

std::string AssetsDirectory();

// The assets folder an installed `executable` would have, whether or not it exists.
std::filesystem::path InstalledAssetsFor(const std::filesystem::path& executable);

}  // namespace tb
