/*
 * Turns the component's points into one polyline in the draw list: `Draw` builds matching arrays
 * of position, width and colour, one entry per point, and adds them in a single call under the
 * component's sort key.
 */
#include "engine/render/LineRenderer.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/DrawList.h"

namespace engine {
void RegisterLineRenderer() {
    TypeRegistry::Register<LineRenderer>("LineRenderer");
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
    // The conditional yields a copy of the last point, so the fill value does not refer into the
    // vector while `resize` may reallocate it.
    positions.resize(static_cast<size_t>(count), positions.empty() ? Vec3{} : positions.back());
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::Draw(DrawList& list) {
    // Besides having nothing to draw, a single point would make the divisor `n - 1` below zero.
    if (positions.size() < 2) return;
    const Affine2 m = transform().LocalToWorld();
    std::vector<Vec2> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    const size_t n = positions.size();
    for (size_t i = 0; i < n; ++i) {
        // Goes by index, not by distance: with five points the second gets 0.25 however long its
        // segment is.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        pts.push_back(useWorldSpace ? positions[i].xy() : m.Apply(positions[i].xy()));
        widths.push_back(Lerp(startWidth, endWidth, t));
        colors.push_back(Color::Lerp(startColor, endColor, t));
    }
    list.AddLine(pts, widths, colors, sort());
}

void LineRenderer::Serialize(Archive& ar) {
    Field(ar, "positions", positions);
    Field(ar, "useWorldSpace", useWorldSpace);
    Field(ar, "startWidth", startWidth);
    Field(ar, "endWidth", endWidth);
    Field(ar, "startColor", startColor);
    Field(ar, "endColor", endColor);
    SerializeSorting(ar);
}

}  // namespace engine
