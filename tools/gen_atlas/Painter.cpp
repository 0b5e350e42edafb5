/*
 * Samples a signed distance field at each pixel centre, turns the distance into coverage and
 * blends a colour onto the canvas by that amount. Row 0 is the bottom of the picture. Nothing is
 * kept between calls except the canvas, so later calls paint over earlier ones. A field is called
 * once per pixel of the whole canvas, however small the shape.
 */
#include "Painter.h"

#include <algorithm>
#include <vector>

namespace {

// Ramps over one pixel across the edge: d of -0.5 gives 1, 0 gives 0.5, and 0.5 or more gives 0.
float Cover(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

Painter::Painter(Canvas& canvas) : canvas_(canvas) {}

float Painter::AutoOutline() const {
    // A 64 pixel shorter side gives about 2.5; sides under 39 stay at 1.5 and those over 130 at 5.
    return std::clamp(static_cast<float>(std::min(Width(), Height())) / 26.0f, 1.5f, 5.0f);
}

void Painter::Shape(const sdf::Field& field, const Colour& colour, const ShapeStyle& style) {
    const int w = Width();
    const int h = Height();
    std::vector<float> dist(static_cast<std::size_t>(w) * h);
    // Inverted start values, so a field that covers no pixel leaves ymax below ymin and the method
    // returns before painting.
    float ymin = 1e9f, ymax = -1e9f, xmin = 1e9f, xmax = -1e9f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = field({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            dist[static_cast<std::size_t>(y) * w + x] = d;
            if (d < 0.5f) {
                ymin = std::min(ymin, static_cast<float>(y));
                ymax = std::max(ymax, static_cast<float>(y) + 1);
                xmin = std::min(xmin, static_cast<float>(x));
                xmax = std::max(xmax, static_cast<float>(x) + 1);
            }
        }
    if (ymax < ymin) return;
    const float o = style.outline < 0 ? AutoOutline() : style.outline;
    const Colour edge = style.outlineColour.value_or(colour.Scaled(0.55f));
    const float spanY = std::max(ymax - ymin, 1.0f);
    // The rim shadow reaches inward 16% of the smaller extent: a 40 by 20 shape gets 3.2 pixels.
    const float rimWidth = std::max(0.16f * std::min(spanY, xmax - xmin), 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = dist[static_cast<std::size_t>(y) * w + x];
            if (d > 1.0f) continue;
            // The edge colour fills the whole shape first. The fill then covers it everywhere but
            // the outer o pixels, so no gap can show between outline and fill.
            if (o > 0) canvas_.Blend(x, y, edge, Cover(d));
            const float inner = d + o;
            const float cover = Cover(inner);
            if (cover <= 0) continue;
            Colour fill = colour;
            if (style.shade) {
                // t runs from 0 at the shape's lowest row to 1 at its highest, scaling brightness
                // from 0.84 to 1.10; the rim factor darkens the fill's edge by a further 14%.
                const float t = (static_cast<float>(y) + 0.5f - ymin) / spanY;
                const float rim = std::clamp(-inner / rimWidth, 0.0f, 1.0f);
                fill = colour.Scaled((0.84f + 0.26f * t) * (0.86f + 0.14f * rim));
            }
            canvas_.Blend(x, y, fill, cover);
            if (style.gloss) {
                const float g = Cover(inner + std::max(o, 1.5f) * 1.4f);
                // The highlight starts 56% of the way up and fades in over two rows.
                const float band =
                    std::clamp((static_cast<float>(y) - (ymin + 0.56f * spanY)) / 2.0f, 0.0f, 1.0f);
                canvas_.Blend(x, y, {1, 1, 1, 0.26f}, g * band);
            }
        }
}

void Painter::Flat(const sdf::Field& field, const Colour& colour) {
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x) {
            const float d = field({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            if (d < 0.5f) canvas_.Blend(x, y, colour, Cover(d));
        }
}

void Painter::Gradient(const sdf::Field& field, const Colour& top, const Colour& bottom) {
    // Keeps a canvas one row high from dividing by zero.
    const float span = static_cast<float>(std::max(Height() - 1, 1));
    for (int y = 0; y < Height(); ++y) {
        const Colour c = bottom.Mixed(top, static_cast<float>(y) / span);
        for (int x = 0; x < Width(); ++x) {
            const float d = field({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            if (d < 0.5f) canvas_.Blend(x, y, c, Cover(d));
        }
    }
}

void Painter::Glow(const sdf::Field& field, const Colour& colour, float radius) {
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x) {
            const float d = field({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            if (d >= radius) continue;
            // Full strength inside, then a squared falloff: halfway out gives 0.25. The check
            // above also keeps a zero radius from reaching the division.
            const float t = d <= 0 ? 1.0f : 1.0f - d / radius;
            canvas_.Blend(x, y, colour, t * t);
        }
}
