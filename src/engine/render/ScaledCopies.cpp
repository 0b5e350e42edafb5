/*
 * Keeps stretched pixels in a map, with a list of the same keys in order of last use. Get moves a
 * hit to the back of the list, so the front is the oldest and both MakeRoom and EndFrame free from
 * there. The two containers and the pixel count must change together.
 */
#include "engine/render/ScaledCopies.h"

#include <functional>

namespace engine {

size_t ScaledCopies::Hash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()(k.texture) ^ (std::hash<const void*>()(k.pixels) << 1);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

bool ScaledCopies::MakeRoom(int64_t need) {
    while (pixels_ + need > budget_ && !order_.empty()) {
        auto it = entries_.find(order_.front());
        // If the oldest copy was used this frame, so were the rest; stopping here keeps pointers
        // that Get returned this frame valid.
        if (it->second.usedFrame == frame_) return false;
        pixels_ -= static_cast<int64_t>(it->second.pixels.size());
        order_.pop_front();
        entries_.erase(it);
    }
    return pixels_ + need <= budget_;
}

const uint32_t* ScaledCopies::Get(uint64_t texture, const Compositor::Image& image, Compositor::Box src, int w,
                                  int h) {
    const Key key{texture, image.pixels, src.x, src.y, src.w, src.h, w, h};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.usedFrame = frame_;
        // splice moves the node without copying it, so the iterator stored in the entry stays
        // valid.
        order_.splice(order_.end(), order_, it->second.order);
        return it->second.pixels.data();
    }
    const int64_t need = static_cast<int64_t>(w) * h;
    if (w <= 0 || h <= 0 || !MakeRoom(need)) return nullptr;
    std::vector<uint32_t> px(static_cast<size_t>(need));
    Compositor::Scale(image, src, px.data(), w, h);
    order_.push_back(key);
    Entry& e = entries_[key];
    e.pixels = std::move(px);
    e.usedFrame = frame_;
    e.order = std::prev(order_.end());
    pixels_ += need;
    return e.pixels.data();
}

void ScaledCopies::EndFrame() {
    while (!order_.empty()) {
        auto it = entries_.find(order_.front());
        // When frame 5 ends, copies last used in frame 4 stay and those from frame 3 go.
        if (it->second.usedFrame + 1 >= frame_) break;
        pixels_ -= static_cast<int64_t>(it->second.pixels.size());
        order_.pop_front();
        entries_.erase(it);
    }
    ++frame_;
}

}  // namespace engine
