/*
 * Tracks the enabled cameras in one shared list and converts between world units and frame pixels
 * for an unrotated orthographic view. OnEnable and OnDisable maintain the list that main searches.
 * Both point conversions go through WorldToScreenMatrix, so they stay each other's inverse while
 * the frame has a height.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Camera*>& Enabled() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::vector<Camera*> cams;
    return cams;
}

}  // namespace

void RegisterCamera() {
    TypeRegistry::Register<Camera>("Camera");
}

Camera* Camera::main() {
    const auto& cams = Enabled();
    for (Camera* c : cams)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    auto& cams = Enabled();
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

void Camera::Serialize(Archive& ar) {
    Field(ar, "orthographicSize", orthographicSize);
    Field(ar, "backgroundColor", backgroundColor);
}

float Camera::aspect() const {
    return Screen::height() > 0 ? Screen::width() / Screen::height() : 1.0f;
}

float Camera::unitsPerPixel() const {
    return Screen::height() > 0 ? 2.0f * orthographicSize / Screen::height() : 0.0f;
}

Affine2 Camera::WorldToScreenMatrix() const {
    // Pixels per world unit: a height of 1334 and a size of 6.67 give 100. The floor keeps the
    // divisor above zero.
    const float ppu = Screen::height() / (2.0f * std::max(orthographicSize, 1e-6f));
    const Vec2 cam = transform().position().xy();
    // The offsets put the camera's own position at the centre of the frame.
    return {ppu, 0, 0, ppu, Screen::width() * 0.5f - cam.x * ppu, Screen::height() * 0.5f - cam.y * ppu};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = WorldToScreenMatrix().Apply(world.xy());
    return {s.x, s.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 w = WorldToScreenMatrix().Inverse().Apply(screen.xy());
    return {w.x, w.y, transform().position().z + screen.z};
}

Rect Camera::ViewRect() const {
    const float h = orthographicSize * 2, w = h * aspect();
    const Vec2 c = transform().position().xy();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

float Camera::MatchWidthOrHeight(Vec2 screen) {
    if (screen.y <= 0) return 1;
    // 1080 x 1920 is 0.5625, just above 0.5622, so the height is matched.
    return screen.x / screen.y < kReferenceWidth / kReferenceHeight ? 0.0f : 1.0f;
}

float Camera::ReferenceScale(Vec2 screen) {
    return MatchWidthOrHeight(screen) == 0 ? screen.x / kReferenceWidth : screen.y / kReferenceHeight;
}

float Camera::FitOrthographicSize(Vec2 screen) {
    const float scale = ReferenceScale(screen);
    // 750 x 1624 has scale 1 and gives 8.12; an empty screen gets the reference size, 6.67.
    return scale > 0 ? screen.y / scale * 0.5f * kUnitsPerReferencePixel : kReferenceHeight * 0.5f * 0.01f;
}

}  // namespace engine
