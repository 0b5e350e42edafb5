#pragma once

// Where a sprite's label goes: centre and the box it must fit (canvas pixels, y up).
struct LabelSpot {
    float cx = 0;
    float cy = 0;
    float maxW = 0;
    float maxH = 0;
};
