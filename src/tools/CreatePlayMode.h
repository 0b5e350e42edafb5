#pragma once

#include "battle/board/PegManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class AimGuide;
class Ball;
class Peg_Map;
namespace engine {
class Camera;
class GameObject;
class LineRenderer;
class Rigidbody2D;
class TrailRenderer;
}  // namespace engine

// Test play of the board editor: a reduced shot controller on a copy of the edited board. Readies the ball
// at the board's launch point, aims it straight at the touch with the game's simulated guide, launches it
// only when a touch that began on the board ends, and readies it again when it reaches the bottom, leaves
// the play area, stays in flight too long, or the reset key (R) is pressed. No hits, damage or turns.
class CreatePlayMode : public engine::Component {
  public:
    using E_PEGFIELD_STATE = PegManager::E_PEGFIELD_STATE;
    static constexpr float kStartDelay = 0.1f;
    static constexpr int kGuideSteps = PegManager::kGuideSteps;
    static constexpr float kAimLineLength = 3.0f;
    // A ball further than this from the launch point has left the board through a gap.
    static constexpr float kEscapeDistance = 12.0f;
    static constexpr float kMaxShotSeconds = PegManager::kMaxShotSeconds;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<Peg_Map> pegMap;
    engine::Ref<Ball> ball;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Rigidbody2D> ballLine;
    engine::Ref<engine::GameObject> trCollGuide;
    engine::Ref<engine::TrailRenderer> trail;
    E_PEGFIELD_STATE pegFieldState = E_PEGFIELD_STATE::READY;
    bool isInit = false;
    bool isBallReady = false;
    engine::Vec3 beMousePos{};
    bool isBallGuide = true;
    float addForce = 50;

    // Starts test play on `map` after kStartDelay, or stops it (a start still waiting is called off).
    void SetPlayMode(bool play, Peg_Map* map);
    void InitMap();
    void SetReadyBall();
    void ShootBall();

    bool IsMouseTouchDown() const;
    bool IsMouseTouchUp() const;
    engine::Vec3 GetMouseTouchPos() const;
    // Points of the last guide trajectory.
    int GetGuidePointCount() const;
    // Test play is waiting for its start timer.
    bool IsStarting() const { return starting_; }

    void Serialize(engine::Archive& ar) override;
    void Awake() override;
    void Update() override;

  private:
    engine::Vec3 TouchWorldPoint() const;
    engine::Vec3 LaunchPoint() const;
    AimGuide Guide() const;
    void ShowPlayObjects(bool show);
    void ResetGuideBody();
    void DrawGuide();
    bool BallLost() const;

    engine::Ref<Peg_Map> pendingMap_;
    bool starting_ = false;
    float shotSeconds_ = 0;
};
