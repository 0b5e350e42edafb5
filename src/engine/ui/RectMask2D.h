#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"

namespace engine {

// Clips everything drawn below its object to its rect (and drops pointer hits outside it).
class RectMask2D : public Renderable {
  public:
    void Draw(DrawList& list) override;
};

}  // namespace engine
