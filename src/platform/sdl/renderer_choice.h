// Which of SDL's renderers draws the window. On a machine without a GPU, Mesa's OpenGL runs on
// the processor (llvmpipe, softpipe, swrast): opening its context takes a large part of the start,
// its buffers most of the memory, and every frame costs several times what SDL's own software
// renderer needs to draw into the window's surface. So a software rasteriser behind GL is skipped
// for the software renderer, while a real GPU driver keeps GL. A setting can force either.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tb {

enum class RendererSetting { Auto, Software, Gl };

// "auto", "software" or "gl"; none for anything else.
std::optional<RendererSetting> ParseRendererSetting(std::string_view name);

// True for the GL_RENDERER string of a driver that rasterises on the processor.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// What is known about the machine when the choice is made.
struct RendererFacts {
  bool gpuDevice = true;                  // a GPU device node exists (and GL is not forced to software)
  std::optional<std::string> glRenderer;  // GL_RENDERER, once a GL renderer has been tried
};

enum class RendererChoice {
  Software,  // SDL's software renderer through the window surface
  Gl,        // keep (or make) the accelerated renderer
  TryGl,     // make the accelerated renderer, then ask again with its GL_RENDERER
};

RendererChoice ChooseRenderer(RendererSetting setting, const RendererFacts& facts);

// Whether this machine has a GPU device node (/dev/dri/renderD*, /dev/dri/card*, /dev/nvidia*)
// and Mesa is not told to render in software (LIBGL_ALWAYS_SOFTWARE).
bool HasGpuDevice();

const char* RendererSettingName(RendererSetting setting);

}  // namespace tb
