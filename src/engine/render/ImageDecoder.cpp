#include "engine/render/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

#include "engine/resources/Resources.h"

namespace engine {
namespace {

SDL_Surface* ToRgba(SDL_Surface* s, const std::string& where, std::string* error) {
    if (!s) {
        if (error) *error = where + ": cannot load image: " + IMG_GetError();
        return nullptr;
    }
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba && error) *error = where + ": cannot convert image: " + SDL_GetError();
    return rgba;
}

}  // namespace

void ImageDecoder::Init() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

SDL_Surface* ImageDecoder::DecodeAsset(const std::string& assetPath, std::string* error) {
    Init();
    const std::string where = Resources::FilePath(assetPath, "").string();
    auto bytes = Resources::LoadText(assetPath, "");
    if (!bytes) {
        if (error) *error = where + ": cannot load image: no such file";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    return ToRgba(rw ? IMG_Load_RW(rw, 1) : nullptr, where, error);
}

SDL_Surface* ImageDecoder::DecodeFile(const std::string& file, std::string* error) {
    Init();
    return ToRgba(IMG_Load(file.c_str()), file, error);
}

}  // namespace engine
