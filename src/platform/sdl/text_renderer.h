// Draws the frame's text with SDL2_ttf. Fonts are opened per pixel size, so text is rasterised at
// the output's real resolution (crisp on high-DPI screens); each line is rendered once in white
// and kept as a texture, tinted with the item's colour when drawn, so unchanged text costs only a
// copy per frame. Devanagari text gets the Devanagari font with HarfBuzz told the script, which it
// needs to form conjuncts and reorder vowel signs.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/mapped_file.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/viewport.h"

namespace tb {

class Log;

enum class FontFace { Regular, Bold, Devanagari, DevanagariBold, LegacyDevanagari };

class TextRenderer {
 public:
  TextRenderer(SDL_Renderer* renderer, FontSet fonts, Log& log);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  void draw(const DrawItem& item, const Viewport& viewport, const SDL_Color& color);
  void endFrame();
  void dropTextures() { lines_.clear(); }
  std::size_t cachedTextures() const { return lines_.size(); }

  // Any code point in U+0900 … U+097F.
  static bool hasDevanagari(std::string_view utf8);
  // The face a text item is set in.
  FontFace faceFor(const DrawItem& item) const;
  // The pixel size the item's text is drawn at, after shrinking to fit (0: nothing to draw).
  int pixelSizeFor(const DrawItem& item, const Viewport& viewport);
  // The width of its widest line and the height of its lines as drawn, in output pixels.
  Vec2 drawnSizeFor(const DrawItem& item, const Viewport& viewport);

 private:
  struct Layout {
    int pixelSize = 0;
    std::vector<std::string> paragraphs;  // the text's own lines
    float wrapWidth = 0;                  // pixels; 0: lines are the paragraphs as they stand
    std::vector<std::string> lines;
    std::vector<int> widths;
    int lineSkip = 0;
    int lineHeight = 0;
    // Where a line's body (its reference letter) starts and ends below the line's top, in pixels:
    // what the eye centres, where the font's own box may reach far above it.
    int bodyTop = 0;
    int bodyBottom = 0;
    long lastUsed = 0;
  };
  struct OpenFont {
    sdl::Font font;  // null when the file could not be opened
    std::filesystem::path file;
    long lastUsed = 0;
  };

  TTF_Font* font(FontFace face, int pixelSize);
  // Every size of a face is opened from one mapping of its file.
  const MappedFile& fontFile(const std::filesystem::path& path);
  const Layout& layout(const DrawItem& item, const Viewport& viewport);
  void measure(FontFace face, int pixelSize, Layout& out);
  static std::vector<std::string> wrapped(TTF_Font* font, const std::vector<std::string>& paragraphs,
                                          float width);

  SDL_Renderer* renderer_;
  FontSet fonts_;
  Log& log_;
  bool ttfReady_ = false;
  long frame_ = 0;
  std::map<std::filesystem::path, MappedFile> fontFiles_;  // outlives the fonts opened from it
  std::map<std::pair<FontFace, int>, OpenFont> openFonts_;
  std::unordered_map<std::string, Layout> layouts_;
  TextureCache lines_;
  std::map<FontFace, bool> reportedFaces_;
};

}  // namespace tb
