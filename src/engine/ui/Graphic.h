#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"

namespace engine {

// Base of every visible UI widget: a colour (tint and alpha) over its object's rect, drawn in its canvas's
// sorting slot, in tree order; outside a canvas, or in a disabled one, it draws nothing. With
// `raycastTarget` on it takes pointer events (the topmost one under the pointer wins: the last drawn).
// Masks above it clip both drawing and hits. Canvas groups above it (and on its own object) fade it.
class Graphic : public Renderable {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    void SetAlpha(float a) { color.a = a; }
    // A colour the widget's state multiplies into `color` when drawing (a button's pressed or disabled look),
    // so `color` itself stays what the template or the code set.
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color stateTint() const { return stateTint_; }
    // Whether a screen point (pixels, origin bottom-left) lands on this widget, inside every mask above it.
    virtual bool Raycast(Vec2 screenPoint) const;

    void Draw(DrawList& list) final;
    void Serialize(Archive& ar) override;

  protected:
    // Draws the widget in `tint`: `color` times the state tint, times the alpha of canvas groups on this
    // object drawn after it (groups above apply through the draw list).
    virtual void DrawGraphic(DrawList& list, DrawSort sort, Color tint) = 0;

  private:
    Color stateTint_ = Color::White();
};

}  // namespace engine
