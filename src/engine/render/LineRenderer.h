#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SortedRenderer.h"

namespace engine {

// A polyline through its points, in the object's local space unless `useWorldSpace`. Width and colour run
// from the start values at the first point to the end values at the last.
class LineRenderer : public SortedRenderer {
  public:
    std::vector<Vec3> positions;
    bool useWorldSpace = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with copies of the last point (or the origin), or shrinks.
    void SetPositionCount(int count);
    // Out-of-range indices do nothing (or give the origin).
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

    void Draw(DrawList& list) override;
    void Serialize(Archive& ar) override;
};

}  // namespace engine
