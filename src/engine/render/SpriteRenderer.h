#pragma once

#include "engine/core/Math.h"
#include "engine/render/SortedRenderer.h"

namespace engine {

struct Sprite;

// Draws a sprite at its object's transform, pivot at the object's position, 100 pixels per unit.
class SpriteRenderer : public SortedRenderer {
  public:
    enum class DrawMode { Simple = 0, Sliced = 1 };

    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    // Sliced mode: the drawn size in local units (borders keep their native size).
    Vec2 size{1, 1};
    // The glow's brightness ("_HsvBright"): above 1 an additive copy at alpha (value - 1) brightens it.
    float hsvBright = 1;

    void SetSprite(const Sprite* s) { sprite = s; }
    void SetColor(Color c) { color = c; }
    // The sprite's rect in world space (axis-aligned around the transformed corners); empty without one.
    Rect bounds() const;

    void Draw(DrawList& list) override;
    void Serialize(Archive& ar) override;
};

}  // namespace engine
