#pragma once

#include "engine/core/Math.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"

namespace engine {

// Base of every visible UI widget: a colour (tint and alpha) over its object's rect, drawn in the canvas's
// sorting slot, in tree order. With `raycastTarget` on it takes pointer events (the topmost one under the
// pointer wins: the last drawn). Masks above it clip both drawing and hits.
class Graphic : public Renderable {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void SetAlpha(float a) { color.a = a; }
    // Whether a screen point (pixels, origin bottom-left) lands on this widget, inside every mask above it.
    virtual bool Raycast(Vec2 screenPoint) const;

    void Draw(DrawList& list) final;
    void Serialize(Archive& ar) override;

protected:
    // Draws the widget; `tint` is `color` with the canvas groups' alpha applied by the list.
    virtual void DrawGraphic(DrawList& list, DrawSort sort) = 0;
};

}  // namespace engine
