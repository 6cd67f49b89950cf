// Which renderer draws the window: software where GL would rasterise on the processor, GL on a
// GPU, and whatever the setting forces.
#include "platform/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// The match ignores case, as "LLVMPIPE" shows, and must not settle for "LLVM" alone: the radeonsi
// driver names LLVM too, yet runs on a GPU. An empty name does not count as software.
TEST(RendererChoiceTest, SoftwareRasterisersAreToldFromGpuDriversByName) {
  const struct {
    const char* glRenderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer (swrast)", true},
      {"LLVMPIPE", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

// The choice can take two rounds under Auto. With a GPU device and no GL name yet, the answer is
// TryGl; once GL has been opened, asking again with its renderer name settles on Gl or Software. A
// forced setting gives its own answer at once, whatever the device or the name.
TEST(RendererChoiceTest, TheMachineDecidesUnlessTheSettingForcesOne) {
  using S = RendererSetting;
  using C = RendererChoice;
  // No value means GL was not opened, which differs from an empty name: under Auto with a GPU the
  // first gives TryGl, the second Gl.
  const std::optional<std::string> notTried;
  const struct {
    S setting;
    bool gpuDevice;
    std::optional<std::string> glRenderer;
    C choice;
  } cases[] = {
      {S::Auto, false, notTried, C::Software},  // no GPU: GL is not even opened
      {S::Auto, true, notTried, C::TryGl},
      {S::Auto, true, "llvmpipe (LLVM 15.0.6, 256 bits)", C::Software},
      {S::Auto, true, "Mesa Intel(R) Xe Graphics (TGL GT2)", C::Gl},
      {S::Auto, true, "", C::Gl},  // an accelerated renderer that is not GL is kept
      {S::Software, true, "Mesa Intel(R) Xe Graphics (TGL GT2)", C::Software},
      {S::Software, true, notTried, C::Software},
      {S::Gl, false, notTried, C::Gl},
      {S::Gl, true, "llvmpipe (LLVM 15.0.6, 256 bits)", C::Gl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(RendererSettingName(c.setting)) + " gpu=" + std::to_string(c.gpuDevice) + " " +
                 c.glRenderer.value_or("(not tried)"));
    EXPECT_EQ(ChooseRenderer(c.setting, {c.gpuDevice, c.glRenderer}), c.choice);
  }
}

// Setting names must match exactly, case included, so "GL" is refused. Unknown text gives no value
// instead of falling back to Auto.
TEST(RendererChoiceTest, SettingsAreReadByName) {
  EXPECT_EQ(ParseRendererSetting("auto"), RendererSetting::Auto);
  EXPECT_EQ(ParseRendererSetting("software"), RendererSetting::Software);
  EXPECT_EQ(ParseRendererSetting("gl"), RendererSetting::Gl);
  for (const char* bad : {"", "GL", "opengl", "soft"})
    EXPECT_EQ(ParseRendererSetting(bad), std::nullopt) << bad;
  // Each setting's printed name must parse back to the same setting.
  for (auto s : {RendererSetting::Auto, RendererSetting::Software, RendererSetting::Gl})
    EXPECT_EQ(ParseRendererSetting(RendererSettingName(s)), s);
}

}  // namespace
}  // namespace tb
