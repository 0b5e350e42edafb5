#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Pixels (an RGBA surface) uploaded on demand to the current renderer. The upload is redone when the renderer
// changes; `ReleaseAll` drops every upload before a renderer goes away. A texture that can make its pixels
// again (`Reload`, e.g. by decoding its image file) frees them once uploaded, so they are not held twice.
class Texture {
  public:
    using Reload = std::function<SDL_Surface*()>;
    // Takes ownership of the surface (converted to RGBA32). Null when the surface is null.
    static std::unique_ptr<Texture> FromSurface(SDL_Surface* surface, Reload reload = {});
    // A texture of a known size whose pixels are still being decoded (on a worker thread); the first use of
    // its pixels waits for them. Pixels of another size or format count as missing.
    // `what` names the image in the message logged when its pixels never come.
    static std::unique_ptr<Texture> FromPending(int width, int height, std::future<SDL_Surface*> pixels,
                                                Reload reload, std::string what);
    // Like `FromPending`, but the decoding starts only on `Prefetch` or the first use of the pixels, so an
    // image nothing looks up is never held in memory.
    using Start = std::function<std::future<SDL_Surface*>()>;
    static std::unique_ptr<Texture> FromDeferred(int width, int height, Start start, Reload reload,
                                                 std::string what);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    // Tells this texture apart from every other made in this process (addresses come back; this does not).
    uint64_t serial() const { return serial_; }
    int height() const { return height_; }
    // The pixels, made again when they were freed after an upload; null when that fails.
    SDL_Surface* surface() const;
    // Starts a deferred decoding (once); nothing otherwise. Main thread.
    void Prefetch() const;
    // Whether the pixels are in memory now (they go once uploaded, when they can be made again).
    bool holdsPixels() const { return surface_ != nullptr || argb_ != nullptr || pending_.valid(); }
    // The pixels in the software frame's layout (ARGB8888), for drawing straight into it without an upload;
    // made once and kept (the RGBA ones go when they can be made again). Null when they cannot be made.
    struct Argb {
        const uint32_t* pixels;
        int pitch;
    };
    Argb ArgbPixels() const;
    // The uploaded texture for `renderer` (made or re-made as needed); null when the upload fails.
    SDL_Texture* Get(SDL_Renderer* renderer, uint64_t rendererGeneration) const;
    // Whether every pixel of the rectangle (pixels, top-left origin) is opaque. Known once uploaded to a
    // software renderer, which can then copy such parts without blending; false otherwise.
    bool OpaqueIn(int x, int y, int w, int h) const;
    // A grey copy of these pixels (luma, alpha kept), made on first use.
    const Texture* Greyscale() const;

    // Destroys every uploaded texture (called by the renderer before it is destroyed).
    static void ReleaseAll();

  private:
    Texture(SDL_Surface* surface, int width, int height, Reload reload);
    void DropPixelsIfUploaded() const;
    SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* pixels) const;
    static SDL_Surface* MakeGrey(SDL_Surface* source);
    void FindOpaqueRuns(const SDL_Surface* argb) const;
    mutable SDL_Surface* surface_;
    mutable SDL_Surface* argb_ = nullptr;  // raw ARGB8888 bytes, whatever its format says
    // The ARGB pixels when they were handed to a software renderer's texture: they live in the upload.
    mutable Argb inUpload_{nullptr, 0};
    mutable std::future<SDL_Surface*> pending_;
    mutable Start start_;
    std::string what_;
    mutable bool failed_ = false;  // the pixels could not be made: stop trying
    Reload reload_;
    int width_, height_;
    uint64_t serial_;
    mutable SDL_Texture* uploaded_ = nullptr;
    mutable uint64_t uploadedFor_ = 0;
    mutable std::unique_ptr<Texture> grey_;
    // Opaque runs of pixels, row by row: runs_[rowRuns_[y] .. rowRuns_[y + 1]) are x0, x1 pairs.
    mutable std::vector<uint32_t> rowRuns_;
    mutable std::vector<uint16_t> runs_;
};

}  // namespace engine
