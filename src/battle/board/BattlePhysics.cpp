/*
 * Finds or creates the named physics materials, sets gravity and lists the tag pairs that must not
 * collide. Apply asks for all four materials so that they exist under their names from then on.
 */
#include "battle/board/BattlePhysics.h"

#include <string>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace {

std::shared_ptr<engine::PhysicsMaterial2D> Named(const char* name, float friction, float bounce) {
    // A material already made is returned as it stands and the friction and bounce passed in go
    // unused, so values written later into "Ball" are not reset here.
    if (auto m = engine::PhysicsMaterial2D::Find(name)) return m;
    return engine::PhysicsMaterial2D::Create(name, friction, bounce);
}

}  // namespace

std::shared_ptr<engine::PhysicsMaterial2D> BattlePhysics::BallMaterial() {
    return Named("Ball", 0, 0.6f);
}
std::shared_ptr<engine::PhysicsMaterial2D> BattlePhysics::GuideMaterial() {
    return Named("BallGuide", 0, 0.6f);
}
std::shared_ptr<engine::PhysicsMaterial2D> BattlePhysics::PegMaterial() {
    return Named("Peg", kPegFriction, kPegBounce);
}
std::shared_ptr<engine::PhysicsMaterial2D> BattlePhysics::BlockMaterial() {
    return Named("Block", kBlockFriction, kBlockBounce);
}

void BattlePhysics::Apply() {
    using engine::Physics;
    Physics::SetGravity(kGravity);
    BallMaterial();
    GuideMaterial();
    PegMaterial();
    BlockMaterial();
    // Just the pairs to switch off are listed.
    Physics::SetCollision(kTagBall, kTagBall, false);
    Physics::SetCollision(kTagBall, kTagGuide, false);
    Physics::SetCollision(kTagGuide, kTagGuide, false);
    Physics::SetCollision(kTagBall, kTagEditorBG, false);
    Physics::SetCollision(kTagGuide, kTagEditorBG, false);
}
