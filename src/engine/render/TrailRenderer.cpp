#include "engine/render/TrailRenderer.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/DrawList.h"

namespace engine {
void RegisterTrailRenderer() {
    TypeRegistry::Register<TrailRenderer>("TrailRenderer");
}

void TrailRenderer::OnEnable() {
    // A pooled object comes back somewhere else; its old ribbon must not connect to the new place.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::time();
    while (!points_.empty() && now - points_.front().born >= time) points_.pop_front();
    if (!emitting) return;
    const Vec2 p = transform().position().xy();
    if (points_.empty() || Vec2::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

void TrailRenderer::Draw(DrawList& list) {
    if (points_.empty() || time <= 0) return;
    const double now = Time::time();
    std::vector<Vec2> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    auto add = [&](Vec2 p, double age) {
        // t = 0 at the head (newest), 1 where points expire.
        const float t = Clamp01(static_cast<float>(age / time));
        pts.push_back(p);
        widths.push_back(Lerp(startWidth, endWidth, t));
        colors.push_back(Color::Lerp(startColor, endColor, t));
    };
    // Newest first; the head follows the object between recorded points.
    if (emitting) add(transform().position().xy(), 0);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, now - it->born);
    list.AddLine(pts, widths, colors, sort());
}

void TrailRenderer::Serialize(Archive& ar) {
    Field(ar, "time", time);
    Field(ar, "startWidth", startWidth);
    Field(ar, "endWidth", endWidth);
    Field(ar, "startColor", startColor);
    Field(ar, "endColor", endColor);
    Field(ar, "minVertexDistance", minVertexDistance);
    Field(ar, "emitting", emitting);
    SerializeSorting(ar);
}

}  // namespace engine
