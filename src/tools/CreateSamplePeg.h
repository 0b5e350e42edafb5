#pragma once

#include "engine/core/Component.h"

// The board editor's cursor peg: shows where the next peg goes and whether it would lie on another. Its
// overlap count is the number of pegs (colliders tagged "PEG") its shape lies on, taken afresh whenever the
// editor moves it: static shapes raise no contacts among themselves, and only pegs may block a placement
// (the board's backdrop lies under every point).
class CreateSamplePeg : public engine::Component {
  public:
    int collCount = 0;

    bool IsColl() const { return collCount > 0; }
    // Counts the pegs under the cursor's enabled collider now.
    void Recount();
};
