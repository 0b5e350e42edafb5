#pragma once

#include <string>

#include "Painter.h"

// The player character's flip-book frames, facing right, feet near the bottom edge. Poses: idle (4 frames),
// attack (4), damage (2), die (4); the weapon is not drawn (it is a separate attachment sprite).
class HeroPainter {
  public:
    // Where the weapon attachment goes in one frame: the hand, in pixels from the frame's bottom-left corner,
    // and the weapon's turn in degrees (counter-clockwise; 0 = pointing straight up).
    struct Anchor {
        float handX = 0;
        float handY = 0;
        float weaponDegrees = 0;
    };

    static bool Has(const std::string& pose);
    // Throws std::runtime_error for an unknown pose. `accent` colours hair and boots.
    static void Draw(Painter& painter, const std::string& pose, int frame, const Colour& colour,
                     const Colour& accent);
    static Anchor AnchorOf(const std::string& pose, int frame, int width, int height);
    // Height of the feet above the bottom edge, as a fraction of the frame height (the natural pivot).
    static float FeetLevel();
};
