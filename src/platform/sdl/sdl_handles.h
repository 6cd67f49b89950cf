// Owning handles for SDL objects, so every exit path frees what it made.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <memory>

namespace tb::sdl {

// One functor covers every handle type: overload resolution on the pointer picks the matching SDL
// call, and unique_ptr skips it when the pointer is null.
struct Deleter {
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
  // Destroying a renderer also frees the textures made with it, so Texture handles must be
  // released before their Renderer.
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
  void operator()(SDL_AudioStream* p) const { SDL_FreeAudioStream(p); }
  void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};

using Window = std::unique_ptr<SDL_Window, Deleter>;
using Renderer = std::unique_ptr<SDL_Renderer, Deleter>;
using Texture = std::unique_ptr<SDL_Texture, Deleter>;
using Surface = std::unique_ptr<SDL_Surface, Deleter>;
using AudioStream = std::unique_ptr<SDL_AudioStream, Deleter>;
using Font = std::unique_ptr<TTF_Font, Deleter>;

}  // namespace tb::sdl
