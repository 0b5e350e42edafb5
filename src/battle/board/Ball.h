#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ICollisionHandler.h"

namespace TableInfo {
struct BallInfo;
}
namespace engine {
class SpriteRenderer;
class TrailRenderer;
class CircleCollider2D;
class Rigidbody2D;
class ParticleEmitter;
}  // namespace engine
class Peg;
class BattleEvents;
class PegManager;
class Player;

// The ball that falls through the board: the shot controller's main ball, its copies and the road ball.
// Takes its physics from the ball table, frees itself when it stops moving, and applies the contact rules
// of a shot (pegs, walls, exits) to the shot controller.
class Ball : public engine::Component, public engine::ICollisionHandler {
  public:
    // The watchdog: a ball that moves less than this per frame for kStuckSeconds re-enters the world.
    static constexpr float kStuckDistance = 0.003f;
    static constexpr float kStuckSeconds = 3.0f;
    // A ball re-entered this often in one shot is wedged for good and leaves through the middle exit.
    static constexpr int kMaxStuckResets = 3;
    static constexpr float kWallMinSpeed = 0.5f;
    static constexpr float kBounceImpulse = 3.0f;
    static constexpr float kBounceMaxSpeed = 10.0f;

    // The shot controller that owns this ball (set when it readies or copies it); none outside the battle.
    void SetPegManager(PegManager* manager);

    engine::Ref<engine::SpriteRenderer> spBall;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::CircleCollider2D> coll;
    engine::Ref<engine::Rigidbody2D> rigid;
    engine::Ref<engine::ParticleEmitter> particle_Ice;
    engine::Ref<engine::ParticleEmitter> particle_Shuriken;
    engine::Ref<engine::ParticleEmitter> particle_Meteor;

    // Makes this the given ball: table row, sprite, scale, force, mass, gravity, material, copies.
    void SetBall(int ballIdx, int level);
    // Parks the ball at `startPos`: kinematic, still, active, not in flight.
    void SetReady(engine::Vec3 startPos);
    // Dynamic, the launch force along the local up direction for one step, in flight.
    void StartShoot();
    void InitBallCount() { bounding_BombCount = 0; }
    // Ends this ball's part in the shot without an exit (wedged, or the shot ran out of time): a road ball is
    // readied again, any other ball counts as gone.
    void TakeOffBoard();

    // Test play of the board editor, set by the editor on its ball: the ball reached the editor's bottom
    // and is to be readied again.
    std::function<void(Ball&)> editorReadyBall;

    // The contact rules of a peg for a ball other than the road ball (kind, abilities, ball kind, copies).
    void SetPegAbility(Peg* peg);
    // What touching a peg of this kind gives the shot.
    void StartPegTypeAbility(Peg* peg);

    int CreateCopyBallCount() const { return createCopyBallCount; }
    void SetCreateCopyBallCount(int count) { createCopyBallCount = count; }
    int GetIdx() const { return ballIdx; }
    int GetLevel() const { return level; }
    float GetForce() const { return force; }
    bool IsShoot() const { return isShoot; }
    const TableInfo::BallInfo* GetBallInfo() const { return ballInfo; }
    int GetBoundingCount() const { return bounding_BombCount; }
    // The exit (1 to 3) the ball last left through; 0 before that or when it was taken off the board.
    int GetExitRoad() const { return exitRoad; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Update() override;
    void Serialize(engine::Archive& ar) override;

  private:
    void OnContactBattle(const engine::Collision2D& collision);
    void OnContactEditor(const engine::Collision2D& collision);
    void OnPeg(Peg* peg);
    void OnBlock(const engine::Collision2D& collision);
    void LeaveBoard(int road);
    void BlockHit();
    void BounceFrom(engine::Vec2 pegPos);
    void MakeBomb(Peg* peg);
    void SparkAround(Peg* peg);
    void MakeCopy();
    void ResetStuckWatch();
    PegManager* Manager() const;
    Player* FieldPlayer() const;
    BattleEvents& Events() const;
    engine::Ref<PegManager> pegManager;

    int ballIdx = 1;
    int level = 1;
    float force = 0;
    int bounding_BombCount = 0;
    bool isFirstPeg = false;
    int createCopyBallCount = 0;
    const TableInfo::BallInfo* ballInfo = nullptr;
    bool isShoot = false;
    float ballStopTimer = 0;
    double bePosDis = 0;
    engine::Vec2 ballPos{};
    int stuckResets = 0;
    int exitRoad = 0;
};
