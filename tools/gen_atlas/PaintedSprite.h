#pragma once

#include <array>
#include <string>

#include "Canvas.h"

// A finished sprite with what the atlas index records about it.
struct PaintedSprite {
    std::string name;
    Canvas image;
    std::array<int, 4> border{0, 0, 0, 0};  // left, bottom, right, top
    std::array<float, 2> pivot{0.5f, 0.5f};
};
