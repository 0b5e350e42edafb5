#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Screen.h"

namespace engine {

// An orthographic 2D camera looking down -z at its object's world position (rotation is ignored).
// Screen points are pixels with the origin at the bottom-left of the game's frame (`Screen`).
class Camera : public Component {
  public:
    static constexpr float kReferenceWidth = 750, kReferenceHeight = 1334;
    static constexpr float kUnitsPerReferencePixel = 0.01f;

    // The camera the scene is drawn with: the first enabled one on an object tagged "MainCamera",
    // else the first enabled one; null when there is none.
    static Camera* main();

    // Half the view's height in world units.
    float orthographicSize = 5;
    Color backgroundColor{0, 0, 0, 1};

    void SetOrthographicSize(float size) { orthographicSize = size; }
    float pixelWidth() const { return Screen::width(); }
    float pixelHeight() const { return Screen::height(); }
    float aspect() const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;   // z: the point's distance in front of the camera
    Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z: camera z + screen z
    // The visible world rectangle.
    Rect ViewRect() const;
    // World -> screen pixels (bottom-left origin).
    Affine2 WorldToScreenMatrix() const;

    // The reference-resolution match rule: 0 (fit the width) when w / h is below 750 / 1334, else 1 (fit the
    // height).
    static float MatchWidthOrHeight(Vec2 screen);
    // Screen pixels per reference pixel under that rule (w / 750 or h / 1334).
    static float ReferenceScale(Vec2 screen);
    // The orthographic size that shows at least 7.5 x 13.34 units: h / ReferenceScale / 2 / 100.
    static float FitOrthographicSize(Vec2 screen);

    void Serialize(Archive& ar) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
