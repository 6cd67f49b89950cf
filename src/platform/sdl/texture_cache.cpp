#include "platform/sdl/texture_cache.h"

#include <iterator>

namespace tb {

const TextureCache::Entry& TextureCache::get(const std::string& key, const std::function<Entry()>& make) {
  auto it = entries_.find(key);
  if (it == entries_.end()) it = entries_.emplace(key, Slot{make(), 0}).first;
  it->second.lastUsed = frame_;
  return it->second.entry;
}

void TextureCache::endFrame() {
  ++frame_;
  // Sweeping is cheap but not free: once a second at 60 frames per second is plenty.
  if (frame_ % 60 != 0) return;
  std::erase_if(entries_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > keepFrames_; });
}

TextureCache::Entry TextureCache::Entry::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  Entry made;
  made.texture.reset(SDL_CreateTextureFromSurface(renderer, surface));
  made.width = surface->w;
  made.height = surface->h;
  if (made.texture) {
    SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture.get(), SDL_ScaleModeLinear);  // soft when turned or scaled
  }
  return made;
}

}  // namespace tb
