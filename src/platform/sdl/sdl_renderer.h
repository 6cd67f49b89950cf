// Draws a frame's DrawList onto an SDL_Renderer: a window's, or a software renderer on a surface
// for screenshots. The canvas is scaled uniformly to fit the output and centred; the bars left
// over show the clear colour. Shapes get soft (anti-aliased) edges from coverage masks made on the
// CPU; masks, text lines and pictures are cached as textures between frames.
#pragma once

#include <set>
#include <string>

#include "engine/draw_list.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/shape_mask.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/viewport.h"

namespace tb {

class Log;
class Resources;

class SdlRenderer final : public RenderBackend {
 public:
  // `resources` (may be null) supplies the pictures; the renderer is not owned.
  SdlRenderer(SDL_Renderer* renderer, FontSet fonts, Resources* resources, Log& log);
  void setResources(Resources* resources) { resources_ = resources; }

  // Draws the frame; the caller presents it (a window) or reads the pixels (a screenshot).
  void render(const DrawList& frame) override;
  // Where the last frame's canvas sat in the output.
  const Viewport& viewport() const { return viewport_; }
  // The mapping for the output's current size and a canvas size, before anything is drawn.
  Viewport viewportFor(Vec2 canvasSize) const;

  TextRenderer& text() { return text_; }
  // Forgets every cached texture (after the device lost them); they are made again as needed.
  void dropTextures();
  // How many textures the caches hold now.
  std::size_t cachedTextures() const { return masks_.size() + pictures_.size() + text_.cachedTextures(); }

 private:
  void drawItem(const DrawItem& item);
  void drawRect(const DrawItem& item, const SDL_Color& color);
  bool drawSlicedRoundedRect(const DrawItem& item, const SDL_Color& color);
  void drawMask(const ShapeSpec& spec, Vec2 centrePx, float rotation, const SDL_Color& color);
  void drawLine(const DrawItem& item, const SDL_Color& color);
  void drawPicture(const DrawItem& item, const SDL_Color& color);
  TextureCache::Entry upload(const ShapeMask& mask);
  void fill(const SDL_Rect& rect, const SDL_Color& color);
  void blitCorner(Corner corner, int size, float radius, float thickness, int x, int y,
                  const SDL_Color& color);

  SDL_Renderer* renderer_;
  Resources* resources_;
  Log& log_;
  Viewport viewport_;
  TextRenderer text_;
  TextureCache masks_;
  TextureCache pictures_{600};
  std::set<std::string> missingPictures_;
};

}  // namespace tb
