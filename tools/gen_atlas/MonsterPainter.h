#pragma once

#include <optional>
#include <string>

#include "LabelSpot.h"
#include "Painter.h"

// Monster silhouettes facing left (toward the player), feet on the bottom edge. Kinds: slime, kingslime,
// beast, goblin, skeleton, golem, mushroom, plant, orc, bat, ghost, bird, eyeball, wisp, dragon, demon.
class MonsterPainter {
  public:
    // Throws std::runtime_error for an unknown kind. Returns where the label fits on the body.
    static LabelSpot Draw(Painter& painter, const std::string& kind, const Colour& colour,
                          const std::optional<Colour>& accent);
};
