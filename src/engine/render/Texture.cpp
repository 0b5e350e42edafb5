#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include <utility>
#include <vector>
#include "engine/Log.h"

namespace engine {
namespace {

// Never destroyed: textures held by other statics may outlive any static here.
std::vector<const Texture*>& Live() {
    static auto* live = new std::vector<const Texture*>();
    return *live;
}

}  // namespace

std::unique_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, Reload reload) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
    }
    return std::unique_ptr<Texture>(new Texture(rgba, rgba->w, rgba->h, std::move(reload)));
}

std::unique_ptr<Texture> Texture::FromPending(int width, int height, std::future<SDL_Surface*> pixels,
                                              Reload reload, std::string what) {
    auto t = std::unique_ptr<Texture>(new Texture(nullptr, width, height, std::move(reload)));
    t->pending_ = std::move(pixels);
    t->what_ = std::move(what);
    return t;
}

std::unique_ptr<Texture> Texture::FromDeferred(int width, int height, Start start, Reload reload,
                                               std::string what) {
    auto t = std::unique_ptr<Texture>(new Texture(nullptr, width, height, std::move(reload)));
    t->start_ = std::move(start);
    t->what_ = std::move(what);
    return t;
}

void Texture::Prefetch() const {
    if (!start_) return;
    Start start = std::move(start_);
    start_ = nullptr;
    if (!surface_ && !failed_ && !pending_.valid()) pending_ = start();
}

Texture::Texture(SDL_Surface* surface, int width, int height, Reload reload)
    : surface_(surface), reload_(std::move(reload)), width_(width), height_(height) {
    static uint64_t serials = 0;
    serial_ = ++serials;
    Live().push_back(this);
}

SDL_Surface* Texture::surface() const {
    if (surface_ || failed_) return surface_;
    Prefetch();
    if (pending_.valid()) {
        surface_ = pending_.get();
        if (!surface_) LogError("cannot load image " + what_ + "; its sprites stay blank");
    } else if (reload_) {
        surface_ = reload_();
    }
    // Pixels made later must match the ones the sprites were cut from.
    if (surface_ && (surface_->w != width_ || surface_->h != height_ ||
                     surface_->format->format != SDL_PIXELFORMAT_RGBA32)) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    failed_ = !surface_;
    return surface_;
}

namespace {

// RGBA32 (bytes R, G, B, A) to ARGB8888 (bytes B, G, R, A on a little-endian machine) and back.
void SwapRedBlue(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x, p += 4) std::swap(p[0], p[2]);
    }
}

}  // namespace

Texture::Argb Texture::ArgbPixels() const {
    if (inUpload_.pixels) return inUpload_;
    if (!argb_ && !failed_) {
        SDL_Surface* px = surface();
        if (px && reload_ && SDL_BYTEORDER == SDL_LIL_ENDIAN) {
            // Reordered in place: the RGBA pixels can be made again when someone wants them.
            SwapRedBlue(px);
            argb_ = px;
            surface_ = nullptr;
        } else if (px) {
            argb_ = SDL_ConvertSurfaceFormat(px, SDL_PIXELFORMAT_ARGB8888, 0);
        }
    }
    if (!argb_) return {nullptr, 0};
    return {static_cast<const uint32_t*>(argb_->pixels), argb_->pitch};
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer, SDL_Surface* pixels) const {
    if (argb_) {
        SDL_RendererInfo info{};
        const bool software =
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // A software texture keeps its pixels in plain memory that never moves: pixels that can be made
        // again move there and are read there, so they are held once.
        const bool handOver = software && reload_;
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           handOver ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                           argb_->w, argb_->h);
        void* to = nullptr;
        int pitch = 0;
        if (t && handOver && SDL_LockTexture(t, nullptr, &to, &pitch) == 0) {
            for (int y = 0; y < argb_->h; ++y)
                std::memcpy(static_cast<uint8_t*>(to) + y * pitch,
                            static_cast<const uint8_t*>(argb_->pixels) + y * argb_->pitch,
                            static_cast<size_t>(argb_->w) * 4);
            SDL_UnlockTexture(t);
            SDL_FreeSurface(argb_);
            argb_ = nullptr;
            inUpload_ = {static_cast<const uint32_t*>(to), pitch};
            return t;
        }
        if (t && SDL_UpdateTexture(t, nullptr, argb_->pixels, argb_->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
        rowRuns_.clear(), runs_.clear();
        if (t && software) FindOpaqueRuns(argb_);
        return t;
    }
    // The frame is ARGB8888, and SDL's software renderer blends only that layout onto it on its fast path.
    // Pixels dropped after the upload are reordered in place, so no third copy is made.
    const bool inPlace = reload_ && SDL_BYTEORDER == SDL_LIL_ENDIAN;
    SDL_Surface* argb = inPlace ? pixels : SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    if (inPlace) SwapRedBlue(pixels);
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
    if (t && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    rowRuns_.clear(), runs_.clear();
    SDL_RendererInfo info{};
    if (t && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        FindOpaqueRuns(argb);
    if (!inPlace)
        SDL_FreeSurface(argb);
    else if (!t)
        SwapRedBlue(pixels);  // kept: put them back as they were
    return t;
}

void Texture::FindOpaqueRuns(const SDL_Surface* argb) const {
    // Short runs are left out: copying a few pixels plainly saves nothing, and the list stays small.
    constexpr int kMinRun = 16;
    if (argb->w > 0xFFFF) return;
    rowRuns_.reserve(static_cast<size_t>(argb->h) + 1);
    for (int y = 0; y < argb->h; ++y) {
        rowRuns_.push_back(static_cast<uint32_t>(runs_.size()));
        const auto* a = static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch + 3;  // alpha byte
        for (int x = 0; x < argb->w;) {
            if (a[x * 4] != 255) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < argb->w && a[x * 4] == 255) ++x;
            if (x - start >= kMinRun)
                runs_.push_back(static_cast<uint16_t>(start)), runs_.push_back(static_cast<uint16_t>(x));
        }
    }
    rowRuns_.push_back(static_cast<uint32_t>(runs_.size()));
    runs_.shrink_to_fit();
}

bool Texture::OpaqueIn(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || y + h >= static_cast<int>(rowRuns_.size())) return false;
    for (int row = y; row < y + h; ++row) {
        bool inside = false;
        for (uint32_t k = rowRuns_[static_cast<size_t>(row)]; k < rowRuns_[static_cast<size_t>(row) + 1] && !inside;
             k += 2)
            inside = runs_[k] <= x && runs_[k + 1] >= x + w;
        if (!inside) return false;
    }
    return true;
}

void Texture::DropPixelsIfUploaded() const {
    if (uploaded_ && reload_ && surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

Texture::~Texture() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // An upload whose renderer is gone was already destroyed by ReleaseAll.
    if (uploaded_) SDL_DestroyTexture(uploaded_);
    if (pending_.valid()) surface_ = pending_.get();  // a worker may still be writing it
    if (surface_) SDL_FreeSurface(surface_);
    if (argb_) SDL_FreeSurface(argb_);
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer, uint64_t rendererGeneration) const {
    if (uploaded_ && uploadedFor_ == rendererGeneration) return uploaded_;
    if (uploaded_) SDL_DestroyTexture(uploaded_);
    inUpload_ = {nullptr, 0};  // they went with it
    SDL_Surface* pixels = renderer ? (argb_ ? argb_ : surface()) : nullptr;
    uploaded_ = pixels ? Upload(renderer, pixels) : nullptr;
    uploadedFor_ = rendererGeneration;
    if (uploaded_) SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    DropPixelsIfUploaded();
    return uploaded_;
}

const Texture* Texture::Greyscale() const {
    if (grey_) return grey_.get();
    SDL_Surface* copy = MakeGrey(surface());
    DropPixelsIfUploaded();
    if (!copy) return this;
    // The grey copy can be made again from these pixels, so it too frees its own once uploaded.
    Reload again;
    if (reload_)
        again = [this] {
            SDL_Surface* grey = MakeGrey(surface());
            DropPixelsIfUploaded();
            return grey;
        };
    grey_ = FromSurface(copy, std::move(again));
    return grey_ ? grey_.get() : this;
}

SDL_Surface* Texture::MakeGrey(SDL_Surface* source) {
    SDL_Surface* copy = source ? SDL_DuplicateSurface(source) : nullptr;
    if (!copy) return nullptr;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = static_cast<uint8_t*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            uint8_t* p = row + x * 4;  // RGBA32 is R, G, B, A in memory order
            auto l = static_cast<uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(copy);
    return copy;
}

void Texture::ReleaseAll() {
    for (const Texture* t : Live()) {
        if (t->uploaded_) SDL_DestroyTexture(t->uploaded_);
        t->uploaded_ = nullptr;
        t->inUpload_ = {nullptr, 0};
        t->uploadedFor_ = 0;
    }
}

}  // namespace engine
