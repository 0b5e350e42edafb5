#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Image files decoded to RGBA32 surfaces, on any thread.
class ImageDecoder {
  public:
    // Loads the image codecs once (SDL_image's own set-up is not thread-safe).
    static void Init();
    // An image asset given with its extension ("Atlas/Atlas_UI.png"), read through the resource store.
    // Null with the reason in `error` when it is missing or not an image.
    static SDL_Surface* DecodeAsset(const std::string& assetPath, std::string* error);
    // An image already read into memory; `where` names it in the error.
    static SDL_Surface* DecodeBytes(const std::string& bytes, const std::string& where, std::string* error);
    // A PNG's size from its header, without decoding it; false when the bytes are no PNG.
    static bool PngSize(const std::string& bytes, int& width, int& height);
    // An image file outside the asset root.
    static SDL_Surface* DecodeFile(const std::string& file, std::string* error);
};

}  // namespace engine
