/*
 * Picks the renderer from the setting and what is known of the machine. ChooseRenderer obeys a
 * forced setting without looking at the facts; under Auto it may answer TryGl, and a second call
 * with glRenderer filled in then settles on Software or Gl. HasGpuDevice probes for a device node,
 * and IsSoftwareRasteriser judges the driver's string.
 */
#include "platform/sdl/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace tb {

// Matching is exact and case-sensitive: "GL" or an empty name gives none.
std::optional<RendererSetting> ParseRendererSetting(std::string_view name) {
  if (name == "auto") return RendererSetting::Auto;
  if (name == "software") return RendererSetting::Software;
  if (name == "gl") return RendererSetting::Gl;
  return std::nullopt;
}

const char* RendererSettingName(RendererSetting setting) {
  switch (setting) {
    case RendererSetting::Software:
      return "software";
    case RendererSetting::Gl:
      return "gl";
    case RendererSetting::Auto:
      break;
  }
  return "auto";
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  // Lower-cased for a substring match, so "LLVMpipe (256 bits)" is caught too.
  std::string lower(glRenderer);
  // The iterator forms: the web build's standard library has no ranges algorithms yet.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  constexpr std::array<std::string_view, 3> kSoftware{"llvmpipe", "softpipe", "swrast"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

RendererChoice ChooseRenderer(RendererSetting setting, const RendererFacts& facts) {
  switch (setting) {
    case RendererSetting::Software:
      return RendererChoice::Software;
    case RendererSetting::Gl:
      return RendererChoice::Gl;
    case RendererSetting::Auto:
      break;
  }
  // Without a GPU, GL can only be a software rasteriser: not worth opening to find out.
  if (!facts.gpuDevice) return RendererChoice::Software;
  if (!facts.glRenderer) return RendererChoice::TryGl;
  return IsSoftwareRasteriser(*facts.glRenderer) ? RendererChoice::Software : RendererChoice::Gl;
}

bool HasGpuDevice() {
#ifdef __EMSCRIPTEN__
  return true;  // the browser draws GL through WebGL, on whatever the page has
#else
  // Empty and "0" count as not set; any other value, even "false", means GL is forced to software.
  if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
      forced && *forced && std::string_view(forced) != "0")
    return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  // With ec, a missing /dev/dri gives a loop that never runs rather than an exception, and
  // /dev/nvidia0 is tried next.
  for (const auto& entry : fs::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return fs::exists("/dev/nvidia0", ec);
#endif
}

}  // namespace tb
