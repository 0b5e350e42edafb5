/*
 * Turns a sprite component into quads on a draw list and reports its box in world space. Draw and
 * bounds start from the same LocalRect and the same transform, so the box follows the drawn size
 * in both draw modes.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteField.h"

namespace engine {
namespace {

// The local rect the sprite covers: its native size, or `size` in sliced mode, placed by the pivot.
Rect LocalRect(const SpriteRenderer& r) {
    if (r.drawMode == SpriteRenderer::DrawMode::Sliced)
        return {-r.sprite->pivot.x * r.size.x, -r.sprite->pivot.y * r.size.y, r.size.x, r.size.y};
    return r.sprite->localBounds();
}

}  // namespace

void RegisterSpriteRenderer() {
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
}

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    Rect l = LocalRect(*this);
    Affine2 m = transform().LocalToWorld();
    // All four corners are needed because a rotation can make any of them the extreme: a unit
    // square turned 45 degrees gives a box about 1.41 wide.
    Vec2 c[4] = {m.Apply(l.min()), m.Apply({l.x, l.y + l.height}), m.Apply(l.max()),
                 m.Apply({l.x + l.width, l.y})};
    Vec2 mn = c[0], mx = c[0];
    for (const Vec2& p : c) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite || !sprite->texture || color.a <= 0) return;
    const bool sliced = drawMode == DrawMode::Sliced;
    auto quads =
        DrawList::SpriteQuads(*sprite, LocalRect(*this), sliced, 1.0f / Sprite::kPixelsPerUnit, flipX, flipY);
    const Affine2 m = transform().LocalToWorld();
    list.AddSprite(sprite, quads, m, color, sort());
    // The additive copy's strength stops at 1, so brightness 3 looks like 2. With alpha 0.8 and
    // brightness 1.5 the copy is drawn at alpha 0.4.
    if (hsvBright > 1)
        list.AddSprite(sprite, quads, m, color.WithAlpha(color.a * std::min(hsvBright - 1, 1.0f)), sort(),
                       BlendMode::Additive);
}

void SpriteRenderer::Serialize(Archive& ar) {
    Field(ar, "sprite", sprite);
    Field(ar, "color", color);
    Field(ar, "flipX", flipX);
    Field(ar, "flipY", flipY);
    Field(ar, "drawMode", drawMode);
    Field(ar, "size", size);
    SerializeSorting(ar);
}

}  // namespace engine
