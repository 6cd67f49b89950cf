#include "platform/sdl/font_finder.h"

#include <cstdlib>
#include <system_error>

#include "engine/log.h"

namespace tb {

FontFinder::FontFinder(std::optional<std::filesystem::path> settingDir,
                       std::vector<std::filesystem::path> systemDirs,
                       std::optional<std::filesystem::path> legacyDevanagari)
    : settingDir_(std::move(settingDir)),
      systemDirs_(std::move(systemDirs)),
      legacyDevanagari_(std::move(legacyDevanagari)) {}

FontFinder FontFinder::fromEnvironment() {
  const char* dir = std::getenv(kSettingName);
  const char* legacy = std::getenv(kLegacyDevanagariSetting);
  // A variable set to an empty string counts as unset; as an empty path, the folder setting would
  // make locate() look in the current directory.
  return FontFinder(dir && *dir ? std::optional<std::filesystem::path>(dir) : std::nullopt, debianDirs(),
                    legacy && *legacy ? std::optional<std::filesystem::path>(legacy) : std::nullopt);
}

std::vector<std::filesystem::path> FontFinder::debianDirs() {
  return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/Gargi",
          "/usr/share/fonts/truetype/lohit-devanagari", "/usr/share/fonts/truetype/annapurna"};
}

std::vector<std::filesystem::path> FontFinder::searchDirs() const {
  std::vector<std::filesystem::path> dirs;
  if (settingDir_) dirs.push_back(*settingDir_);
  dirs.insert(dirs.end(), systemDirs_.begin(), systemDirs_.end());
  return dirs;
}

std::optional<std::filesystem::path> FontFinder::locate(const std::vector<std::string>& fileNames) const {
  // Names are the outer loop, so a preferred name beats a preferred folder: Gargi.ttf in the last
  // system folder wins over Lohit-Devanagari.ttf in the setting's folder.
  for (const auto& name : fileNames) {
    for (const auto& dir : searchDirs()) {
      std::error_code ec;
      const auto path = dir / name;
      // With ec, a missing or unreadable folder counts as not found instead of throwing.
      if (std::filesystem::is_regular_file(path, ec)) return path;
    }
  }
  return std::nullopt;
}

std::optional<FontSet> FontFinder::find(Log& log, std::string* error) const {
  std::error_code ec;
  // A bad setting is not fatal: the system folders are still searched.
  if (settingDir_ && !std::filesystem::is_directory(*settingDir_, ec)) {
    log.warning(std::string("Fonts: ") + kSettingName + " names no folder: " + settingDir_->string());
  }
  std::string looked;
  for (const auto& dir : searchDirs()) looked += (looked.empty() ? "" : ", ") + dir.string();

  FontSet fonts;
  if (auto regular = locate({"DejaVuSans.ttf"})) {
    fonts.regular = *regular;
  } else {
    if (error) {
      *error = "No font for the game's text: DejaVuSans.ttf is not in " + looked +
               ". Install the fonts-dejavu-core package, or set " + kSettingName +
               " to a folder that holds DejaVuSans.ttf.";
    }
    return std::nullopt;
  }
  if (auto bold = locate({"DejaVuSans-Bold.ttf"})) {
    fonts.bold = *bold;
  } else {
    log.warning("Fonts: DejaVuSans-Bold.ttf not found; bold text is emboldened from the regular face");
    fonts.bold = fonts.regular;
    fonts.boldIsSynthetic = true;
  }
  if (auto devanagari = locate({"Gargi.ttf", "Lohit-Devanagari.ttf"})) {
    fonts.devanagari = *devanagari;
  } else {
    log.warning("Fonts: no Devanagari font (Gargi.ttf or Lohit-Devanagari.ttf) in " + looked +
                "; Hindi text will not show. Install fonts-gargi or fonts-lohit-deva.");
  }
  // With no Devanagari face at all, devanagariBold stays empty and its synthetic flag false.
  if (auto bold = locate({"AnnapurnaSIL-Bold.ttf"})) {
    fonts.devanagariBold = *bold;
  } else if (!fonts.devanagari.empty()) {
    log.warning(
        "Fonts: AnnapurnaSIL-Bold.ttf not found; bold Hindi is emboldened from the regular face. "
        "Install fonts-sil-annapurna.");
    fonts.devanagariBold = fonts.devanagari;
    fonts.devanagariBoldIsSynthetic = true;
  }
  // Tested exactly as given, not through locate(); a miss leaves the field empty and find() still
  // succeeds.
  if (legacyDevanagari_) {
    if (std::filesystem::is_regular_file(*legacyDevanagari_, ec)) {
      fonts.legacyDevanagari = *legacyDevanagari_;
    } else {
      log.warning(std::string("Fonts: ") + kLegacyDevanagariSetting +
                  " names no file: " + legacyDevanagari_->string() + "; Hindi is shown in Unicode");
    }
  }
  return fonts;
}

}  // namespace tb
