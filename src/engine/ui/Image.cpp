/*
 * Draws a sprite or a flat rectangle into a draw list and reports its preferred size to the
 * layout. DrawGraphic settles the tint, texture and target rect, then either cuts the sprite's
 * quads to the filled part or hands over to DrawRadial for a fan of triangles, and lays the shine
 * band on top. Geometry is worked out in the object's local space, with y pointing up, and goes
 * through the local-to-world transform as vertices are emitted, so rotation and scale need no
 * special handling.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteField.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Texture coordinate of a local point inside a quad (rect lower-left origin, uv top-left origin).
Vec2 UvAt(const SpriteQuad& q, Vec2 p) {
    // A quad without width or height would divide by zero, so its coordinate falls back to 0.
    float tx = q.rect.width != 0 ? (p.x - q.rect.x) / q.rect.width : 0;
    float ty = q.rect.height != 0 ? (p.y - q.rect.y) / q.rect.height : 0;
    // The v axis runs downwards while local y runs up, hence 1 - ty: the quad's top edge maps to
    // uv.y.
    return {q.uv.x + tx * q.uv.width, q.uv.y + (1 - ty) * q.uv.height};
}

// Cuts a quad to the part inside `keep`; false when nothing is left.
bool ClipQuad(SpriteQuad& q, Rect keep) {
    float x0 = std::max(q.rect.x, keep.x), y0 = std::max(q.rect.y, keep.y);
    float x1 = std::min(q.rect.x + q.rect.width, keep.x + keep.width);
    float y1 = std::min(q.rect.y + q.rect.height, keep.y + keep.height);
    if (x1 <= x0 || y1 <= y0) return false;
    // Both coordinates must be taken before q.rect is overwritten, because UvAt measures against
    // the uncut rect. Keeping the left 25 of a quad 100 wide with u from 0 to 1 leaves u from 0 to
    // 0.25, so the picture is cut and not squeezed.
    Vec2 uv0 = UvAt(q, {x0, y1}), uv1 = UvAt(q, {x1, y0});  // top-left and bottom-right
    q.rect = {x0, y0, x1 - x0, y1 - y0};
    q.uv = {uv0.x, uv0.y, uv1.x - uv0.x, uv1.y - uv0.y};
    return true;
}

// Where a ray from `c` at `angle` (radians) leaves the rect.
Vec2 RectExit(Rect r, Vec2 c, float angle) {
    // The nearest side in the ray's direction decides the distance. A component close to zero is
    // skipped, as the ray runs parallel to those sides and the division would blow up.
    float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
    if (t > 1e8f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

// A weighted sum of the channels, so pure red becomes a grey of 0.299. Alpha is kept.
Color Grey(Color c) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

// Corners go lower-left, upper-left, upper-right, lower-right. Each is transformed on its own, so
// a rotated rect stays exact.
void AddLocalQuad(DrawList& list, const Texture* tex, const SpriteQuad& q, const Affine2& m, Color c,
                  DrawSort sort, BlendMode blend = BlendMode::Alpha) {
    const Rect& r = q.rect;
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
                             m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
    list.AddQuad(tex, corners, q.uv, c, sort, blend);
}

}  // namespace

void RegisterImage() {
    TypeRegistry::Register<Image>("Image");
}

void Image::SetNativeSize() {
    if (!sprite) return;
    transform().SetSizeDelta(sprite->nativeSize());
}

// Covers what layoutSizes reads, so a value newly used there belongs here too. The sprite's size
// and borders are added besides its pointer, since they can differ while the pointer stays the
// same.
void Image::AddLayoutInputs(LayoutInputs& in) const {
    in.Add(static_cast<const void*>(sprite));
    in.Add(type);
    if (!sprite) return;
    in.Add(sprite->w), in.Add(sprite->h);
    for (float b : sprite->border) in.Add(b);
}

// Border entries 0 and 2 add up across the width, 1 and 3 across the height. Borders of 10, 5, 20,
// 5 give a sliced image a preferred size of 30 by 10.
LayoutSizes Image::layoutSizes(int axis) const {
    if (!sprite) return {0, 0, -1};
    if (type == Type::Sliced)
        return {0, axis == 0 ? sprite->border[0] + sprite->border[2] : sprite->border[1] + sprite->border[3],
                -1};
    return {0, axis == 0 ? static_cast<float>(sprite->w) : static_cast<float>(sprite->h), -1};
}

Rect Image::DrawRect() const {
    const Transform& t = transform();
    Rect r = t.rect();
    // A sliced image stretches its middle anyway, so aspect does not apply, and the height tests
    // protect the divisions below.
    if (!preserveAspect || type == Type::Sliced || !sprite || sprite->h <= 0 || r.height <= 0) return r;
    float spriteAspect = static_cast<float>(sprite->w) / static_cast<float>(sprite->h);
    // The rect is wider than the sprite, so the width shrinks. A square sprite in a 200 by 100
    // rect becomes 100 by 100, and the pivot shares out the spare 100: pivot 0.5 moves it right by
    // 50, pivot 0 leaves it at the left edge.
    if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * t.pivot().x;
        r.width = w;
    } else {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * t.pivot().y;
        r.height = h;
    }
    return r;
}

void Image::DrawGraphic(DrawList& list, DrawSort sort, Color tint) {
    if (tint.a <= 0) return;
    // A sprite whose texture is absent draws nothing, unlike no sprite at all, which draws a flat
    // rectangle with a null texture.
    if (sprite && !sprite->texture) return;
    if (greyscale) tint = Grey(tint);
    const Texture* tex = sprite ? (greyscale ? sprite->texture->Greyscale() : sprite->texture) : nullptr;
    const Rect r = DrawRect();
    const Affine2 m = transform().LocalToWorld();
    // Clamped here although SetFillAmount does it too, because the field is public and Serialize
    // handles it directly.
    const float f = Clamp01(fillAmount);
    const bool filled = type == Type::Filled;
    // An empty fill leaves before the shine as well. With any larger fill the shine crosses the
    // whole rect, not just the filled part.
    if (filled && f <= 0) return;
    if (filled && (fillMethod == FillMethod::Radial90 || fillMethod == FillMethod::Radial180 ||
                   fillMethod == FillMethod::Radial360)) {
        DrawRadial(list, sort, r, tint, m, tex);
    } else {
        const bool sliced = type == Type::Sliced || (filled && fillSliced);
        std::vector<SpriteQuad> quads =
            sprite ? DrawList::SpriteQuads(*sprite, r, sliced && sprite->hasBorder(), 1.0f)
                   : std::vector<SpriteQuad>{{r, Rect{0, 0, 1, 1}}};
        // The part of the rect that stays visible. A horizontal fill of 0.25 on a width of 200
        // keeps 50 units, beginning at the left edge or, for origin 1, at 150.
        Rect keep = r;
        if (filled && fillMethod == FillMethod::Horizontal) {
            keep.width = r.width * f;
            if (fillOrigin == 1) keep.x = r.x + r.width - keep.width;
        } else if (filled) {
            keep.height = r.height * f;
            if (fillOrigin == 1) keep.y = r.y + r.height - keep.height;
        }
        // Each quad is copied because ClipQuad changes it. Cutting quad by quad lets a nine-slice
        // fill keep its borders at their size.
        for (SpriteQuad q : quads)
            if (!filled || ClipQuad(q, keep)) AddLocalQuad(list, tex, q, m, tint, sort);
    }
    if (shine) DrawShine(list, sort, r, m, tint.a);
}

void Image::DrawRadial(DrawList& list, DrawSort sort, Rect r, Color c, const Affine2& m, const Texture* tex) {
    const float f = Clamp01(fillAmount);
    // Slicing is off here, so one quad spans the rect and UvAt can map any point of the fan
    // through it.
    const SpriteQuad whole =
        sprite ? DrawList::SpriteQuads(*sprite, r, false, 1.0f).front() : SpriteQuad{r, Rect{0, 0, 1, 1}};
    // Keeps the low two bits, so the value always indexes the four-entry tables below.
    const int origin = fillOrigin & 3;
    Vec2 center;
    float start, sweep;  // radians, counter-clockwise positive; the sweep's sign gives the direction
    switch (fillMethod) {
        case FillMethod::Radial90: {
            static const Vec2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            center = {r.x + corner[origin].x * r.width, r.y + corner[origin].y * r.height};
            // Clockwise starts from the corner's edge that lies counter-clockwise of the quarter.
            static const float startCw[4] = {kPi / 2, 0, -kPi / 2, kPi};
            // From the bottom-left corner a clockwise fill starts pointing up and turns to the
            // right, and a counter-clockwise one starts at the right and turns up. Both cover the
            // same quarter when full.
            start = fillClockwise ? startCw[origin] : startCw[origin] - kPi / 2;
            sweep = (fillClockwise ? -kPi / 2 : kPi / 2) * f;
            break;
        }
        case FillMethod::Radial180: {
            static const Vec2 edge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            center = {r.x + edge[origin].x * r.width, r.y + edge[origin].y * r.height};
            static const float startCw[4] = {kPi, kPi / 2, 0, -kPi / 2};
            start = fillClockwise ? startCw[origin] : startCw[origin] - kPi;
            sweep = (fillClockwise ? -kPi : kPi) * f;
            break;
        }
        default: {
            center = r.center();
            static const float dir[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
            // Both directions share the same start here, since a full turn ends where it began.
            start = dir[origin];
            sweep = (fillClockwise ? -2 * kPi : 2 * kPi) * f;
            break;
        }
    }
    // A fan from the centre through the boundary points at both ends and at every corner swept past, so the
    // filled part is exact.
    std::vector<float> angles{start};
    const float sign = sweep < 0 ? -1.0f : 1.0f;
    const Vec2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    std::vector<float> along;
    for (Vec2 k : corners) {
        Vec2 d = k - center;
        // In a Radial90 fill the centre is itself a corner, and a corner at the centre has no
        // direction to measure.
        if (d.LengthSq() < 1e-8f) continue;
        // Angle from the start to this corner, measured in the sweep's direction and wrapped to 0
        // up to a full turn. On a square filled clockwise by half from the top, the top-right
        // corner lies at 45 degrees and the bottom-right at 135, so both are kept. The bottom-left
        // at 225 is beyond the sweep of 180.
        float t = (std::atan2(d.y, d.x) - start) * sign;
        t = std::fmod(t, 2 * kPi);
        if (t < 0) t += 2 * kPi;
        // Corners at either end of the sweep are dropped, because the end points already cover
        // them and would give empty triangles.
        if (t > 1e-5f && t < std::fabs(sweep) - 1e-5f) along.push_back(t);
    }
    // Corners were visited in rect order. The fan needs them in sweep order or its triangles would
    // overlap.
    std::sort(along.begin(), along.end());
    for (float t : along) angles.push_back(start + sign * t);
    angles.push_back(start + sweep);

    std::vector<DrawVertex> verts;
    std::vector<int> idx;
    auto vert = [&](Vec2 p) {
        verts.push_back({m.Apply(p), c, UvAt(whole, p)});
        return static_cast<int>(verts.size()) - 1;
    };
    // The centre is stored once and shared, and neighbouring triangles share their boundary vertex
    // through prev.
    const int ci = vert(center);
    int prev = vert(RectExit(r, center, angles.front()));
    for (size_t i = 1; i < angles.size(); ++i) {
        int cur = vert(RectExit(r, center, angles[i]));
        idx.insert(idx.end(), {ci, prev, cur});
        prev = cur;
    }
    list.AddMesh(tex, verts, idx, sort);
}

void Image::DrawShine(DrawList& list, DrawSort sort, Rect r, const Affine2& m, float alpha) {
    float phase = Clamp01(shineFactor);
    // A positive period replaces shineFactor. Unscaled time keeps the band moving when game time
    // is slowed or paused.
    if (shinePeriod > 0)
        phase = static_cast<float>(std::fmod(Time::unscaledTime(), static_cast<double>(shinePeriod))) /
                shinePeriod;
    const float bw = r.width * shineWidth;
    // The band travels the rect's width plus its own, so it is fully outside at both ends. With
    // width 200 and a band of 50, phase 0.5 puts it from 75 to 125.
    const float x = r.x - bw + (r.width + bw) * phase;
    // Cut to the rect so the band never spills over the sides, and nothing is drawn once no width
    // is left.
    const float x0 = std::max(r.x, x), x1 = std::min(r.x + r.width, x + bw);
    if (x1 <= x0) return;
    // The image's alpha scales the band's, so the shine fades out together with the image.
    AddLocalQuad(list, nullptr, {{x0, r.y, x1 - x0, r.height}, {0, 0, 1, 1}}, m,
                 shineColor.WithAlpha(shineColor.a * alpha), sort, BlendMode::Additive);
}

void Image::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    Field(ar, "sprite", sprite);
    Field(ar, "imageType", type);  // "type" names the component in a template
    Field(ar, "fillMethod", fillMethod);
    Field(ar, "fillOrigin", fillOrigin);
    Field(ar, "fillAmount", fillAmount);
    Field(ar, "fillClockwise", fillClockwise);
    Field(ar, "fillSliced", fillSliced);
    Field(ar, "preserveAspect", preserveAspect);
    Field(ar, "greyscale", greyscale);
    Field(ar, "shine", shine);
    Field(ar, "shineFactor", shineFactor);
    Field(ar, "shinePeriod", shinePeriod);
    Field(ar, "shineWidth", shineWidth);
    Field(ar, "shineColor", shineColor);
}

}  // namespace engine
