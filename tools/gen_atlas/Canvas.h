#pragma once

#include <vector>

#include "Colour.h"

// A sprite's pixels while it is being painted. Coordinates have y pointing up: (0, 0) is the bottom-left
// corner, matching the sprite pivots of the atlas index.
class Canvas {
  public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Source-over blend of a straight colour scaled by coverage (0..1).
    void Blend(int x, int y, const Colour& colour, float coverage);
    // Straight colour of a pixel.
    Colour Get(int x, int y) const;
    // Copies `other` onto this canvas with its bottom-left corner at (x, y), blending.
    void Draw(const Canvas& other, int x, int y);
    // Multiplies every pixel's alpha.
    void Fade(float alpha);

  private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;  // premultiplied, row 0 = bottom
};
