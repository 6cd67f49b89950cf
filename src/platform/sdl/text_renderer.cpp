#include "platform/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"

namespace tb {
namespace {

constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;
// Fonts and layouts unused for this many frames are closed.
constexpr long kKeepFrames = 300;

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

const char* faceName(FontFace face) {
  switch (face) {
    case FontFace::Bold:
      return "bold";
    case FontFace::Devanagari:
      return "Devanagari";
    case FontFace::DevanagariBold:
      return "bold Devanagari";
    case FontFace::LegacyDevanagari:
      return "legacy Devanagari";
    default:
      return "regular";
  }
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontSet fonts, Log& log)
    : renderer_(renderer), fonts_(std::move(fonts)), log_(log) {
  // SDL_ttf counts its initialisations, so each renderer may hold one of its own.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log_.error(std::string("Text: cannot start SDL_ttf: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
  lines_.clear();
  openFonts_.clear();
  if (ttfReady_) TTF_Quit();
}

bool TextRenderer::hasDevanagari(std::string_view utf8) {
  // U+0900 … U+097F are the three bytes E0 A4 xx and E0 A5 xx.
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(utf8[i]), b1 = static_cast<unsigned char>(utf8[i + 1]);
    if (b0 == 0xE0 && (b1 == 0xA4 || b1 == 0xA5)) return true;
  }
  return false;
}

FontFace TextRenderer::faceFor(const DrawItem& item) const {
  // Converted Hindi is a byte code for the legacy font's glyphs: in any other font it would read
  // as Latin letters.
  if (item.textStyle.legacyFont && !fonts_.legacyDevanagari.empty()) return FontFace::LegacyDevanagari;
  if (!fonts_.devanagari.empty() && hasDevanagari(item.text)) {
    return item.textStyle.bold && !fonts_.devanagariBold.empty() ? FontFace::DevanagariBold
                                                                 : FontFace::Devanagari;
  }
  return item.textStyle.bold ? FontFace::Bold : FontFace::Regular;
}

TTF_Font* TextRenderer::font(FontFace face, int pixelSize) {
  auto [it, added] = openFonts_.try_emplace({face, pixelSize});
  it->second.lastUsed = frame_;
  if (!added) return it->second.font.get();
  const auto& path = face == FontFace::Devanagari         ? fonts_.devanagari
                     : face == FontFace::DevanagariBold   ? fonts_.devanagariBold
                     : face == FontFace::LegacyDevanagari ? fonts_.legacyDevanagari
                     : face == FontFace::Bold             ? fonts_.bold
                                                          : fonts_.regular;
  it->second.file = path;
  const MappedFile& file = fontFile(path);
  // SDL reads memory through an int-sized stream; no font comes near that.
  const bool fits = file.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max());
  // At SDL_ttf's default 72 dpi a point is a pixel: the size is the em height in pixels.
  if (file.ok() && fits)
    it->second.font.reset(TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())),
                                         /*freesrc=*/1, pixelSize));
  TTF_Font* f = it->second.font.get();
  if (!f) {
    const std::string why = !file.ok() ? file.error() : !fits ? "too large for a font" : TTF_GetError();
    if (!reportedFaces_[face])
      log_.error("Text: cannot open the " + std::string(faceName(face)) + " font " + path.string() + ": " +
                 why);
    reportedFaces_[face] = true;
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (face == FontFace::Devanagari || face == FontFace::DevanagariBold) {
    TTF_SetFontScriptName(f, "Deva");
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
  }
  if ((face == FontFace::Bold && fonts_.boldIsSynthetic) ||
      (face == FontFace::DevanagariBold && fonts_.devanagariBoldIsSynthetic)) {
    TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  return f;
}

const MappedFile& TextRenderer::fontFile(const std::filesystem::path& path) {
  return fontFiles_.try_emplace(path, path).first->second;
}

void TextRenderer::measure(FontFace face, int pixelSize, Layout& out) {
  out.pixelSize = pixelSize;
  out.widths.clear();
  TTF_Font* f = font(face, pixelSize);
  if (!f) {
    out.pixelSize = 0;
    return;
  }
  out.lines = out.wrapWidth > 0 ? wrapped(f, out.paragraphs, out.wrapWidth) : out.paragraphs;
  out.lineSkip = TTF_FontLineSkip(f);
  out.lineHeight = TTF_FontHeight(f);
  // The body of a line is that of a capital H in Latin and of क (ka: the headline down to the
  // baseline) in Devanagari. Centring the font's box instead sets Devanagari fonts visibly low:
  // Gargi's box reaches 0.6 em above its headline for the marks written over it.
  const Uint32 reference = face == FontFace::Devanagari || face == FontFace::DevanagariBold ? 0x0915 : 'H';
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  const int ascent = TTF_FontAscent(f);
  if (TTF_GlyphIsProvided32(f, reference) &&
      TTF_GlyphMetrics32(f, reference, &minX, &maxX, &minY, &maxY, &advance) == 0 && maxY > minY) {
    out.bodyTop = ascent - maxY;
    out.bodyBottom = ascent - minY;
  } else {
    out.bodyTop = 0;
    out.bodyBottom = out.lineHeight;
  }
  for (const auto& line : out.lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) w = 0;
    out.widths.push_back(w);
  }
}

std::vector<std::string> TextRenderer::wrapped(TTF_Font* font, const std::vector<std::string>& paragraphs,
                                               float width) {
  const auto fits = [&](const std::string& line) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 && static_cast<float>(w) <= width;
  };
  // Greedy, a word at a time; a word wider than the box stands alone on its line.
  std::vector<std::string> lines;
  for (const auto& paragraph : paragraphs) {
    std::string line;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
      const auto end = std::min(paragraph.find(' ', start), paragraph.size());
      const std::string word = paragraph.substr(start, end - start);
      const std::string longer = line.empty() ? word : line + ' ' + word;
      if (line.empty() || fits(longer)) {
        line = longer;
      } else {
        lines.push_back(line);
        line = word;
      }
      start = end + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

const TextRenderer::Layout& TextRenderer::layout(const DrawItem& item, const Viewport& viewport) {
  const FontFace face = faceFor(item);
  const TextStyle& style = item.textStyle;
  const int wanted = std::clamp(static_cast<int>(std::lround(viewport.pixels(style.size))), 0, kMaxPixelSize);
  const float boxW = std::abs(viewport.pixels(item.size.x)), boxH = std::abs(viewport.pixels(item.size.y));
  std::string key =
      item.text + '\x1f' + std::to_string(static_cast<int>(face)) + ':' + std::to_string(wanted);
  if (style.shrinkToFit || style.wrap)
    key += ':' + std::to_string(std::lround(boxW)) + ':' + std::to_string(std::lround(boxH));
  if (style.wrap) key += ":wrap";

  auto [it, added] = layouts_.try_emplace(key);
  Layout& out = it->second;
  out.lastUsed = frame_;
  if (!added) return out;
  out.paragraphs = splitLines(item.text);
  out.lines = out.paragraphs;
  if (style.wrap) out.wrapWidth = boxW;
  if (wanted < 1) return out;
  measure(face, std::max(wanted, 1), out);
  if (!style.shrinkToFit || out.pixelSize == 0) return out;

  // The em box of every line must fit the box: shrink in proportion, then a pixel at a time,
  // since hinting and shaping do not scale exactly.
  auto widest = [&] {
    return out.widths.empty() ? 0 : *std::max_element(out.widths.begin(), out.widths.end());
  };
  auto blockHeight = [&] { return out.pixelSize + (static_cast<int>(out.lines.size()) - 1) * out.lineSkip; };
  auto fits = [&] { return widest() <= boxW && blockHeight() <= boxH + 0.5f; };
  if (!fits() && out.pixelSize > kMinPixelSize) {
    const float ratio = std::min(widest() > 0 ? boxW / widest() : 1.0f, boxH / std::max(blockHeight(), 1));
    measure(face, std::clamp(static_cast<int>(out.pixelSize * ratio), kMinPixelSize, out.pixelSize), out);
    while (out.pixelSize > kMinPixelSize && !fits()) measure(face, out.pixelSize - 1, out);
  }
  return out;
}

int TextRenderer::pixelSizeFor(const DrawItem& item, const Viewport& viewport) {
  return layout(item, viewport).pixelSize;
}

Vec2 TextRenderer::drawnSizeFor(const DrawItem& item, const Viewport& viewport) {
  const Layout& lay = layout(item, viewport);
  if (lay.pixelSize == 0 || lay.widths.empty()) return {0, 0};
  const int lines = static_cast<int>(lay.lines.size());
  return {static_cast<float>(*std::max_element(lay.widths.begin(), lay.widths.end())),
          static_cast<float>((lines - 1) * lay.lineSkip + lay.lineHeight)};
}

void TextRenderer::draw(const DrawItem& item, const Viewport& viewport, const SDL_Color& color) {
  if (!ttfReady_ || item.text.empty()) return;
  const FontFace face = faceFor(item);
  const Layout& lay = layout(item, viewport);
  if (lay.pixelSize == 0) return;
  TTF_Font* f = font(face, lay.pixelSize);
  if (!f) return;

  const Vec2 centre = viewport.toPixel(item.center);
  const float boxW = std::abs(viewport.pixels(item.size.x)), boxH = std::abs(viewport.pixels(item.size.y));
  const float left = centre.x - boxW / 2, top = centre.y - boxH / 2;
  const int count = static_cast<int>(lay.lines.size());
  const float blockH = static_cast<float>((count - 1) * lay.lineSkip + lay.lineHeight);
  float y = top;
  if (item.textStyle.vAlign == VAlign::Middle) {
    const float bodyH = static_cast<float>((count - 1) * lay.lineSkip + lay.bodyTop + lay.bodyBottom);
    y = top + (boxH - bodyH) / 2;
  }
  if (item.textStyle.vAlign == VAlign::Bottom) y = top + boxH - blockH;

  for (int i = 0; i < count; ++i, y += lay.lineSkip) {
    const std::string& line = lay.lines[i];
    if (line.empty()) continue;
    const std::string key =
        line + '\x1f' + std::to_string(static_cast<int>(face)) + ':' + std::to_string(lay.pixelSize);
    const auto& entry = lines_.get(key, [&] {
      TextureCache::Entry made;
      // Rendered in white: the colour is applied as a tint, so one texture serves every colour.
      sdl::Surface surface(TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255}));
      if (!surface) {
        log_.error(std::string("Text: cannot render a line: ") + TTF_GetError());
        return made;
      }
      return TextureCache::Entry::FromSurface(renderer_, surface.get());
    });
    if (!entry.texture) continue;
    float x = left;
    if (item.textStyle.hAlign == HAlign::Center) x = left + (boxW - entry.width) / 2;
    if (item.textStyle.hAlign == HAlign::Right) x = left + boxW - entry.width;
    // Whole pixels: glyphs were hinted to the pixel grid, and a half-pixel shift would blur them.
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), entry.width,
                       entry.height};
    SDL_SetTextureColorMod(entry.texture.get(), color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(entry.texture.get(), color.a);
    if (item.rotation == 0) {
      SDL_RenderCopy(renderer_, entry.texture.get(), nullptr, &dst);
    } else {
      // Every line turns about the item's centre; SDL turns clockwise on a y-down screen.
      const SDL_Point pivot{static_cast<int>(std::lround(centre.x)) - dst.x,
                            static_cast<int>(std::lround(centre.y)) - dst.y};
      SDL_RenderCopyEx(renderer_, entry.texture.get(), nullptr, &dst, -item.rotation, &pivot, SDL_FLIP_NONE);
    }
  }
}

void TextRenderer::endFrame() {
  ++frame_;
  lines_.endFrame();
  if (frame_ % 60 != 0) return;
  std::erase_if(layouts_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
  std::erase_if(openFonts_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
  std::erase_if(fontFiles_, [&](const auto& kv) {
    return std::none_of(openFonts_.begin(), openFonts_.end(),
                        [&](const auto& open) { return open.second.file == kv.first; });
  });
}

}  // namespace tb
