#include "engine/render/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <malloc.h>

#include <cstdint>
#include <mutex>

#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr int kOwnPagesFrom = 2 * 1024 * 1024;
constexpr int kKeptFreeAtTop = 4 * 1024 * 1024;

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
    std::call_once(once, [] {
        // Atlas images and their uploads (2 MiB and more) get pages of their own, so each goes back to the
        // system when freed instead of leaving a gap in a heap. Smaller blocks, like the renderer's scratch
        // surfaces made and freed every frame, stay in the heap, which keeps that much free at its top.
        mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
        mallopt(M_TRIM_THRESHOLD, kKeptFreeAtTop);
        IMG_Init(IMG_INIT_PNG);
    });
}

SDL_Surface* ImageDecoder::DecodeAsset(const std::string& assetPath, std::string* error) {
    Init();
    const std::string where = Resources::FilePath(assetPath, "").string();
    auto bytes = Resources::LoadText(assetPath, "");
    if (!bytes) {
        if (error) *error = where + ": cannot load image: no such file";
        return nullptr;
    }
    return DecodeBytes(*bytes, where, error);
}

SDL_Surface* ImageDecoder::DecodeBytes(const std::string& bytes, const std::string& where,
                                       std::string* error) {
    Init();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return ToRgba(rw ? IMG_Load_RW(rw, 1) : nullptr, where, error);
}

bool ImageDecoder::PngSize(const std::string& bytes, int& width, int& height) {
    // Signature, then the IHDR chunk: length, type, width and height big-endian.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w), height = static_cast<int>(h);
    return true;
}

SDL_Surface* ImageDecoder::DecodeFile(const std::string& file, std::string* error) {
    Init();
    return ToRgba(IMG_Load(file.c_str()), file, error);
}

}  // namespace engine
