// Textures kept between frames by a key (a shape mask, a line of text, a picture), so a frame
// that looks like the last one uploads nothing. Entries not used for a while are dropped, so an
// animation that passes through many sizes does not keep all of them.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"

namespace tb {

class TextureCache {
 public:
  struct Entry {
    sdl::Texture texture;  // null when making it failed: not retried every frame
    int width = 0;
    int height = 0;

    // A blended, smoothly scaled texture of the surface (white shapes and text are tinted when
    // drawn); an empty entry when the renderer cannot make one.
    static Entry FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
  };

  // Frames an entry may go unused before it is dropped.
  explicit TextureCache(int keepFrames = 180) : keepFrames_(keepFrames) {}

  // The entry for `key`, made by `make` when absent.
  const Entry& get(const std::string& key, const std::function<Entry()>& make);
  // Drops what has gone unused too long; call once a frame.
  void endFrame();
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Slot {
    Entry entry;
    long lastUsed = 0;
  };
  std::unordered_map<std::string, Slot> entries_;
  long frame_ = 0;
  int keepFrames_;
};

}  // namespace tb
