#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/Compositor.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBands.h"
#include "engine/render/ScaledCopies.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Color;

namespace engine {

struct RendererOptions {
    enum class Mode {
        Window,    // a resizable window; accelerated where available, software otherwise
        Headless,  // an offscreen software surface of width x height (no video driver needed)
    };
    Mode mode = Mode::Window;
    int width = 450, height = 800;  // window size, or the offscreen frame
    std::string title = "Game";
    bool vsync = true;
    // The frame keeps a portrait aspect (w / h) in this range inside any window; the rest is black bars.
    float minAspect = 0.42f, maxAspect = 0.75f;
};

// Draws the scene every frame (Render phase) through the main camera, and presents it. The frame is the
// letterboxed portrait area of the window (or the whole offscreen surface); `Screen` is kept at its size.
// One renderer is current at a time; textures follow it. The owner keeps the returned pointer for the life
// of the frame loop; destroying it takes it out of the loop.
class Renderer : public EngineSystem {
  public:
    // Creates the renderer and adds it to the frame loop; null (with a log) when SDL cannot make it.
    static std::unique_ptr<Renderer> Create(const RendererOptions& options);
    ~Renderer() override;
    static Renderer* current();

    void Render() override;
    // Writes the last rendered frame as a PNG; false (with a log) when it cannot.
    bool SavePNG(const std::string& path) const;
    // The colour of one pixel of the last frame (screen coordinates, origin bottom-left); tests read back.
    Color ReadPixel(int x, int y) const;

    // The frame's size in pixels, and where it sits in the window's drawable (pixels, top-left origin).
    Vec2 frameSize() const;
    struct Viewport {
        int x, y, w, h;
    };
    Viewport frameViewport() const { return viewport_; }
    // A window point (SDL event coordinates) in screen coordinates (frame pixels, origin bottom-left).
    // Points in the bars fall outside 0..size.
    Vec2 WindowToScreen(Vec2 windowPoint) const;

    bool headless() const { return surface_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Changes whenever a renderer is created; textures upload again when it changes.
    uint64_t generation() const { return generation_; }

    // Figures of the last frame: items drawn, and batches (runs of neighbouring items sharing texture, blend
    // and clip; one geometry call each on accelerated renderers).
    int lastItemCount() const { return lastItems_; }
    int lastDrawCalls() const { return lastCalls_; }

  private:
    Renderer() = default;
    void UpdateFrameSize();
    void DrawScene();
    void Flush(const SDL_Color& background);
    void DrawItems(size_t from, size_t to);
    size_t DrawCover(size_t cover);
    bool DrawUprightQuad(const DrawList::Item& item);
    // The current batch's texture as uploaded to SDL (made on first need); null when it cannot be.
    SDL_Texture* BatchTexture();
    // Queues a fill or copy of our own for the frame (clipped to the current clip).
    void Own(bool fill, uint64_t texture, const Compositor::Image& image, Compositor::Box src, Compositor::Box dst,
             Compositor::Blend blend, Compositor::Tint tint);
    // Before SDL draws and at the end of the frame: what SDL queued earlier lands, then our queued draws,
    // in bands on the worker threads when they cover enough of the frame.
    void Land();

    RendererOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Surface* pixel_ = nullptr;    // one pixel to work out what full-frame fills blend to
    SDL_Renderer* pixelRenderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;    // window mode: the frame, presented letterboxed
    Viewport viewport_{0, 0, 0, 0};
    uint64_t generation_ = 0;
    bool software_ = false;
    // Headless frames draw upright copies and fills straight into the surface; SDL draws the rest.
    bool own_ = false;
    struct OwnDraw {
        bool fill;
        uint64_t texture;
        Compositor::Image image;
        Compositor::Box src, dst, clip;
        Compositor::Blend blend;
        Compositor::Tint tint;
    };
    std::vector<OwnDraw> ownDraws_;
    // Points a queued scaled copy at its kept stretched pixels, when the clip does not cut it.
    void UseScaledCopy(OwnDraw& d);
    int64_t ownArea_ = 0;
    Compositor::Box clip_{0, 0, 0, 0};
    Compositor compositor_;
    std::unique_ptr<ScaledCopies> scaled_;
    std::unique_ptr<FrameBands> bands_;
    std::vector<Compositor> bandCompositors_;
    const DrawList::Item* batch_ = nullptr;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchUploaded_ = false;
    DrawList list_;
    int lastItems_ = 0, lastCalls_ = 0;
};

}  // namespace engine
