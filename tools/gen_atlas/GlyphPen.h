#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "IconPainter.h"
#include "Painter.h"

// Drawing context of one glyph: u, v run -1..1 across the glyph's box with v up.
struct GlyphPen {
    Painter& pt;
    IconPainter::Box box;
    Colour c;                   // main colour
    std::optional<Colour> acc;  // caller's accent, if any

    sdf::Vec2 P(float u, float v) const {
        return {box.cx + u * box.size * 0.5f, box.cy + v * box.size * 0.5f};
    }
    float L(float k) const { return k * box.size * 0.5f; }
    Colour A(const Colour& fallback) const { return acc.value_or(fallback); }
    ShapeStyle Thin() const { return ShapeStyle{std::max(1.2f, box.size / 34.0f)}; }
    ShapeStyle Gloss() const {
        return ShapeStyle{std::max(1.2f, box.size / 26.0f), std::nullopt, true, true};
    }
    ShapeStyle Line() const { return ShapeStyle{std::max(1.2f, box.size / 30.0f)}; }

    // Ring of radius r and half-thickness `half` between two angles (degrees, counter-clockwise), round ends.
    static float Arc(sdf::Vec2 p, sdf::Vec2 c, float r, float half, float fromDeg, float toDeg);
};

using GlyphTable = std::map<std::string, std::function<void(GlyphPen&)>>;

namespace glyph {
inline constexpr Colour kWhite{1, 1, 1, 1};
inline constexpr Colour kGold{1.0f, 0.80f, 0.20f, 1};
inline constexpr Colour kDark{0.16f, 0.13f, 0.18f, 1};
inline constexpr Colour kRed{0.90f, 0.22f, 0.20f, 1};
inline constexpr Colour kBrown{0.55f, 0.34f, 0.18f, 1};
}  // namespace glyph
