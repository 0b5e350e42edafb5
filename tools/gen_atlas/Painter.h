#pragma once

#include <optional>

#include "Canvas.h"
#include "Sdf.h"

// How a filled shape is decorated.
struct ShapeStyle {
    float outline = -1;  // outline width in pixels; below 0 picks one from the canvas size, 0 draws none
    std::optional<Colour> outlineColour;  // default: a darker shade of the fill
    bool shade = true;                    // lighter top, darker bottom and rim
    bool gloss = false;                   // soft white highlight over the upper part
};

// Draws antialiased distance-field shapes on a canvas in the house placeholder look: filled shapes with a
// darker outline and soft shading.
class Painter {
  public:
    explicit Painter(Canvas& canvas);

    Canvas& Target() { return canvas_; }
    int Width() const { return canvas_.Width(); }
    int Height() const { return canvas_.Height(); }
    // Outline width that reads well at this canvas size.
    float AutoOutline() const;

    void Shape(const sdf::Field& field, const Colour& colour, const ShapeStyle& style = {});
    // Plain antialiased fill, no outline or shading.
    void Flat(const sdf::Field& field, const Colour& colour);
    // Fill whose colour runs from `bottom` to `top` over the canvas height.
    void Gradient(const sdf::Field& field, const Colour& top, const Colour& bottom);
    // Soft halo that fades out over `radius` pixels outside the shape.
    void Glow(const sdf::Field& field, const Colour& colour, float radius);

  private:
    Canvas& canvas_;
};
