#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

Renderer* g_current = nullptr;
uint64_t g_generation = 0;

void Visit(GameObject* o, DrawList& list) {
    if (!o->activeInHierarchy()) return;
    const size_t depth = list.scopeDepth();
    for (const auto& c : o->components())
        if (auto* r = dynamic_cast<Renderable*>(c.get()); r && r->enabled()) r->Draw(list);
    for (int i = 0; i < o->childCount(); ++i) Visit(o->GetChild(i), list);
    list.PopScopesTo(depth);
}

SDL_BlendMode ToSdl(BlendMode b) {
    return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options) {
    auto r = std::unique_ptr<Renderer>(new Renderer());
    r->options_ = options;
    const int w = std::max(1, options.width), h = std::max(1, options.height);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (options.mode == RendererOptions::Mode::Headless) {
        r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (r->surface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
        if (!r->renderer_) {
            LogError(std::string("Renderer: no offscreen renderer: ") + SDL_GetError());
            return nullptr;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            LogError(std::string("Renderer: no video: ") + SDL_GetError());
            return nullptr;
        }
        r->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!r->window_) {
            LogError(std::string("Renderer: no window: ") + SDL_GetError());
            return nullptr;
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, flags);
        if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
        if (!r->renderer_) {
            LogError(std::string("Renderer: no renderer: ") + SDL_GetError());
            return nullptr;
        }
    }
    r->generation_ = ++g_generation;
    g_current = r.get();
    r->UpdateFrameSize();
    Runtime::AddSystem(r.get());
    return r;
}

Renderer::~Renderer() {
    Runtime::RemoveSystem(this);
    if (g_current == this) g_current = nullptr;
    // Uploads belong to this renderer: drop them while it still exists.
    Texture::ReleaseAll();
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
}

Renderer* Renderer::current() {
    return g_current;
}

Vec2 Renderer::frameSize() const {
    return {static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)};
}

void Renderer::UpdateFrameSize() {
    int ow = 0, oh = 0;
    if (surface_)
        ow = surface_->w, oh = surface_->h;
    else
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    ow = std::max(ow, 1), oh = std::max(oh, 1);
    Viewport v{0, 0, ow, oh};
    if (!surface_) {
        // Keep the frame portrait: bars at the sides of a wide window, above and below a very tall one.
        const float aspect = static_cast<float>(ow) / static_cast<float>(oh);
        if (aspect > options_.maxAspect)
            v.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(oh) * options_.maxAspect)));
        else if (aspect < options_.minAspect)
            v.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(ow) / options_.minAspect)));
        v.x = (ow - v.w) / 2, v.y = (oh - v.h) / 2;
    }
    const bool resized = v.w != viewport_.w || v.h != viewport_.h;
    viewport_ = v;
    Screen::SetSize(frameSize());
    if (!surface_ && (resized || !frame_)) {
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = SDL_RenderTargetSupported(renderer_) ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                                          SDL_TEXTUREACCESS_TARGET, v.w, v.h)
                                                      : nullptr;
    }
}

Vec2 Renderer::WindowToScreen(Vec2 p) const {
    float sx = 1, sy = 1;
    if (window_) {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (ww > 0 && wh > 0)
            sx = static_cast<float>(ow) / static_cast<float>(ww),
            sy = static_cast<float>(oh) / static_cast<float>(wh);
    }
    return {p.x * sx - static_cast<float>(viewport_.x),
            static_cast<float>(viewport_.h) - (p.y * sy - static_cast<float>(viewport_.y))};
}

void Renderer::Render() {
    UpdateFrameSize();
    const bool toFrame = frame_ != nullptr;
    if (toFrame) {
        SDL_SetRenderTarget(renderer_, frame_);
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        if (!surface_) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderClear(renderer_);
        }
        const SDL_Rect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
        SDL_RenderSetViewport(renderer_, &vp);
    }
    DrawScene();
    if (toFrame) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect dst{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
        SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
    TextRenderer::Trim();
}

void Renderer::DrawScene() {
    const Vec2 size = frameSize();
    const Affine2 flip{1, 0, 0, -1, 0, size.y};  // screen (bottom-left) to target (top-left)
    Camera* cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : Color::Black();
    Affine2 view;
    if (cam) {
        view = cam->WorldToScreenMatrix();
    } else {
        LogErrorOnce("renderer:no-camera", "Renderer: no enabled camera; drawing with a default view");
        const float ppu = size.y / (2.0f * Camera::FitOrthographicSize(size));
        view = {ppu, 0, 0, ppu, size.x * 0.5f, size.y * 0.5f};
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(std::lround(Clamp01(bg.r) * 255)),
                           static_cast<Uint8>(std::lround(Clamp01(bg.g) * 255)),
                           static_cast<Uint8>(std::lround(Clamp01(bg.b) * 255)),
                           static_cast<Uint8>(std::lround(Clamp01(bg.a) * 255)));
    SDL_RenderClear(renderer_);

    list_.Begin(flip * view, flip, size);
    for (const auto& root : Scene::Active().roots()) Visit(root.get(), list_);
    for (const auto& root : Scene::Active().persistentRoots()) Visit(root.get(), list_);
    list_.Sort();
    Flush();
}

void Renderer::Flush() {
    const auto& items = list_.items();
    const auto& verts = list_.vertices();
    const auto& idx = list_.indices();
    const auto& clips = list_.clips();
    lastItems_ = static_cast<int>(items.size());
    lastCalls_ = 0;
    if (items.empty()) return;
    const auto* base = verts.data();
    const int stride = static_cast<int>(sizeof(DrawList::TargetVertex));
    std::vector<int> batch;
    for (size_t i = 0; i < items.size();) {
        const DrawList::Item& first = items[i];
        batch.clear();
        size_t j = i;
        // Neighbours in draw order that share texture, blend and clip go in one call.
        for (; j < items.size() && items[j].texture == first.texture && items[j].blend == first.blend &&
               items[j].clip == first.clip;
             ++j)
            batch.insert(batch.end(), idx.begin() + items[j].firstIndex,
                         idx.begin() + items[j].firstIndex + items[j].indexCount);
        i = j;
        if (first.clip >= 0) {
            const DrawList::PixelRect& c = clips[static_cast<size_t>(first.clip)];
            if (c.w <= 0 || c.h <= 0) continue;
            const SDL_Rect r{c.x, c.y, c.w, c.h};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        SDL_Texture* tex = nullptr;
        if (first.texture) {
            tex = first.texture->Get(renderer_, generation_);
            if (!tex) continue;
            SDL_SetTextureBlendMode(tex, ToSdl(first.blend));
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, ToSdl(first.blend));
        }
        if (SDL_RenderGeometryRaw(renderer_, tex, &base->x, stride,
                                  reinterpret_cast<const SDL_Color*>(&base->r), stride, &base->u, stride,
                                  static_cast<int>(verts.size()), batch.data(),
                                  static_cast<int>(batch.size()), sizeof(int)) == 0)
            ++lastCalls_;
        else
            LogErrorOnce("renderer:geometry", std::string("Renderer: geometry failed: ") + SDL_GetError());
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool Renderer::SavePNG(const std::string& path) const {
    if (surface_) {
        SDL_RenderFlush(renderer_);
        if (IMG_SavePNG(surface_, path.c_str()) == 0) return true;
        LogError("SavePNG " + path + ": " + IMG_GetError());
        return false;
    }
    if (!frame_) {
        LogError("SavePNG " + path + ": this renderer keeps no frame to read back");
        return false;
    }
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, viewport_.w, viewport_.h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok =
        shot && SDL_SetRenderTarget(renderer_, frame_) == 0 &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) LogError("SavePNG " + path + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

Color Renderer::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= viewport_.w || y >= viewport_.h) return Color::Clear();
    uint8_t px[4] = {0, 0, 0, 0};
    const int row = viewport_.h - 1 - y;
    if (surface_) {
        SDL_RenderFlush(renderer_);
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
        std::copy(p, p + 4, px);
    } else if (frame_) {
        const SDL_Rect r{x, row, 1, 1};
        SDL_SetRenderTarget(renderer_, frame_);
        SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    return Color::FromRGBA8(px[0], px[1], px[2], px[3]);
}

}  // namespace engine
