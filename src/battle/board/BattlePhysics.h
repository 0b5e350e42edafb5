#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {
class PhysicsMaterial2D;
}

// The board's physics settings, fixed here once.
class BattlePhysics {
  public:
    // The ball table's launch forces act for exactly one step (dv = force / mass * step), so the force
    // values are tuned to this step: 350 at mass 1 gives 7 units per second.
    static constexpr float kFixedStep = engine::Time::kFixedDelta;
    // One world unit is 100 reference pixels; a board about 13 units tall reads best at Earth gravity.
    static constexpr engine::Vec2 kGravity{0, -9.81f};

    // Object tags. Pegs and blocks are what the rules test; balls and the guide are ours.
    static constexpr std::string_view kTagPeg = "PEG";
    static constexpr std::string_view kTagBlock = "PEG_BLOCK";
    static constexpr std::string_view kTagBall = "BALL";
    static constexpr std::string_view kTagGuide = "BALL_GUIDE";
    static constexpr std::string_view kTagEditorBG = "PEG_BG";

    // Collider sizes in local units (pegs rest at scale 0.5, balls at half the table's scale): a peg is
    // 0.28 wide on screen and a normal ball 0.28, so pegs about 0.6 apart leave a ball a clear path.
    static constexpr float kPegRadius = 0.28f;
    static constexpr engine::Vec2 kPegBoxSize{0.5f, 0.5f};
    static constexpr float kBallRadius = 0.28f;

    // Pegs and blocks do not bounce or grip: the ball's own material (bounce 0.6, friction 0 in the table)
    // decides each contact, since Box2D takes the larger bounciness and the mean friction.
    static constexpr float kPegBounce = 0, kPegFriction = 0;
    static constexpr float kBlockBounce = 0, kBlockFriction = 0;

    // The materials by name, made on first use: "Ball" is shared by the main ball and its copies (the table
    // values are written into it), "BallGuide" is the aim preview's own, "Peg" and "Block" are fixed.
    static std::shared_ptr<engine::PhysicsMaterial2D> BallMaterial();
    static std::shared_ptr<engine::PhysicsMaterial2D> GuideMaterial();
    static std::shared_ptr<engine::PhysicsMaterial2D> PegMaterial();
    static std::shared_ptr<engine::PhysicsMaterial2D> BlockMaterial();

    // Gravity, materials and the collision filter: balls touch pegs and blocks only, never each other,
    // the guide or a parked ball; the guide touches pegs and blocks only (its trajectory would otherwise
    // start on the parked ball); the editor's backdrop touches nothing.
    static void Apply();
};
