// Finds the font files at run time: first in the folder the TINDLEBOX_FONT_DIR setting names, then
// where Debian's font packages put them. Latin text needs DejaVu Sans (a clear error without it);
// Devanagari text wants Gargi or Lohit Devanagari (a warning without: it then shows as boxes),
// and Annapurna SIL's bold face for bold Devanagari, which neither of them has.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tb {

class Log;

struct FontSet {
  std::filesystem::path regular;
  std::filesystem::path bold;  // the regular face when no bold face was found (drawn emboldened)
  bool boldIsSynthetic = false;
  std::filesystem::path devanagari;  // empty when none was found
  // The bold Devanagari face; the regular Devanagari face when none was found (drawn emboldened).
  std::filesystem::path devanagariBold;
  bool devanagariBoldIsSynthetic = false;
  // A legacy-encoded (Kruti Dev) Devanagari font, for Hindi text already converted for it; empty
  // unless the TINDLEBOX_LEGACY_DEVANAGARI_FONT setting names a file.
  std::filesystem::path legacyDevanagari;
};

class FontFinder {
 public:
  static constexpr const char* kSettingName = "TINDLEBOX_FONT_DIR";
  static constexpr const char* kLegacyDevanagariSetting = "TINDLEBOX_LEGACY_DEVANAGARI_FONT";

  // `settingDir` is searched first; then each of `systemDirs`.
  explicit FontFinder(std::optional<std::filesystem::path> settingDir,
                      std::vector<std::filesystem::path> systemDirs = debianDirs(),
                      std::optional<std::filesystem::path> legacyDevanagari = std::nullopt);
  // Reads the setting from the environment.
  static FontFinder fromEnvironment();
  static std::vector<std::filesystem::path> debianDirs();

  // The fonts, or none with `error` saying what is missing and how to fix it.
  std::optional<FontSet> find(Log& log, std::string* error) const;

 private:
  std::optional<std::filesystem::path> locate(const std::vector<std::string>& fileNames) const;
  std::vector<std::filesystem::path> searchDirs() const;

  std::optional<std::filesystem::path> settingDir_;
  std::vector<std::filesystem::path> systemDirs_;
  std::optional<std::filesystem::path> legacyDevanagari_;
};

}  // namespace tb
