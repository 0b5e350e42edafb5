#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Never destroyed: textures held by other statics may outlive any static here.
std::vector<const Texture*>& Live() {
    static auto* live = new std::vector<const Texture*>();
    return *live;
}

}  // namespace

std::unique_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
    }
    return std::unique_ptr<Texture>(new Texture(rgba));
}

Texture::Texture(SDL_Surface* surface) : surface_(surface), width_(surface->w), height_(surface->h) {
    Live().push_back(this);
}

Texture::~Texture() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // An upload whose renderer is gone was already destroyed by ReleaseAll.
    if (uploaded_) SDL_DestroyTexture(uploaded_);
    SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer, uint64_t rendererGeneration) const {
    if (uploaded_ && uploadedFor_ == rendererGeneration) return uploaded_;
    if (uploaded_) SDL_DestroyTexture(uploaded_);
    uploaded_ = renderer ? SDL_CreateTextureFromSurface(renderer, surface_) : nullptr;
    uploadedFor_ = rendererGeneration;
    if (uploaded_) SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    return uploaded_;
}

const Texture* Texture::Greyscale() const {
    if (grey_) return grey_.get();
    SDL_Surface* copy = SDL_DuplicateSurface(surface_);
    if (!copy) return this;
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
    grey_ = FromSurface(copy);
    return grey_ ? grey_.get() : this;
}

void Texture::ReleaseAll() {
    for (const Texture* t : Live()) {
        if (t->uploaded_) SDL_DestroyTexture(t->uploaded_);
        t->uploaded_ = nullptr;
        t->uploadedFor_ = 0;
    }
}

}  // namespace engine
