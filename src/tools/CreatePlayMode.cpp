/*
 * Runs test play in two states. SetPlayMode arms a short timer whose callback takes over the board
 * and calls InitMap; until that sets isInit, Update does nothing. In READY automatic physics is
 * off, and a press on the backdrop, a drag and a release lead through the guide to ShootBall. In
 * SHOOT physics runs until the ball is lost or calls back, and SetReadyBall returns to READY.
 * Guide() builds a fresh AimGuide for each call over the same three scene objects.
 */
#include "tools/CreatePlayMode.h"

#include "battle/board/AimGuide.h"
#include "battle/board/Ball.h"
#include "battle/board/BattlePhysics.h"
#include "battle/board/Peg_Map.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tools/ToolsTypes.h"

namespace {

// Switches the parent, so whatever else hangs under it goes along. An unset reference or an object
// without a parent is left alone.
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
    Guide().Prepare([this] { isBallGuide = false; });
    // Lets the ball end its own shot: calling editorReadyBall readies it again without waiting for
    // BallLost.
    if (ball) ball->editorReadyBall = [this](Ball&) { SetReadyBall(); };
}

void CreatePlayMode::SetPlayMode(bool play, Peg_Map* map) {
    // Whatever was waiting to start is called off: its board copy may be gone by the time it fires.
    engine::TweenManager::KillTarget(gameObject());
    // The killed timer no longer reaches its callback, the other place that clears this flag.
    starting_ = false;
    if (!play) {
        isInit = false;
        isBallReady = false;
        pegMap = nullptr;
        pendingMap_ = nullptr;
        ShowPlayObjects(false);
        // SetReadyBall turns this engine-wide switch off, so leaving test play must turn it on
        // again.
        engine::Physics::SetAutoSimulation(true);
        return;
    }
    pendingMap_ = map;
    starting_ = true;
    // The timer is tied to this object so that KillTarget above can find it on the next call. The
    // board is held as a Ref and tested again when the timer fires, since it may be destroyed
    // meanwhile.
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

// The board is set up before SetReadyBall asks it for the start position. isInit comes last, so
// Update never runs on a half-prepared board.
void CreatePlayMode::InitMap() {
    if (!pegMap) return;
    pegMap->InitMap();
    SetReadyBall();
    isInit = true;
}

// Without a board the ball's own position stands in. BallLost then measures a distance of zero,
// and only the time limit can end the shot.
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
    if (ball && ball->rigid) Guide().MatchBody(*ball);
    if (ball) ball->SetReady(start);
    Guide().ShowStub(start, kAimLineLength);
    // Cleared after the ball has been sent back, so the jump to the start leaves no streak.
    if (trail) trail->Clear();
}

engine::Vec3 CreatePlayMode::GetMouseTouchPos() const {
    return AimGuide::TouchScreenPos();
}

AimGuide CreatePlayMode::Guide() const {
    return {ballLine.Get(), lineRenderer.Get(), trCollGuide.Get()};
}

bool CreatePlayMode::IsMouseTouchDown() const {
    return engine::Input::pointerDown();
}

bool CreatePlayMode::IsMouseTouchUp() const {
    return engine::Input::pointerUp();
}

engine::Vec3 CreatePlayMode::TouchWorldPoint() const {
    return AimGuide::TouchWorldPoint(mainCamera ? mainCamera.Get() : engine::Camera::main());
}

void CreatePlayMode::ResetGuideBody() {
    Guide().ResetBody(LaunchPoint());
}

void CreatePlayMode::DrawGuide() {
    Guide().Draw(LaunchPoint(), addForce, kGuideSteps, isBallGuide);
}

int CreatePlayMode::GetGuidePointCount() const {
    return Guide().PointCount();
}

void CreatePlayMode::ShootBall() {
    engine::Physics::SetAutoSimulation(true);
    pegFieldState = E_PEGFIELD_STATE::SHOOT;
    shotSeconds_ = 0;
    // The ball's launch force is its table row's, which the editor copied into addForce.
    if (ball) ball->StartShoot();
    Guide().Hide();
}

// Compares squares to spare the root: the limit of 12 becomes 144, so an offset of (8, 9) gives
// 145 and is lost, while (7, 9) gives 130 and is not. A missing or inactive ball counts as lost
// too.
bool CreatePlayMode::BallLost() const {
    if (!ball || !ball->gameObject()->activeSelf()) return true;
    const engine::Vec3 p = ball->transform().position(), s = LaunchPoint();
    const float dx = p.x - s.x, dy = p.y - s.y;
    return dx * dx + dy * dy > kEscapeDistance * kEscapeDistance || shotSeconds_ > kMaxShotSeconds;
}

void CreatePlayMode::Update() {
    if (!isInit) return;
    // Tested before the state, so the key works both while aiming and in flight.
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
            // One backdrop collider under the point is enough. Pegs are merely passed over, so a
            // press on a peg lying on the backdrop also starts an aim.
            if (!c->gameObject()->CompareTag(BattlePhysics::kTagEditorBG)) continue;
            isBallReady = true;
            Guide().ShowAim();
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
    // The trajectory is simulated again only when an accepted press has moved to a new point.
    if (!isBallReady || !engine::Input::pointerHeld() || p == beMousePos) return;
    // Order matters: the guide body goes back to the launch point, is turned toward the touch, and
    // only then is the path drawn from it.
    ResetGuideBody();
    Guide().SetAngle(ball.Get(), AimGuide::AngleTo(LaunchPoint(), p));
    beMousePos = p;
    DrawGuide();
}
