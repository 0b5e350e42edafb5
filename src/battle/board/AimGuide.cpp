/*
 * Previews a shot by flying a guide body through the real physics and recording its path in the
 * aim line. The body has to be matched to the ball, reset to the launch point and turned to the
 * aim angle before Draw, which launches it from its current pose. The flight ends at the step
 * limit or when the first-contact callback clears the caller's flag.
 */
#include "battle/board/AimGuide.h"

#include <cmath>

#include "battle/board/Ball.h"
#include "battle/board/Ball_Guide.h"
#include "battle/board/BattlePhysics.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

engine::Vec3 AimGuide::TouchScreenPos() {
    // The release frame counts as a touch too, so the final aim can still be read when the finger
    // lifts.
    if (!engine::Input::pointerHeld() && !engine::Input::pointerUp()) return {};
    engine::Vec2 p = engine::Input::pointerPosition();
    return {p.x, p.y, 0};
}

engine::Vec3 AimGuide::TouchWorldPoint(engine::Camera* cam) {
    if (!cam) return {};
    engine::Vec3 w = cam->ScreenToWorldPoint(TouchScreenPos());
    // Taking off the camera position keeps the point independent of where the camera stands.
    engine::Vec3 c = cam->transform().position();
    return {w.x - c.x, w.y - c.y, 0};
}

float AimGuide::AngleTo(const engine::Vec3& launch, const engine::Vec3& target) {
    // atan2 measures from the x axis, but a ball launches along its own y axis, hence the 90: a
    // target straight above gives 90 - 90 = 0, one to the right gives -90.
    return std::atan2(target.y - launch.y, target.x - launch.x) * kRadToDeg - 90;
}

void AimGuide::Prepare(std::function<void()> onFirstContact) const {
    if (!body_) return;
    // The preview steps the guide alone among the board's statics: it touches nothing else anyway
    // (see BattlePhysics::Apply), and stepping the whole world 20 times per pointer move is costly.
    body_->SetStepsAlone(true);
    // A separate material, so the bounce and friction that SetBall writes into the ball's material
    // do not change the guide's.
    body_->SetSharedMaterial(engine::PhysicsMaterial2D::Create());
    if (auto* guide = body_->gameObject()->GetComponent<Ball_Guide>())
        guide->onFirstContact = std::move(onFirstContact);
}

void AimGuide::MatchBody(const Ball& ball) const {
    if (!body_) return;
    if (ball.rigid) {
        // The launch force is divided by the mass, so the guide needs the ball's mass to reach the
        // same speed.
        body_->SetMass(ball.rigid->mass());
        body_->SetGravityScale(ball.rigid->gravityScale());
    }
    body_->transform().SetLocalScale(ball.transform().localScale());
}

void AimGuide::ResetBody(const engine::Vec3& launch) const {
    if (!body_) return;
    body_->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Speed left from the last drawing would add to the next launch and bend the line.
    body_->SetVelocity({0, 0});
    body_->SetAngularVelocity(0);
    body_->transform().SetPosition(launch);
    body_->gameObject()->SetActive(false);
}

void AimGuide::SetAngle(Ball* ball, float angle) const {
    if (ball) ball->transform().SetRotation(angle);
    if (body_) body_->transform().SetRotation(angle);
}

void AimGuide::ShowStub(const engine::Vec3& start, float length) const {
    if (!line_) return;
    auto& tr = line_->transform();
    tr.SetPosition(start);
    // The half turn undoes the mirrored points that Draw stores.
    tr.SetRotation(180);
    line_->gameObject()->SetActive(true);
    line_->SetPositions({{0, 0, 0}, {0, length, 0}});
}

void AimGuide::Draw(const engine::Vec3& launch, float force, int steps, bool& inFlight) const {
    if (!body_ || !line_) return;
    body_->gameObject()->SetActive(true);
    // A force does not move a kinematic body, so the switch to dynamic must come first.
    body_->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body_->AddRelativeForce({0, force}, engine::ForceMode2D::Force);
    inFlight = true;
    line_->positions.clear();
    engine::Vec3 g{};
    for (int i = 0; i < steps; ++i) {
        g = body_->transform().position();
        // Stored as launch minus position, which ShowStub's half turn flips back: launch (0, 4)
        // and body (1, 3) store (-1, 1), drawn as (1, -1).
        line_->positions.push_back({launch.x - g.x, launch.y - g.y, 0});
        engine::Physics::SimulateAlone(BattlePhysics::kFixedStep);
        // The callback clears the flag during the step above, so the last point is the one before
        // contact.
        if (!inFlight) break;
    }
    // Placed once at the last point: moving it inside the loop would make every step re-sync every pose.
    if (marker_) marker_->transform().SetPosition({g.x, g.y, 0});
}

void AimGuide::ShowAim() const {
    if (line_) line_->gameObject()->SetActive(true);
    if (marker_) marker_->SetActive(true);
}

void AimGuide::Hide() const {
    if (body_) body_->gameObject()->SetActive(false);
    if (line_) line_->gameObject()->SetActive(false);
    if (marker_) marker_->SetActive(false);
}

int AimGuide::PointCount() const {
    return line_ ? line_->positionCount() : 0;
}
