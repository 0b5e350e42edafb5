#include "engine/ui/Image.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteField.h"

namespace engine {
namespace {

const bool registered = TypeRegistry::Register<Image>("Image");

// Texture coordinate of a local point inside a quad (rect lower-left origin, uv top-left origin).
Vec2 UvAt(const SpriteQuad& q, Vec2 p) {
    float tx = q.rect.width != 0 ? (p.x - q.rect.x) / q.rect.width : 0;
    float ty = q.rect.height != 0 ? (p.y - q.rect.y) / q.rect.height : 0;
    return {q.uv.x + tx * q.uv.width, q.uv.y + (1 - ty) * q.uv.height};
}

// Cuts a quad to the part inside `keep`; false when nothing is left.
bool ClipQuad(SpriteQuad& q, Rect keep) {
    float x0 = std::max(q.rect.x, keep.x), y0 = std::max(q.rect.y, keep.y);
    float x1 = std::min(q.rect.x + q.rect.width, keep.x + keep.width);
    float y1 = std::min(q.rect.y + q.rect.height, keep.y + keep.height);
    if (x1 <= x0 || y1 <= y0) return false;
    Vec2 uv0 = UvAt(q, {x0, y1}), uv1 = UvAt(q, {x1, y0});  // top-left and bottom-right
    q.rect = {x0, y0, x1 - x0, y1 - y0};
    q.uv = {uv0.x, uv0.y, uv1.x - uv0.x, uv1.y - uv0.y};
    return true;
}

// Where a ray from `c` at `angle` (radians) leaves the rect.
Vec2 RectExit(Rect r, Vec2 c, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
    if (t > 1e8f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    transform().SetSizeDelta(sprite->nativeSize());
}

void Image::DrawGraphic(DrawList& list, DrawSort sort) {
    Transform& t = transform();
    Rect r = t.rect();
    Affine2 m = t.LocalToWorld();
    Color c = color;
    if (c.a <= 0) return;
    if (!sprite) {
        // No sprite: a flat rectangle of the colour (full-screen blockers and fades are such images).
        if (type == Type::Filled && fillAmount <= 0) return;
        Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
                           m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
        list.AddQuad(nullptr, corners, Rect{0, 0, 1, 1}, c, sort);
        return;
    }
    if (preserveAspect && type != Type::Sliced && sprite->h > 0 && r.height > 0) {
        float spriteAspect = static_cast<float>(sprite->w) / static_cast<float>(sprite->h);
        float rectAspect = r.width / r.height;
        if (rectAspect > spriteAspect) {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * t.pivot().x;
            r.width = w;
        } else {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * t.pivot().y;
            r.height = h;
        }
    }
    if (type == Type::Filled && (fillMethod == FillMethod::Radial90 || fillMethod == FillMethod::Radial180 ||
                                 fillMethod == FillMethod::Radial360)) {
        DrawRadial(list, sort, r, c, m);
        return;
    }
    bool sliced = type == Type::Sliced || (type == Type::Filled && fillSliced);
    std::vector<SpriteQuad> quads = DrawList::SpriteQuads(*sprite, r, sliced && sprite->hasBorder(), 1.0f);
    if (type == Type::Filled) {
        float f = Clamp01(fillAmount);
        if (f <= 0) return;
        Rect keep = r;
        if (fillMethod == FillMethod::Horizontal) {
            keep.width = r.width * f;
            if (fillOrigin == 1) keep.x = r.x + r.width - keep.width;
        } else {
            keep.height = r.height * f;
            if (fillOrigin == 1) keep.y = r.y + r.height - keep.height;
        }
        std::vector<SpriteQuad> kept;
        for (SpriteQuad q : quads)
            if (ClipQuad(q, keep)) kept.push_back(q);
        quads = std::move(kept);
    }
    list.AddSprite(sprite, quads, m, c, sort, BlendMode::Alpha, greyscale);
    if (shine) DrawShine(list, sort, r, m);
}

void Image::DrawRadial(DrawList& list, DrawSort sort, Rect r, Color c, const Affine2& m) {
    float f = Clamp01(fillAmount);
    if (f <= 0 || !sprite) return;
    SpriteQuad whole = DrawList::SpriteQuads(*sprite, r, false, 1.0f).front();
    Vec2 center;
    float start, sweep;  // radians; the sweep's sign gives the direction
    const float half = kPi / 2;
    switch (fillMethod) {
        case FillMethod::Radial90: {
            static const Vec2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            Vec2 k = corner[fillOrigin & 3];
            center = {r.x + k.x * r.width, r.y + k.y * r.height};
            // Clockwise from the edge that runs counter-clockwise of the corner.
            static const float startCw[4] = {kPi / 2, 0, -kPi / 2, kPi};
            start = fillClockwise ? startCw[fillOrigin & 3] : startCw[fillOrigin & 3] - half;
            sweep = (fillClockwise ? -half : half) * f;
            break;
        }
        case FillMethod::Radial180: {
            static const Vec2 edge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            Vec2 k = edge[fillOrigin & 3];
            center = {r.x + k.x * r.width, r.y + k.y * r.height};
            static const float startCw[4] = {kPi, kPi / 2, 0, -kPi / 2};
            start = fillClockwise ? startCw[fillOrigin & 3] : startCw[fillOrigin & 3] - kPi;
            sweep = (fillClockwise ? -kPi : kPi) * f;
            break;
        }
        default: {
            center = r.center();
            static const float dir[4] = {-kPi / 2, kPi, kPi / 2, 0};
            start = dir[fillOrigin & 3];
            sweep = (fillClockwise ? -2 * kPi : 2 * kPi) * f;
            break;
        }
    }
    // A fan from the centre along the rect's boundary, with enough steps to pass every corner.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 16))));
    std::vector<DrawVertex> verts;
    std::vector<int> idx;
    auto vert = [&](Vec2 p) {
        verts.push_back({m.Apply(p), c, UvAt(whole, p)});
        return static_cast<int>(verts.size()) - 1;
    };
    int ci = vert(center);
    int prev = vert(RectExit(r, center, start));
    for (int i = 1; i <= steps; ++i) {
        int cur = vert(RectExit(r, center, start + sweep * static_cast<float>(i) / static_cast<float>(steps)));
        idx.insert(idx.end(), {ci, prev, cur});
        prev = cur;
    }
    list.AddMesh(sprite->texture, verts, idx, sort);
}

void Image::DrawShine(DrawList& list, DrawSort sort, Rect r, const Affine2& m) {
    float period = shinePeriod > 0.1f ? shinePeriod : 0.1f;
    float phase = static_cast<float>(std::fmod(Time::unscaledTime(), static_cast<double>(period))) / period;
    float bw = r.width * shineWidth;
    float x = r.x - bw + (r.width + 2 * bw) * phase;
    float x0 = std::max(r.x, x), x1 = std::min(r.x + r.width, x + bw);
    if (x1 <= x0) return;
    Vec2 corners[4] = {m.Apply({x0, r.y}), m.Apply({x0, r.y + r.height}), m.Apply({x1, r.y + r.height}),
                       m.Apply({x1, r.y})};
    list.AddQuad(nullptr, corners, Rect{0, 0, 1, 1}, Color{1, 1, 1, 0.35f * color.a}, sort, BlendMode::Additive);
}

void Image::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    Field(ar, "sprite", sprite);
    Field(ar, "type", type);
    Field(ar, "fillMethod", fillMethod);
    Field(ar, "fillOrigin", fillOrigin);
    Field(ar, "fillAmount", fillAmount);
    Field(ar, "fillClockwise", fillClockwise);
    Field(ar, "fillSliced", fillSliced);
    Field(ar, "preserveAspect", preserveAspect);
    Field(ar, "greyscale", greyscale);
    Field(ar, "shine", shine);
    Field(ar, "shinePeriod", shinePeriod);
    Field(ar, "shineWidth", shineWidth);
}

}  // namespace engine
