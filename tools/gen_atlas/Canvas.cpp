/*
 * Holds a sprite's pixels as premultiplied colours, while callers hand in and get back straight
 * ones. Blend is where paint is added, and Draw relies on it to clip whatever falls outside the
 * canvas. Fade scales all four channels to keep them premultiplied.
 */
#include "Canvas.h"

#include <algorithm>

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, Colour{0, 0, 0, 0}) {}

void Canvas::Blend(int x, int y, const Colour& c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Colour& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
    const float keep = 1.0f - a;
    // The stored colour already carries its alpha, so only the new one is multiplied by a.
    d.r = c.r * a + d.r * keep;
    d.g = c.g * a + d.g * keep;
    d.b = c.b * a + d.b * keep;
    d.a = a + d.a * keep;
}

Colour Canvas::Get(int x, int y) const {
    const Colour& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // An empty pixel has no alpha to divide by.
    if (p.a <= 0) return {0, 0, 0, 0};
    return {std::min(p.r / p.a, 1.0f), std::min(p.g / p.a, 1.0f), std::min(p.b / p.a, 1.0f), p.a};
}

void Canvas::Draw(const Canvas& other, int x, int y) {
    for (int sy = 0; sy < other.height_; ++sy)
        for (int sx = 0; sx < other.width_; ++sx) Blend(x + sx, y + sy, other.Get(sx, sy), 1.0f);
}

void Canvas::Fade(float alpha) {
    for (Colour& p : pixels_) {
        p.r *= alpha;
        p.g *= alpha;
        p.b *= alpha;
        p.a *= alpha;
    }
}
