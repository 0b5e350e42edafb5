#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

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

// Whether an item is one flat-coloured upright rectangle, alpha-blended, over the whole frame (opaque
// when `opaque`).
bool CoversFrame(const DrawList& list, const DrawList::Item& it, Vec2 size, bool opaque) {
    if (!it.quad || it.texture || it.blend != BlendMode::Alpha) return false;
    if (it.clip >= 0) {
        const DrawList::PixelRect& c = list.clips()[static_cast<size_t>(it.clip)];
        if (c.x > 0 || c.y > 0 || static_cast<float>(c.x + c.w) < size.x || static_cast<float>(c.y + c.h) < size.y)
            return false;
    }
    const auto* q = &list.vertices()[static_cast<size_t>(list.indices()[it.firstIndex])];
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    bool flat = !opaque || q[0].a == 255;
    for (int k = 0; k < 4; ++k) {
        x0 = std::min(x0, q[k].x), x1 = std::max(x1, q[k].x), y0 = std::min(y0, q[k].y),
        y1 = std::max(y1, q[k].y);
        flat = flat && q[k].r == q[0].r && q[k].g == q[0].g && q[k].b == q[0].b && q[k].a == q[0].a;
    }
    bool upright = true;
    for (int k = 0; k < 4; ++k)
        upright = upright && (q[k].x == x0 || q[k].x == x1) && (q[k].y == y0 || q[k].y == y1);
    return flat && upright && std::round(x0) <= 0 && std::round(y0) <= 0 && std::round(x1) >= size.x &&
           std::round(y1) >= size.y;
}

// The last item drawn over the whole frame in one opaque flat colour (nothing sorted before it can show);
// the item count when there is none.
size_t LastCover(const DrawList& list, Vec2 size) {
    const auto& items = list.items();
    for (size_t i = items.size(); i-- > 0;)
        if (CoversFrame(list, items[i], size, true)) return i;
    return items.size();
}

// Whether any of an item can reach the frame: not wholly transparent, nor wholly outside the frame or its
// clip.
bool Shows(const DrawList& list, const DrawList::Item& it, Vec2 size) {
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    float x0 = size.x, x1 = 0, y0 = size.y, y1 = 0;
    bool seen = false;
    for (uint32_t i = it.firstIndex; i < it.firstIndex + it.indexCount; ++i) {
        const DrawList::TargetVertex& v = verts[static_cast<size_t>(idx[i])];
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        seen = seen || v.a > 0;
    }
    float cx0 = 0, cy0 = 0, cx1 = size.x, cy1 = size.y;
    if (it.clip >= 0) {
        const DrawList::PixelRect& c = list.clips()[static_cast<size_t>(it.clip)];
        cx0 = std::max(cx0, static_cast<float>(c.x)), cy0 = std::max(cy0, static_cast<float>(c.y));
        cx1 = std::min(cx1, static_cast<float>(c.x + c.w)), cy1 = std::min(cy1, static_cast<float>(c.y + c.h));
    }
    return seen && x1 > cx0 && x0 < cx1 && y1 > cy0 && y0 < cy1;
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
        // ARGB8888: SDL's software renderer has its fast fill and blend paths for this layout only.
        r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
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
    SDL_RendererInfo info{};
    r->software_ = SDL_GetRendererInfo(r->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    r->own_ =
        r->surface_ != nullptr && r->software_ && r->surface_->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (r->own_) {
        auto* px = static_cast<uint32_t*>(r->surface_->pixels);
        r->compositor_.Target(px, r->surface_->pitch, r->surface_->w, r->surface_->h);
        // About a frame's worth of scaled copies: enough for a still background and the sprites over it.
        r->scaled_ = std::make_unique<ScaledCopies>(static_cast<int64_t>(r->surface_->w) * r->surface_->h);
        // A few threads, this one among them: the machine may be shared, and each band walks every draw.
        const int threads = static_cast<int>(std::min(4u, std::thread::hardware_concurrency()));
        if (threads > 1) {
            r->bands_ = std::make_unique<FrameBands>(threads);
            r->bandCompositors_.resize(static_cast<size_t>(threads));
            for (Compositor& c : r->bandCompositors_)
                c.Target(px, r->surface_->pitch, r->surface_->w, r->surface_->h);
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
    if (pixelRenderer_) SDL_DestroyRenderer(pixelRenderer_);
    if (pixel_) SDL_FreeSurface(pixel_);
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
    list_.Begin(flip * view, flip, size);
    for (const auto& root : Scene::Active().roots()) Visit(root.get(), list_);
    for (const auto& root : Scene::Active().persistentRoots()) Visit(root.get(), list_);
    list_.Sort();
    Flush({static_cast<Uint8>(std::lround(Clamp01(bg.r) * 255)), static_cast<Uint8>(std::lround(Clamp01(bg.g) * 255)),
           static_cast<Uint8>(std::lround(Clamp01(bg.b) * 255)), static_cast<Uint8>(std::lround(Clamp01(bg.a) * 255))});
}

void Renderer::Flush(const SDL_Color& background) {
    const auto& items = list_.items();
    lastItems_ = lastCalls_ = 0;
    const size_t cover = LastCover(list_, frameSize());
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = {0, 0, viewport_.w, viewport_.h};
    // A frame an opaque fill covers needs no clear.
    if (cover == items.size()) {
        if (own_) {
            // In the bands: SDL's clear streams past the cache, and the draws then read it back from memory.
            Own(true, 0, {nullptr, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, viewport_.w, viewport_.h},
                Compositor::Blend::None, {background.r, background.g, background.b, background.a});
        } else {
            SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
            SDL_RenderClear(renderer_);
        }
    }
    if (!items.empty()) {
        size_t from = cover < items.size() ? cover : 0;
        if (software_ && cover < items.size()) from = DrawCover(cover);
        DrawItems(from, items.size());
    }
    Land();
    if (scaled_) scaled_->EndFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::DrawItems(size_t from, size_t to) {
    const auto& items = list_.items();
    const auto& verts = list_.vertices();
    const auto& idx = list_.indices();
    const auto& clips = list_.clips();
    const Vec2 size = frameSize();
    const auto* base = verts.data();
    const int stride = static_cast<int>(sizeof(DrawList::TargetVertex));
    std::vector<int> pending;
    auto drawPending = [&]() {
        if (pending.empty()) return;
        // Before the upload: it may take the pixels our queued draws read.
        Land();
        SDL_Texture* tex = BatchTexture();
        if (batch_->texture && !tex) {
            pending.clear();
            return;
        }
        // One stride for all three streams: SDL's software path steps through them alike.
        if (SDL_RenderGeometryRaw(renderer_, tex, &base->x, stride,
                                  reinterpret_cast<const SDL_Color*>(&base->r), stride, &base->u, stride,
                                  static_cast<int>(verts.size()), pending.data(),
                                  static_cast<int>(pending.size()), sizeof(int)) != 0)
            LogErrorOnce("renderer:geometry", std::string("Renderer: geometry failed: ") + SDL_GetError());
        pending.clear();
    };
    for (size_t i = from; i < to;) {
        const DrawList::Item& first = items[i];
        size_t end = i;
        // Neighbours in draw order that share texture, blend and clip form one batch.
        while (end < to && items[end].texture == first.texture && items[end].blend == first.blend &&
               items[end].clip == first.clip)
            ++end;
        const size_t begin = i;
        i = end;
        ++lastCalls_;
        if (first.clip >= 0) {
            const DrawList::PixelRect& c = clips[static_cast<size_t>(first.clip)];
            if (c.w <= 0 || c.h <= 0) continue;
            const SDL_Rect r{c.x, c.y, c.w, c.h};
            SDL_RenderSetClipRect(renderer_, &r);
            clip_ = {c.x, c.y, c.w, c.h};
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clip_ = {0, 0, viewport_.w, viewport_.h};
        }
        batch_ = &first;
        batchTexture_ = nullptr;
        batchUploaded_ = false;
        if (first.texture) {
            // Our own frame reads the texture's pixels; SDL's copy of them is made only if SDL draws some.
            if (own_ ? !first.texture->ArgbPixels().pixels : !BatchTexture()) continue;
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, ToSdl(first.blend));
        }
        for (size_t k = begin; k < end; ++k) {
            const DrawList::Item& it = items[k];
            if (!Shows(list_, it, size)) continue;
            ++lastItems_;
            if (software_ && it.quad && DrawUprightQuad(it)) continue;
            pending.insert(pending.end(), idx.begin() + it.firstIndex,
                           idx.begin() + it.firstIndex + it.indexCount);
            if (software_ && k + 1 < end && items[k + 1].quad) drawPending();  // keep the order with copies
        }
        drawPending();
    }
}

SDL_Texture* Renderer::BatchTexture() {
    if (!batchUploaded_ && batch_ && batch_->texture) {
        batchUploaded_ = true;
        batchTexture_ = batch_->texture->Get(renderer_, generation_);
        if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, ToSdl(batch_->blend));
    }
    return batchTexture_;
}

void Renderer::Own(bool fill, uint64_t texture, const Compositor::Image& image, Compositor::Box src,
                   Compositor::Box dst, Compositor::Blend blend, Compositor::Tint tint) {
    ownDraws_.push_back({fill, texture, image, src, dst, clip_, blend, tint});
    ownArea_ += static_cast<int64_t>(dst.w) * dst.h;
}

void Renderer::UseScaledCopy(OwnDraw& d) {
    const Compositor::Image& im = d.image;
    if (d.fill || !scaled_ || !im.pixels) return;
    const int sx0 = std::max(d.src.x, 0), sy0 = std::max(d.src.y, 0);
    const Compositor::Box src{sx0, sy0, std::min(d.src.x + d.src.w, im.w) - sx0,
                              std::min(d.src.y + d.src.h, im.h) - sy0};
    const Compositor::Box dst = d.dst;
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    if ((src.w == dst.w && src.h == dst.h) || src.w > 0xFFFF || src.h > 0xFFFF || dst.w > 0xFFFF ||
        dst.h > 0xFFFF)
        return;
    // Past the frame's edge a copy is scaled whole anyway; inside it, only when the clip leaves it whole.
    const int fw = viewport_.w, fh = viewport_.h;
    const bool pastEdge = dst.x < 0 || dst.y < 0 || dst.x + dst.w > fw || dst.y + dst.h > fh;
    const int cx0 = std::max(d.clip.x, 0), cy0 = std::max(d.clip.y, 0);
    const int cx1 = std::min(d.clip.x + d.clip.w, fw), cy1 = std::min(d.clip.y + d.clip.h, fh);
    const bool whole = dst.x >= cx0 && dst.y >= cy0 && dst.x + dst.w <= cx1 && dst.y + dst.h <= cy1;
    if (!pastEdge && !whole) return;
    const uint32_t* px = scaled_->Get(d.texture, im, src, dst.w, dst.h);
    if (!px) return;
    d.image = {px, dst.w * 4, dst.w, dst.h};
    d.src = {0, 0, dst.w, dst.h};
}

void Renderer::Land() {
    if (ownDraws_.empty()) return;
    SDL_RenderFlush(renderer_);
    for (OwnDraw& d : ownDraws_) UseScaledCopy(d);
    auto draw = [this](Compositor& c, int y0, int y1) {
        c.SetBand(y0, y1);
        for (const OwnDraw& d : ownDraws_) {
            c.SetClip(d.clip);
            if (d.fill)
                c.Fill(d.dst, d.blend, d.tint);
            else
                c.Copy(d.image, d.src, d.dst, d.blend, d.tint);
        }
    };
    // Waking the workers costs more than a few small draws.
    constexpr int64_t kBandedArea = 1 << 16;
    if (bands_ && ownArea_ >= kBandedArea)
        bands_->Run(viewport_.h, [&](int thread, int y0, int y1) {
            draw(bandCompositors_[static_cast<size_t>(thread)], y0, y1);
        });
    else
        draw(compositor_, 0, viewport_.h);
    ownDraws_.clear();
    ownArea_ = 0;
}

// A dim over the whole frame blends every pixel, and SDL's software blend of a fill is slow. Over the
// opaque cover it gives one colour, worked out on one pixel by the same blend: that colour is filled
// plainly wherever nothing drawn between the cover and the dim lies, and the dim is blended only over the
// box of what does. Returns the first item left to draw.
size_t Renderer::DrawCover(size_t cover) {
    const auto& items = list_.items();
    const Vec2 size = frameSize();
    size_t dim = cover + 1;
    while (dim < items.size() && !CoversFrame(list_, items[dim], size, false)) ++dim;
    if (dim == items.size()) return cover;
    size_t dimEnd = dim;
    while (dimEnd < items.size() && CoversFrame(list_, items[dimEnd], size, false)) ++dimEnd;
    if (!pixel_) {
        pixel_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        pixelRenderer_ = pixel_ ? SDL_CreateSoftwareRenderer(pixel_) : nullptr;
    }
    if (!pixelRenderer_) return cover;
    auto colour = [&](size_t i) {
        const auto& v = list_.vertices()[static_cast<size_t>(list_.indices()[items[i].firstIndex])];
        return SDL_Color{v.r, v.g, v.b, v.a};
    };
    const SDL_Color base = colour(cover);
    SDL_SetRenderDrawBlendMode(pixelRenderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(pixelRenderer_, base.r, base.g, base.b, base.a);
    SDL_RenderFillRect(pixelRenderer_, nullptr);
    SDL_SetRenderDrawBlendMode(pixelRenderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = dim; i < dimEnd; ++i) {
        const SDL_Color c = colour(i);
        SDL_SetRenderDrawColor(pixelRenderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(pixelRenderer_, nullptr);
    }
    SDL_RenderFlush(pixelRenderer_);
    Uint32 pixel = 0;
    std::memcpy(&pixel, pixel_->pixels, 4);
    SDL_Color folded{0, 0, 0, 0};
    SDL_GetRGBA(pixel, pixel_->format, &folded.r, &folded.g, &folded.b, &folded.a);

    // The whole pixels anything between the cover and the dim can touch, with a pixel to spare.
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    int bx0 = w, by0 = h, bx1 = 0, by1 = 0;
    for (size_t i = cover + 1; i < dim; ++i) {
        const DrawList::Item& it = items[i];
        if (!Shows(list_, it, size)) continue;
        for (uint32_t k = it.firstIndex; k < it.firstIndex + it.indexCount; ++k) {
            const auto& v = list_.vertices()[static_cast<size_t>(list_.indices()[k])];
            bx0 = std::min(bx0, static_cast<int>(std::floor(v.x)) - 1);
            by0 = std::min(by0, static_cast<int>(std::floor(v.y)) - 1);
            bx1 = std::max(bx1, static_cast<int>(std::ceil(v.x)) + 1);
            by1 = std::max(by1, static_cast<int>(std::ceil(v.y)) + 1);
        }
    }
    bx0 = std::max(bx0, 0), by0 = std::max(by0, 0), bx1 = std::min(bx1, w), by1 = std::min(by1, h);
    const bool box = bx1 > bx0 && by1 > by0;
    // Whole-frame fills without a clip; ours when the frame is ours, so they run in the bands.
    auto fill = [&](const SDL_Rect& r, const SDL_Color& c, bool blend) {
        if (own_) {
            clip_ = {0, 0, viewport_.w, viewport_.h};
            Own(true, 0, {nullptr, 0, 0, 0}, {0, 0, 0, 0}, {r.x, r.y, r.w, r.h},
                blend ? Compositor::Blend::Alpha : Compositor::Blend::None, {c.r, c.g, c.b, c.a});
            return;
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &r);
    };
    if (!box) {
        fill({0, 0, w, h}, folded, false);
    } else {
        const SDL_Rect around[4] = {{0, 0, w, by0},
                                    {0, by1, w, h - by1},
                                    {0, by0, bx0, by1 - by0},
                                    {bx1, by0, w - bx1, by1 - by0}};
        for (const SDL_Rect& r : around)
            if (r.w > 0 && r.h > 0) fill(r, folded, false);
        const SDL_Rect inside{bx0, by0, bx1 - bx0, by1 - by0};
        fill(inside, base, false);
        ++lastItems_, ++lastCalls_;
        DrawItems(cover + 1, dim);
        for (size_t i = dim; i < dimEnd; ++i) fill(inside, colour(i), true);
        lastItems_ += static_cast<int>(dimEnd - dim);
        ++lastCalls_;
        return dimEnd;
    }
    lastItems_ += static_cast<int>(dimEnd - cover);
    ++lastCalls_;
    return dimEnd;
}

// SDL's software renderer rasterises every triangle, but blits an upright rectangle many times faster; it
// also takes upright quads for plain copies on its own and then loses a quarter turn of their texture. So
// every upright quad of one colour is drawn here as a copy, turned and flipped as its texture coordinates
// say.
bool Renderer::DrawUprightQuad(const DrawList::Item& item) {
    const auto& verts = list_.vertices();
    const auto* q = &verts[static_cast<size_t>(list_.indices()[item.firstIndex])];
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (int k = 1; k < 4; ++k)
        x0 = std::min(x0, q[k].x), x1 = std::max(x1, q[k].x), y0 = std::min(y0, q[k].y),
        y1 = std::max(y1, q[k].y);
    // The corners by place on the target: top-left, top-right, bottom-left.
    const DrawList::TargetVertex *tl = nullptr, *tr = nullptr, *bl = nullptr;
    for (int k = 0; k < 4; ++k) {
        const auto& v = q[k];
        if ((v.x != x0 && v.x != x1) || (v.y != y0 && v.y != y1)) return false;
        if (v.r != q[0].r || v.g != q[0].g || v.b != q[0].b || v.a != q[0].a) return false;
        if (v.x == x0 && v.y == y0) tl = &v;
        if (v.x == x1 && v.y == y0) tr = &v;
        if (v.x == x0 && v.y == y1) bl = &v;
    }
    if (!tl || !tr || !bl || x1 <= x0 || y1 <= y0) return false;
    // Whole pixels at both edges: SDL cuts a float rectangle's position and size apart, which opens
    // one-pixel seams between the pieces of a nine-slice.
    x0 = std::round(x0), x1 = std::round(x1), y0 = std::round(y0), y1 = std::round(y1);
    if (x1 <= x0 || y1 <= y0) return true;
    const auto& c = q[0];
    const Compositor::Blend blend =
        item.blend == BlendMode::Additive ? Compositor::Blend::Add : Compositor::Blend::Alpha;
    if (!item.texture) {
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        // An opaque colour blended gives the colour itself; a plain fill is many times faster.
        const bool plain = c.a == 255 && item.blend == BlendMode::Alpha;
        if (own_) {
            Own(true, 0, {nullptr, 0, 0, 0}, {0, 0, 0, 0},
                {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                 static_cast<int>(dst.h)},
                plain ? Compositor::Blend::None : blend, {c.r, c.g, c.b, c.a});
            return true;
        }
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        if (plain) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer_, &dst);
        if (plain) SDL_SetRenderDrawBlendMode(renderer_, ToSdl(item.blend));
        return true;
    }
    double angle = 0;
    int flip = SDL_FLIP_NONE;
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (tl->v == tr->v && tl->u == bl->u) {
        // u runs across, v down.
        if (tr->u < tl->u) flip |= SDL_FLIP_HORIZONTAL;
        if (bl->v < tl->v) flip |= SDL_FLIP_VERTICAL;
    } else if (tl->u == tr->u && tl->v == bl->v) {
        // A quarter turn: u runs down, v across. A 90-degree copy turns the source's right to the target's
        // down and the source's down to the target's left.
        angle = 90;
        if (bl->u < tl->u) flip |= SDL_FLIP_HORIZONTAL;
        if (tr->v > tl->v) flip |= SDL_FLIP_VERTICAL;
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        dst = {cx - (y1 - y0) * 0.5f, cy - (x1 - x0) * 0.5f, y1 - y0, x1 - x0};
    } else {
        return false;
    }
    const int tw = item.texture->width(), th = item.texture->height();
    const float u0 = std::min({tl->u, tr->u, bl->u}), u1 = std::max({tl->u, tr->u, bl->u});
    const float v0 = std::min({tl->v, tr->v, bl->v}), v1 = std::max({tl->v, tr->v, bl->v});
    const SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                       static_cast<int>(std::lround(v0 * static_cast<float>(th))),
                       static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw))),
                       static_cast<int>(std::lround((v1 - v0) * static_cast<float>(th)))};
    if (src.w <= 0 || src.h <= 0) return true;
    if (own_ && angle == 0 && flip == SDL_FLIP_NONE) {
        // Opaque pixels blended are copied as they are, so no plain case is needed here.
        const Texture::Argb px = item.texture->ArgbPixels();
        Own(false, item.texture->serial(), {px.pixels, px.pitch, tw, th}, {src.x, src.y, src.w, src.h},
            {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
             static_cast<int>(dst.h)},
            blend, {c.r, c.g, c.b, c.a});
        return true;
    }
    Land();
    SDL_Texture* tex = BatchTexture();
    if (!tex) return true;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // Opaque pixels blended give the pixels themselves; a plain copy (or stretch) skips SDL's blend pass
    // and, when scaled, its in-between surface.
    const bool plain = angle == 0 && flip == SDL_FLIP_NONE && item.blend == BlendMode::Alpha && c.r == 255 &&
                       c.g == 255 && c.b == 255 && c.a == 255 && item.texture &&
                       item.texture->OpaqueIn(src.x, src.y, src.w, src.h);
    if (plain) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (plain) SDL_SetTextureBlendMode(tex, ToSdl(item.blend));
    return true;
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
        Uint32 pixel = 0;
        std::memcpy(&pixel, p, 4);
        SDL_GetRGBA(pixel, surface_->format, &px[0], &px[1], &px[2], &px[3]);
    } else if (frame_) {
        const SDL_Rect r{x, row, 1, 1};
        SDL_SetRenderTarget(renderer_, frame_);
        SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    return Color::FromRGBA8(px[0], px[1], px[2], px[3]);
}

}  // namespace engine
