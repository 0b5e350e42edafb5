#pragma once

#include <functional>

#include "engine/core/Math.h"

class Ball;
namespace engine {
class Camera;
class GameObject;
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

// The aim of a ready ball: the aim line, the guide body whose simulated flight the line draws, and the
// marker left at the flight's last point. Holds no state of its own, so a shot controller makes one over
// its wired parts whenever it needs it; any part may be missing.
class AimGuide {
  public:
    AimGuide(engine::Rigidbody2D* body, engine::LineRenderer* line, engine::GameObject* marker)
        : body_(body), line_(line), marker_(marker) {}

    // Screen position of the first touch (z 0), or zero when no finger is down.
    static engine::Vec3 TouchScreenPos();
    // The touch in world space relative to `cam` (zero without a camera).
    static engine::Vec3 TouchWorldPoint(engine::Camera* cam);
    // Rotation (degrees) that points a ball at `launch` towards `target`.
    static float AngleTo(const engine::Vec3& launch, const engine::Vec3& target);

    // Steps the guide body alone and calls `onFirstContact` when its flight first touches the board.
    void Prepare(std::function<void()> onFirstContact) const;
    // Gives the guide body the ball's mass, gravity and scale.
    void MatchBody(const Ball& ball) const;
    // Back at the launch point, still and hidden, ready for the next drawing.
    void ResetBody(const engine::Vec3& launch) const;
    // Turns `ball` (if any) and the guide body to `angle`.
    void SetAngle(Ball* ball, float angle) const;
    // The short stub of the aim line at `start`, shown before the first touch.
    void ShowStub(const engine::Vec3& start, float length) const;
    // Launches the guide body with `force` and records up to `steps` points of its flight in the aim line.
    // Sets `inFlight` and stops after the step in which the first-contact callback cleared it.
    void Draw(const engine::Vec3& launch, float force, int steps, bool& inFlight) const;
    // Shows the aim line and the marker while a touch aims.
    void ShowAim() const;
    // Hides the line, the guide body and the marker.
    void Hide() const;
    // Points of the last drawing.
    int PointCount() const;

  private:
    engine::Rigidbody2D* body_;
    engine::LineRenderer* line_;
    engine::GameObject* marker_;
};
