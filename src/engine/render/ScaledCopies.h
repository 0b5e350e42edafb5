#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/render/Compositor.h"

namespace engine {

// Scaled copies kept from one frame to the next: the stretched pixels of a (texture, source rectangle,
// target size) are made once and reused while that copy is drawn at that size every frame, so a still
// background or sprite is not resampled again. At most `budget` pixels are kept; a copy not drawn in the
// last frame gives way to a new one, and one that finds no room is not kept. Main thread.
class ScaledCopies {
  public:
    explicit ScaledCopies(int64_t budget) : budget_(budget) {}

    // `src` of `image` (the pixels of texture `texture`, whose pixels never change) stretched to w x h,
    // rows w * 4 bytes apart; null when it is not kept.
    const uint32_t* Get(uint64_t texture, const Compositor::Image& image, Compositor::Box src, int w, int h);
    // Ends a frame: copies drawn in neither this frame nor the one before are dropped.
    void EndFrame();
    int64_t pixels() const { return pixels_; }

  private:
    struct Key {
        uint64_t texture;
        const uint32_t* pixels;
        int sx, sy, sw, sh, w, h;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::vector<uint32_t> pixels;
        uint64_t usedFrame;
        std::list<Key>::iterator order;
    };
    // Frees copies not drawn this frame, oldest first, until `need` more pixels fit.
    bool MakeRoom(int64_t need);

    int64_t budget_, pixels_ = 0;
    uint64_t frame_ = 1;
    std::unordered_map<Key, Entry, Hash> entries_;
    std::list<Key> order_;  // least recently drawn first
};

}  // namespace engine
