#pragma once

#include <cstdint>
#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Pixels kept in memory once (an RGBA surface) and uploaded on demand to the current renderer. The upload is
// redone when the renderer changes; `ReleaseAll` drops every upload before a renderer goes away.
class Texture {
  public:
    // Takes ownership of the surface (converted to RGBA32). Null when the surface is null.
    static std::unique_ptr<Texture> FromSurface(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }
    // The uploaded texture for `renderer` (made or re-made as needed); null when the upload fails.
    SDL_Texture* Get(SDL_Renderer* renderer, uint64_t rendererGeneration) const;
    // A grey copy of these pixels (luma, alpha kept), made on first use.
    const Texture* Greyscale() const;

    // Destroys every uploaded texture (called by the renderer before it is destroyed).
    static void ReleaseAll();

  private:
    explicit Texture(SDL_Surface* surface);
    SDL_Surface* surface_;
    int width_, height_;
    mutable SDL_Texture* uploaded_ = nullptr;
    mutable uint64_t uploadedFor_ = 0;
    mutable std::unique_ptr<Texture> grey_;
};

}  // namespace engine
