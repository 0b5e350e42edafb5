#include "tools/CreatePlayMode.h"

#include <cmath>

#include "battle/board/Ball.h"
#include "battle/board/Ball_Guide.h"
#include "battle/board/BattlePhysics.h"
#include "battle/board/Peg_Map.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tools/ToolsTypes.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

template <class T>
void SetActive(const engine::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
template <class T>
void SetParentActive(const engine::Ref<T>& c, bool on) {
    if (c && c->gameObject()->parent()) c->gameObject()->parent()->SetActive(on);
}

}  // namespace

void RegisterCreatePlayMode() {
    engine::TypeRegistry::Register<CreatePlayMode>("CreatePlayMode");
}

void CreatePlayMode::Serialize(engine::Archive& ar) {
    engine::Field(ar, "mainCamera", mainCamera);
    engine::Field(ar, "pegMap", pegMap);
    engine::Field(ar, "ball", ball);
    engine::Field(ar, "lineRenderer", lineRenderer);
    engine::Field(ar, "ballLine", ballLine);
    engine::Field(ar, "trCollGuide", trCollGuide);
    engine::Field(ar, "trail", trail);
    engine::Field(ar, "addForce", addForce);
}

void CreatePlayMode::Awake() {
    BattlePhysics::Apply();
    if (ballLine) {
        ballLine->SetStepsAlone(true);
        ballLine->SetSharedMaterial(engine::PhysicsMaterial2D::Create());
        if (auto* guide = ballLine->gameObject()->GetComponent<Ball_Guide>())
            guide->onFirstContact = [this] { isBallGuide = false; };
    }
    if (ball) ball->editorReadyBall = [this](Ball&) { SetReadyBall(); };
}

void CreatePlayMode::SetPlayMode(bool play, Peg_Map* map) {
    // Whatever was waiting to start is called off: its board copy may be gone by the time it fires.
    engine::TweenManager::KillTarget(gameObject());
    starting_ = false;
    if (!play) {
        isInit = false;
        isBallReady = false;
        pegMap = nullptr;
        pendingMap_ = nullptr;
        ShowPlayObjects(false);
        engine::Physics::SetAutoSimulation(true);
        return;
    }
    pendingMap_ = map;
    starting_ = true;
    engine::Tween::Value(0, 1, kStartDelay, nullptr).SetTarget(gameObject()).OnComplete([this] {
        starting_ = false;
        if (!pendingMap_) return;
        pegMap = pendingMap_.Get();
        InitMap();
        ShowPlayObjects(true);
    });
}

void CreatePlayMode::ShowPlayObjects(bool show) {
    SetParentActive(ball, show);
    SetParentActive(lineRenderer, show);
}

void CreatePlayMode::InitMap() {
    if (!pegMap) return;
    pegMap->InitMap();
    SetReadyBall();
    isInit = true;
}

engine::Vec3 CreatePlayMode::LaunchPoint() const {
    if (pegMap) return pegMap->GetStartPos();
    return ball ? ball->transform().position() : engine::Vec3{};
}

void CreatePlayMode::SetReadyBall() {
    engine::Physics::SetAutoSimulation(false);
    pegFieldState = E_PEGFIELD_STATE::READY;
    isBallReady = false;
    shotSeconds_ = 0;
    const engine::Vec3 start = LaunchPoint();
    if (ballLine && ball && ball->rigid) {
        ballLine->SetMass(ball->rigid->mass());
        ballLine->SetGravityScale(ball->rigid->gravityScale());
        ballLine->transform().SetLocalScale(ball->transform().localScale());
    }
    if (ball) ball->SetReady(start);
    if (lineRenderer) {
        auto& tr = lineRenderer->transform();
        tr.SetPosition(start);
        tr.SetRotation(180);
        lineRenderer->gameObject()->SetActive(true);
        lineRenderer->SetPositions({{0, 0, 0}, {0, kAimLineLength, 0}});
    }
    if (trail) trail->Clear();
}

engine::Vec3 CreatePlayMode::GetMouseTouchPos() const {
    if (!engine::Input::pointerHeld() && !engine::Input::pointerUp()) return {};
    engine::Vec2 p = engine::Input::pointerPosition();
    return {p.x, p.y, 0};
}

bool CreatePlayMode::IsMouseTouchDown() const {
    return engine::Input::pointerDown();
}

bool CreatePlayMode::IsMouseTouchUp() const {
    return engine::Input::pointerUp();
}

engine::Vec3 CreatePlayMode::TouchWorldPoint() const {
    engine::Camera* cam = mainCamera ? mainCamera.Get() : engine::Camera::main();
    if (!cam) return {};
    engine::Vec3 w = cam->ScreenToWorldPoint(GetMouseTouchPos());
    engine::Vec3 c = cam->transform().position();
    return {w.x - c.x, w.y - c.y, 0};
}

void CreatePlayMode::ResetGuideBody() {
    if (!ballLine) return;
    ballLine->SetBodyType(engine::RigidbodyType2D::Kinematic);
    ballLine->SetVelocity({0, 0});
    ballLine->SetAngularVelocity(0);
    ballLine->transform().SetPosition(LaunchPoint());
    ballLine->gameObject()->SetActive(false);
}

void CreatePlayMode::DrawGuide() {
    if (!ballLine || !lineRenderer) return;
    ballLine->gameObject()->SetActive(true);
    ballLine->SetBodyType(engine::RigidbodyType2D::Dynamic);
    ballLine->AddRelativeForce({0, addForce}, engine::ForceMode2D::Force);
    isBallGuide = true;
    lineRenderer->positions.clear();
    const engine::Vec3 launch = LaunchPoint();
    engine::Vec3 g{};
    for (int i = 0; i < kGuideSteps; ++i) {
        g = ballLine->transform().position();
        lineRenderer->positions.push_back({launch.x - g.x, launch.y - g.y, 0});
        engine::Physics::SimulateAlone(BattlePhysics::kFixedStep);
        if (!isBallGuide) break;
    }
    if (trCollGuide) trCollGuide->transform().SetPosition({g.x, g.y, 0});
}

int CreatePlayMode::GetGuidePointCount() const {
    return lineRenderer ? lineRenderer->positionCount() : 0;
}

void CreatePlayMode::ShootBall() {
    engine::Physics::SetAutoSimulation(true);
    pegFieldState = E_PEGFIELD_STATE::SHOOT;
    shotSeconds_ = 0;
    // The ball's launch force is its table row's, which the editor copied into addForce.
    if (ball) ball->StartShoot();
    SetActive(ballLine, false);
    SetActive(lineRenderer, false);
    SetActive(trCollGuide, false);
}

bool CreatePlayMode::BallLost() const {
    if (!ball || !ball->gameObject()->activeSelf()) return true;
    const engine::Vec3 p = ball->transform().position(), s = LaunchPoint();
    const float dx = p.x - s.x, dy = p.y - s.y;
    return dx * dx + dy * dy > kEscapeDistance * kEscapeDistance || shotSeconds_ > kMaxShotSeconds;
}

void CreatePlayMode::Update() {
    if (!isInit) return;
    if (engine::Input::GetKeyDown(engine::Key::R)) {
        SetReadyBall();
        return;
    }
    if (pegFieldState == E_PEGFIELD_STATE::SHOOT) {
        shotSeconds_ += engine::Time::deltaTime();
        if (BallLost()) SetReadyBall();
        return;
    }
    if (pegFieldState != E_PEGFIELD_STATE::READY) return;

    const engine::Vec3 p = TouchWorldPoint();
    if (IsMouseTouchDown()) {
        if (p == beMousePos) return;
        beMousePos = p;
        for (const engine::Collider2D* c : engine::Physics::OverlapPointAll({p.x, p.y})) {
            if (!c->gameObject()->CompareTag(BattlePhysics::kTagEditorBG)) continue;
            isBallReady = true;
            SetActive(lineRenderer, true);
            SetActive(trCollGuide, true);
            break;
        }
        return;
    }
    if (IsMouseTouchUp()) {
        // Only a touch that began on the board launches: a tap on a button must not.
        if (!isBallReady) return;
        isBallReady = false;
        ShootBall();
        return;
    }
    if (!isBallReady || !engine::Input::pointerHeld() || p == beMousePos) return;
    ResetGuideBody();
    const engine::Vec3 launch = LaunchPoint();
    const float angle = std::atan2(p.y - launch.y, p.x - launch.x) * kRadToDeg - 90;
    if (ball) ball->transform().SetRotation(angle);
    if (ballLine) ballLine->transform().SetRotation(angle);
    beMousePos = p;
    DrawGuide();
}
