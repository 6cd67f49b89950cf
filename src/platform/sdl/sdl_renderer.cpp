#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log.h"
#include "engine/resources.h"
#include "platform/sdl/png_decoder.h"

namespace tb {
namespace {

// Masks beyond this many pixels a side are made smaller and stretched: no texture gets huge.
constexpr float kMaxMaskSide = 4096;

std::uint8_t channel(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color toSdl(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

int px(float v) { return static_cast<int>(std::lround(v)); }

// An unrotated box in output pixels, its edges snapped to pixel boundaries so straight edges are
// crisp and neighbouring boxes meet without seams.
struct PixelBox {
  int x0, y0, x1, y1;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

PixelBox snappedBox(const Viewport& v, const DrawItem& item) {
  const Vec2 c = v.toPixel(item.center);
  const float hw = std::abs(v.pixels(item.size.x)) / 2, hh = std::abs(v.pixels(item.size.y)) / 2;
  return {px(c.x - hw), px(c.y - hh), px(c.x + hw), px(c.y + hh)};
}

float quarterPixel(float v) { return std::round(v * 4) / 4; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSet fonts, Resources* resources, Log& log)
    : renderer_(renderer), resources_(resources), log_(log), text_(renderer, std::move(fonts), log) {}

Viewport SdlRenderer::viewportFor(Vec2 canvasSize) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Viewport::fit(canvasSize, w, h);
}

void SdlRenderer::render(const DrawList& frame) {
  viewport_ = viewportFor(frame.canvasSize);
  const SDL_Color clear = toSdl(frame.clearColor);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // A screen has no transparency: the clear colour is drawn opaque.
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);

  // Nothing spills into the letterbox bars.
  const Vec2 topLeft = viewport_.toPixel({0, frame.canvasSize.y});
  const Vec2 bottomRight = viewport_.toPixel({frame.canvasSize.x, 0});
  const SDL_Rect canvas{px(topLeft.x), px(topLeft.y), px(bottomRight.x) - px(topLeft.x),
                        px(bottomRight.y) - px(topLeft.y)};
  SDL_RenderSetClipRect(renderer_, &canvas);
  for (const auto& item : frame.items) drawItem(item);
  SDL_RenderSetClipRect(renderer_, nullptr);

  masks_.endFrame();
  pictures_.endFrame();
  text_.endFrame();
}

void SdlRenderer::dropTextures() {
  masks_.clear();
  pictures_.clear();
  text_.dropTextures();
}

void SdlRenderer::drawItem(const DrawItem& item) {
  const SDL_Color color = toSdl(item.color);
  if (color.a == 0) return;
  const Vec2 centre = viewport_.toPixel(item.center);
  // A negative size is a mirrored node: the shapes are symmetric, only polygons and pictures flip.
  ShapeSpec spec{item.shape,
                 std::abs(viewport_.pixels(item.size.x)),
                 std::abs(viewport_.pixels(item.size.y)),
                 viewport_.pixels(item.radius),
                 viewport_.pixels(item.thickness),
                 {}};
  switch (item.shape) {
    case Shape::Rect:
      if (item.rotation == 0) return drawRect(item, color);
      return drawMask(spec, centre, item.rotation, color);
    case Shape::RoundedRect:
    case Shape::Outline:
      if (item.rotation == 0 && drawSlicedRoundedRect(item, color)) return;
      return drawMask(spec, centre, item.rotation, color);
    case Shape::Circle:
    case Shape::Ring:
      return drawMask(spec, centre, item.rotation, color);
    case Shape::Polygon:
      spec.points = item.points;
      for (Vec2& p : spec.points) {
        if (item.size.x < 0) p.x = 1 - p.x;
        if (item.size.y < 0) p.y = 1 - p.y;
      }
      return drawMask(spec, centre, item.rotation, color);
    case Shape::Line:
      return drawLine(item, color);
    case Shape::Picture:
      return drawPicture(item, color);
    case Shape::Text:
      return text_.draw(item, viewport_, color);
  }
}

void SdlRenderer::fill(const SDL_Rect& rect, const SDL_Color& color) {
  if (rect.w <= 0 || rect.h <= 0) return;
  // An opaque fill is a plain fill: the same pixels as blending at full alpha, without reading
  // what lies below.
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_, &rect);
}

void SdlRenderer::drawRect(const DrawItem& item, const SDL_Color& color) {
  const PixelBox b = snappedBox(viewport_, item);
  fill({b.x0, b.y0, b.width(), b.height()}, color);
}

TextureCache::Entry SdlRenderer::upload(const ShapeMask& mask) {
  TextureCache::Entry entry;
  if (mask.width <= 0 || mask.height <= 0) return entry;
  entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                        mask.width, mask.height));
  if (!entry.texture) {
    log_.error(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
    return entry;
  }
  // White everywhere, coverage in alpha: the item's colour comes from the colour and alpha mods.
  std::vector<std::uint32_t> pixels(mask.alpha.size());
  std::transform(mask.alpha.begin(), mask.alpha.end(), pixels.begin(),
                 [](std::uint8_t a) { return (static_cast<std::uint32_t>(a) << 24) | 0x00FFFFFFu; });
  SDL_UpdateTexture(entry.texture.get(), nullptr, pixels.data(), mask.width * 4);
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  // Filtered when turned or stretched, so rotated edges stay soft.
  SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  entry.width = mask.width;
  entry.height = mask.height;
  return entry;
}

void SdlRenderer::blitCorner(Corner corner, int size, float radius, float thickness, int x, int y,
                             const SDL_Color& color) {
  const std::string key = "corner:" + std::to_string(static_cast<int>(corner)) + ':' + std::to_string(size) +
                          ':' + std::to_string(radius) + ':' + std::to_string(thickness);
  const auto& entry =
      masks_.get(key, [&] { return upload(rasterizeCorner(corner, size, radius, thickness)); });
  if (!entry.texture) return;
  SDL_SetTextureColorMod(entry.texture.get(), color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(entry.texture.get(), color.a);
  const SDL_Rect dst{x, y, size, size};
  SDL_RenderCopy(renderer_, entry.texture.get(), nullptr, &dst);
}

// An unrotated rounded rectangle (filled or outlined) as plain rectangles for its straight parts
// and four small corner masks: a panel of any size costs four cached masks, and a panel that
// changes size every frame of an animation costs nothing new but its corners' positions.
// False when the corners would overlap (a pill or a tiny shape): the caller draws a whole mask.
bool SdlRenderer::drawSlicedRoundedRect(const DrawItem& item, const SDL_Color& color) {
  const PixelBox b = snappedBox(viewport_, item);
  const int w = b.width(), h = b.height();
  if (w <= 0 || h <= 0) return true;
  const float r = quarterPixel(std::clamp(viewport_.pixels(item.radius), 0.0f, std::min(w, h) / 2.0f));
  const bool outline = item.shape == Shape::Outline;
  // Outlines keep whole-pixel widths here, so the straight strips and the corners agree.
  const int t = outline ? std::max(1, px(viewport_.pixels(item.thickness))) : 0;
  const int c = std::max(static_cast<int>(std::ceil(r)), t);
  if (2 * c > w || 2 * c > h) return false;
  if (!outline && c == 0) {
    fill({b.x0, b.y0, w, h}, color);
    return true;
  }
  if (outline) {
    fill({b.x0 + c, b.y0, w - 2 * c, t}, color);
    fill({b.x0 + c, b.y1 - t, w - 2 * c, t}, color);
    fill({b.x0, b.y0 + c, t, h - 2 * c}, color);
    fill({b.x1 - t, b.y0 + c, t, h - 2 * c}, color);
  } else {
    fill({b.x0 + c, b.y0, w - 2 * c, h}, color);
    fill({b.x0, b.y0 + c, c, h - 2 * c}, color);
    fill({b.x1 - c, b.y0 + c, c, h - 2 * c}, color);
  }
  const auto tf = static_cast<float>(t);
  blitCorner(Corner::TopLeft, c, r, tf, b.x0, b.y0, color);
  blitCorner(Corner::TopRight, c, r, tf, b.x1 - c, b.y0, color);
  blitCorner(Corner::BottomLeft, c, r, tf, b.x0, b.y1 - c, color);
  blitCorner(Corner::BottomRight, c, r, tf, b.x1 - c, b.y1 - c, color);
  return true;
}

void SdlRenderer::drawMask(const ShapeSpec& spec, Vec2 centrePx, float rotation, const SDL_Color& color) {
  if (spec.width <= 0 || spec.height <= 0) return;
  // Shapes beyond the largest mask are rasterised smaller and stretched.
  const float shrink = std::min(1.0f, kMaxMaskSide / std::max(spec.width, spec.height));
  ShapeSpec scaled = spec;
  scaled.width *= shrink;
  scaled.height *= shrink;
  scaled.radius *= shrink;
  scaled.thickness *= shrink;
  const auto& entry = masks_.get(scaled.cacheKey(), [&] { return upload(rasterizeShape(scaled)); });
  if (!entry.texture) return;
  SDL_SetTextureColorMod(entry.texture.get(), color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(entry.texture.get(), color.a);
  const int w = px(entry.width / shrink), h = px(entry.height / shrink);
  const SDL_Rect dst{px(centrePx.x - w / 2.0f), px(centrePx.y - h / 2.0f), w, h};
  if (rotation == 0) {
    SDL_RenderCopy(renderer_, entry.texture.get(), nullptr, &dst);
  } else {
    // Canvas rotations are counter-clockwise with y up; SDL turns clockwise on a y-down screen.
    SDL_RenderCopyEx(renderer_, entry.texture.get(), nullptr, &dst, -rotation, nullptr, SDL_FLIP_NONE);
  }
}

void SdlRenderer::drawLine(const DrawItem& item, const SDL_Color& color) {
  const Vec2 a = viewport_.toPixel(item.from), b = viewport_.toPixel(item.to);
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  const float thickness = viewport_.pixels(item.thickness);
  if (length <= 0 || thickness <= 0) return;
  // A rectangle along the line, turned to its direction (degrees clockwise on the y-down screen).
  const float clockwise = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi_v<float>;
  drawMask(ShapeSpec{Shape::Rect, length, thickness, 0, 0, {}}, (a + b) * 0.5f, -clockwise, color);
}

void SdlRenderer::drawPicture(const DrawItem& item, const SDL_Color& color) {
  const auto& entry = pictures_.get("picture:" + item.picture, [&] {
    TextureCache::Entry made;
    auto path = resources_ ? resources_->filePath(item.picture) : std::nullopt;
    if (!path) {
      if (missingPictures_.insert(item.picture).second)
        log_.warning("Renderer: no picture named \"" + item.picture + "\"");
      return made;
    }
    std::string why;
    sdl::Surface surface = DecodePng(*path, &why);
    if (!surface) {
      if (missingPictures_.insert(item.picture).second) {
        log_.warning("Renderer: cannot load picture " + path->string() + ": " + why);
      }
      return made;
    }
    return TextureCache::Entry::FromSurface(renderer_, surface.get());
  });
  if (!entry.texture) return;
  SDL_SetTextureColorMod(entry.texture.get(), color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(entry.texture.get(), color.a);
  const PixelBox b = snappedBox(viewport_, item);
  const SDL_Rect dst{b.x0, b.y0, b.width(), b.height()};
  if (dst.w <= 0 || dst.h <= 0) return;
  const int flip = (item.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  if (item.rotation == 0 && flip == 0) {
    SDL_RenderCopy(renderer_, entry.texture.get(), nullptr, &dst);
  } else {
    SDL_RenderCopyEx(renderer_, entry.texture.get(), nullptr, &dst, -item.rotation, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
  }
}

}  // namespace tb
