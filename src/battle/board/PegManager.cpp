/*
 * Runs the peg board through a turn: it builds the board, queues the run's balls, readies the
 * front one, steers the aim by touch, launches it and counts its hits. InitPeg tears the old board
 * down; InitMap builds the next and sets isInit, without which touches are ignored. pegFieldState
 * then gates the loop: SetReadyBall sets READY, ShootBall SHOOT and EndBall END. Balls in flight
 * report hits and ask for copies, and CheckEndBall closes the shot once no ball is active, handing
 * the turn to the field.
 */
#include "battle/board/PegManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleTypes.h"
#include "battle/GameScenePopups.h"
#include "battle/board/AimGuide.h"
#include "battle/board/Ball.h"
#include "battle/board/BattlePhysics.h"
#include "battle/board/E_BALL.h"
#include "battle/field/GameField.h"
#include "battle/BattleEvents.h"
#include "battle/GameScene.h"
#include "battle/board/Peg.h"
#include "battle/board/Peg_Map.h"
#include "battle/units/Player.h"
#include "battle/units/PlayerUI.h"
#include "core/GameResources.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tween.h"
#include "profile/GameManager.h"
#include "profile/UserData.h"

namespace {

constexpr int kAbilityDurable = 107;
constexpr int kAbilityReloadHeal = 113;
constexpr int kAbilityMoreTrash = 117;
constexpr int kAbilityRefreshHeal = 10027;

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
template <class T>
void SetActive(const engine::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void RegisterPegManager() {
    engine::TypeRegistry::Register<PegManager>("PegManager");
}

void PegManager::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pegField", pegField);
    engine::Field(ar, "trBlock_Bottom", trBlock_Bottom);
    engine::Field(ar, "parentMap", parentMap);
    engine::Field(ar, "parentCloneBall", parentCloneBall);
    engine::Field(ar, "ball", ball);
    engine::Field(ar, "lineRenderer", lineRenderer);
    engine::Field(ar, "ballLine", ballLine);
    engine::Field(ar, "trCollGuide", trCollGuide);
    engine::Field(ar, "trail", trail);
    engine::Field(ar, "list_RoadIcon", list_RoadIcon);
    engine::Field(ar, "list_RoadBG", list_RoadBG);
    engine::Field(ar, "list_RoadFire", list_RoadFire);
}

void PegManager::Awake() {
    BattlePhysics::Apply();
    Guide().Prepare([this] { isBallGuide = false; });
    if (pegField) {
        pegField->ForEachInTree([](engine::GameObject* o) {
            if (!o->CompareTag(BattlePhysics::kTagBlock)) return;
            for (auto* c : o->GetComponents<engine::Collider2D>())
                c->SetSharedMaterial(BattlePhysics::BlockMaterial());
        });
    }
    if (ball) ball->SetPegManager(this);
}

Player* PegManager::FieldPlayer() const {
    GameField* f = field_.Get();
    return f ? f->player.Get() : nullptr;
}

// Falls back to BattleEvents::None() so that callers can notify without a null check when no field
// is set.
BattleEvents& PegManager::Events() const {
    if (GameField* f = field_.Get()) return f->Events();
    return BattleEvents::None();
}

Peg_Map* PegManager::GetMap() const {
    return pegMap.Get();
}

// --- game flow

void PegManager::InitAbility() {
    isPegCri = false;
    pegCollCount = 0;
    bombCount = 0;
    // InitMap sets this again from the ability, so InitAbility has to run before InitMap or the
    // durability is lost.
    pegDurable = 0;
    trashCount = 0;
    // One discard needs no ability; an ability value of 2 raises the limit to 3, and IsTrash
    // allows discards while trashCount is below it.
    trashMaxCount =
        1 + (GameManager::IsAbilityActive(kAbilityMoreTrash) ? GameManager::GetAbilityValue(kAbilityMoreTrash)
                                                             : 0);
    ability_BoundingCount.clear();
    if (ball) ball->InitBallCount();
}

void PegManager::ClearBoardBalls() {
    for (auto& c : listCloneBall)
        if (c) engine::GameObject::Destroy(c->gameObject());
    listCloneBall.clear();
}

void PegManager::InitPeg() {
    if (mapObject) engine::GameObject::Destroy(mapObject.Get());
    mapObject = nullptr;
    pegMap = nullptr;
    ClearBoardBalls();
    Guide().Hide();
    SetActive(ball, false);
    for (auto& bg : list_RoadBG) SetActive(bg, false);
    reloadCount = 0;
    refreshCount = 0;
    isInit = false;
    isBallReady = false;
}

bool PegManager::InitMap(int mapIdx) {
    const std::string path = GameResources::MapPath(mapIdx);
    std::string error;
    auto tpl = GameResources::GetMapObject(mapIdx);
    engine::GameObject* board = tpl ? engine::Templates::Instantiate(*tpl, parentMap.Get(), &error) : nullptr;
    // A missing template, a failed instantiation and a root without Peg_Map all end in the null
    // check below, which also destroys a board that was built.
    Peg_Map* map = board ? board->GetComponent<Peg_Map>() : nullptr;
    if (!map) {
        engine::LogError("PegManager: no board at " + path + (error.empty() ? "" : ": " + error));
        if (board) engine::GameObject::Destroy(board);
        return false;
    }
    mapObject = board;
    pegMap = map;
    map->InitMap(this);
    SetActive(pegField, true);
    // Counts as a reload too: after InitPeg has zeroed the counter, reloadCount is 1 for the first
    // queue.
    ReloadBall(true);
    if (listBallData.empty()) {
        engine::LogError("PegManager: the run has no ball to shoot");
        return false;
    }
    SetReadyBall(listBallData[0]->GetIdx(), listBallData[0]->GetLevel());
    isInit = true;
    if (GameManager::IsAbilityActive(kAbilityDurable))
        pegDurable = GameManager::GetAbilityValue(kAbilityDurable);
    return true;
}

engine::Vec3 PegManager::LaunchPoint() const {
    if (pegMap) return pegMap->GetStartPos();
    return ball ? ball->transform().position() : engine::Vec3{};
}

void PegManager::SetReadyBall(int ballIdx, int level) {
    // Automatic physics stepping stays off while the player aims; ShootBall switches it on again.
    engine::Physics::SetAutoSimulation(false);
    pegFieldState = E_PEGFIELD_STATE::READY;
    shotSeconds = 0;
    ClearBoardBalls();
    engine::Vec3 start = LaunchPoint();
    if (ball) {
        ball->SetBall(ballIdx, level);
        ball->SetReady(start);
    }
    if (ballLine && ball) {
        // The guide body is matched to the ball and gets its bounce, friction and force, so that
        // the drawn path bends off obstacles as this ball would.
        Guide().MatchBody(*ball);
        if (ball->rigid) {
            auto& from = ball->rigid->sharedMaterial();
            auto& to = ballLine->sharedMaterial();
            if (from && to) {
                to->SetBounciness(from->bounciness());
                to->SetFriction(from->friction());
            }
        }
        ballLineForce = ball->GetForce();
    }
    Guide().ShowStub(start, kAimStubLength);
    if (trail) trail->Clear();
    refreshCount = 0;
    InitPegCollCount();
    SetPegCri(false);
}

// Refills the queue from the run's ball list and sends InitNextBall last, so that listeners see
// the order after shuffling.
void PegManager::ReloadBall(bool shuffle) {
    ++reloadCount;
    listBallData.clear();
    for (auto& b : UserData::Instance().StageData().GetList_Ball()) {
        if (!b) continue;
        if (b->GetIdx() == E_BALL::HEALING) {
            const auto* info = TableManager::Data_Ball.GetInfo(E_BALL::HEALING);
            // A healing ball is left out once its count reaches the table value for its level:
            // with a value of 3, counts 0 to 2 stay in and 3 drops out.
            if (info && b->Count() >= info->GetAbility_Value(b->GetLevel())) continue;
        }
        listBallData.push_back(b);
    }
    if (shuffle) GameUtil::ShuffleList(listBallData);
    Events().InitNextBall();
}

// Readies the front ball or, when the queue is empty, refills it and spends the turn on the
// reload: the field gets EndPlayerAttack after kReloadDelay, and no ball is readied here.
void PegManager::NextBall() {
    BattleEvents& hud = Events();
    if (!listBallData.empty()) {
        hud.RemoveNextBall(0);
        SetReadyBall(listBallData[0]->GetIdx(), listBallData[0]->GetLevel());
        auto& run = UserData::Instance().StageData();
        // The popup is tried last in the condition and the pref is written only when it showed, so
        // a failed attempt can be repeated at a later ball.
        if (run.GetChapter() == 1 && run.GetStage() == 101 && engine::Prefs::GetInt("Tuto_Pin", 0) == 0 &&
            ShowPopup_Tuto_Pininfo())
            engine::Prefs::SetInt("Tuto_Pin", 99);
        return;
    }
    ReloadBall(true);
    GameField* field = field_.Get();
    if (field) field->isReload = true;
    Player* player = FieldPlayer();
    if (player && GameManager::IsAbilityActive(kAbilityReloadHeal))
        player->AddHP_Percent(GameManager::GetAbilityValue(kAbilityReloadHeal));
    if (player) {
        engine::Vec3 p = player->transform().position();
        hud.ShowBattleDmg({p.x + 0.4f, p.y + 0.6f, 0}, LocalizationManager::Instance().GetLocal("str_reload"),
                          engine::Color::White());
    }
    hud.StartReloadAni();
    engine::Tween::Value(0, 1, kReloadDelay, nullptr).SetTarget(gameObject()).OnComplete([this] {
        if (GameField* f = field_.Get()) f->EndPlayerAttack();
    });
}

bool PegManager::ShowPopup_Tuto_Pininfo() {
    // Without the popup nothing shows, so the explanation stays unseen for a build that has it.
    return GameScenePopups::Get().ShowPopup_Tuto_Pininfo();
}

void PegManager::RemoveBall(int order) {
    if (order >= 0 && order < static_cast<int>(listBallData.size()))
        listBallData.erase(listBallData.begin() + order);
    Events().HideCurrentBall();
}

void PegManager::TrashChangeBall() {
    // Discarding needs a discard left and a ball still being aimed; the road ball cannot be thrown
    // away.
    if (!IsTrash() || pegFieldState != E_PEGFIELD_STATE::READY || !ball || ball->GetIdx() == E_BALL::ROAD)
        return;
    // Leaving READY blocks touches and a second discard until SetReadyBall restores it; if this
    // was the last ball, NextBall reloads instead and leaves the state at WAIT.
    pegFieldState = E_PEGFIELD_STATE::WAIT;
    RemoveBall(0);
    SetActive(ball, false);
    Guide().Hide();
    isBallReady = false;
    ++trashCount;
    NextBall();
}

void PegManager::HidePeg() {
    if (pegMap) pegMap->HidePegRoad();
}

int PegManager::GetPegDmg(bool equip) const {
    int dmg = 0;
    if (ball) {
        if (const auto* info = TableManager::Data_Ball.GetInfo(ball->GetIdx())) {
            // The critical value applies to the whole shot, earlier hits included, because the
            // product is computed anew: 5 hits at attack 3 give 15, at critical 6 they give 30.
            int per = isPegCri ? info->GetCri(ball->GetLevel()) : info->GetAtk(ball->GetLevel());
            dmg = per * pegCollCount;
        }
    }
    if (equip) dmg += UserData::Instance().StageData().GetPlayerAtk();
    return dmg;
}

// --- called by the balls

void PegManager::AddPegCollCount() {
    ++pegCollCount;
    Player* p = FieldPlayer();
    if (p && p->playerUI) p->playerUI->RedrawAtkDmg(GetPegDmg(true));
}

void PegManager::InitPegCollCount() {
    pegCollCount = 0;
    Player* p = FieldPlayer();
    if (p && p->playerUI) p->playerUI->RedrawAtkDmg(GetPegDmg(true));
}

void PegManager::SetPegCri(bool cri) {
    bool changed = cri != isPegCri;
    // Stored before the redraw because the pegs take their colour from the shot's critical state.
    isPegCri = cri;
    if (changed && pegMap) pegMap->DrawPegAll();
}

void PegManager::SetRefreshPeg(Peg* peg) {
    if (!pegMap) return;
    if (GameManager::IsAbilityActive(kAbilityRefreshHeal)) {
        if (Player* p = FieldPlayer()) p->AddHP_Percent(GameManager::GetAbilityValue(kAbilityRefreshHeal));
    }
    pegMap->SetRefreshPeg(peg);
    ++refreshCount;
    Events().PlaySfx("sfx_pin_refresh");
}

// Adds to the ability's counter and returns true when it reaches the ability's value, then starts
// from 0 with any surplus dropped: with a value of 3 and a count of 2, adding 5 fires once and
// leaves 0. Whether the ability is active is not checked here.
bool PegManager::AddAbility_BoundingCount(int abilityIdx, int addCount) {
    int& c = ability_BoundingCount[abilityIdx];
    c += addCount;
    if (c >= GameManager::GetAbilityValue(abilityIdx)) {
        c = 0;
        return true;
    }
    return false;
}

int PegManager::GetAbility_BoundingCount(int abilityIdx) const {
    auto it = ability_BoundingCount.find(abilityIdx);
    return it == ability_BoundingCount.end() ? 0 : it->second;
}

Ball* PegManager::CreateCopyBall(int copyCount, Ball* source) {
    if (!source) source = ball.Get();
    if (!source || !ball) return nullptr;
    int live = 0;
    for (auto& c : listCloneBall)
        if (c && c->gameObject()->activeSelf()) ++live;
    if (live >= kMaxCloneBalls) {
        engine::LogErrorOnce("PegManager.CopyCap",
                             "PegManager: copy balls capped at " + std::to_string(kMaxCloneBalls));
        return nullptr;
    }
    // Cloned from the ball that copies, which is in flight and active, so the copy starts where the contact
    // happened (the main ball may already have left the board).
    engine::Vec3 at = source->transform().position();
    engine::GameObject* go = engine::Instantiate(source->gameObject(), parentCloneBall.Get());
    Ball* copy = go ? go->GetComponent<Ball>() : nullptr;
    if (!copy) {
        if (go) engine::GameObject::Destroy(go);
        return nullptr;
    }
    go->SetActive(true);
    // The copy waits motionless and kinematic, so physics does not carry it off before it is
    // launched.
    if (copy->rigid) {
        copy->rigid->SetBodyType(engine::RigidbodyType2D::Kinematic);
        copy->rigid->SetVelocity({0, 0});
    }
    copy->transform().SetPosition(at);
    copy->SetPegManager(this);
    // Kind and level come from the main ball, whichever ball was cloned.
    copy->SetBall(ball->GetIdx(), ball->GetLevel());
    copy->SetCreateCopyBallCount(copyCount);
    listCloneBall.push_back(copy);
    return copy;
}

// A ball counts as gone when its object is inactive, so it must be deactivated before this call or
// the shot stays open.
void PegManager::CheckEndBall() {
    if (ball && ball->gameObject()->activeSelf()) return;
    for (auto& c : listCloneBall)
        if (c && c->gameObject()->activeSelf()) return;
    EndBall();
}

void PegManager::EndBall() {
    // Once per shot: a second exit in the same step must not start a second turn.
    if (pegFieldState != E_PEGFIELD_STATE::SHOOT) return;
    // Set before the clean-up and the field's bomb phase, so calls that come back here meanwhile
    // return at once.
    pegFieldState = E_PEGFIELD_STATE::END;
    ClearBoardBalls();
    if (GameField* f = field_.Get()) f->StartBombAttack();
    if (Player* p = FieldPlayer()) p->ShowReadyEff(false, true);
}

void PegManager::Update() {
    if (pegFieldState != E_PEGFIELD_STATE::SHOOT) return;
    shotSeconds += engine::Time::deltaTime();
    if (shotSeconds <= kMaxShotSeconds) return;
    engine::LogInfo("PegManager: the shot ran out of time; clearing the board");
    // Restarting the clock keeps this branch from running again on the next frame if the shot does
    // not close at once.
    shotSeconds = 0;
    // The balls are gathered first because one leaving the board can bring about EndBall, whose
    // ClearBoardBalls empties listCloneBall and would break a loop over it.
    std::vector<Ball*> flying;
    for (auto& c : listCloneBall)
        if (c && c->IsShoot()) flying.push_back(c.Get());
    if (ball && ball->IsShoot()) flying.push_back(ball.Get());
    for (Ball* b : flying) b->TakeOffBoard();
}

// --- touches

engine::Vec3 PegManager::GetMouseTouchPos() const {
    return AimGuide::TouchScreenPos();
}

AimGuide PegManager::Guide() const {
    return {ballLine.Get(), lineRenderer.Get(), trCollGuide.Get()};
}

engine::Vec3 PegManager::TouchWorldPoint() const {
    // The scene camera, or the engine's main camera where the battle runs without the game scene.
    GameScene* scene = GameScene::GetInstanceOrigin();
    return AimGuide::TouchWorldPoint(scene && scene->mainCamera ? scene->mainCamera.Get()
                                                                : engine::Camera::main());
}

void PegManager::ResetGuideBody() {
    Guide().ResetBody(LaunchPoint());
}

void PegManager::OnTriggerDown() {
    if (!isInit || pegFieldState != E_PEGFIELD_STATE::READY) return;
    // Must be set before OnTriggerMove, which ignores touches without it.
    isBallReady = true;
    Guide().ShowAim();
    // Turns the ball straight toward the touch and stores that point, so the OnTriggerMove after
    // it sees no movement for a resting finger and keeps the angle.
    SetBallTouchAngle();
    OnTriggerMove();
    Events().HideGuideTuto();
}

void PegManager::SetBallTouchAngle() {
    engine::Vec3 p = TouchWorldPoint();
    ResetGuideBody();
    Guide().SetAngle(ball.Get(), AimGuide::AngleTo(LaunchPoint(), p));
    beMousePos = p;
    DrawGuide();
}

void PegManager::OnTriggerMove() {
    if (!isInit || pegFieldState != E_PEGFIELD_STATE::READY || !isBallReady) return;
    engine::Vec3 p = TouchWorldPoint();
    engine::Vec3 prev = beMousePos;
    beMousePos = p;
    ResetGuideBody();
    // Steering is relative to the last touch, and vertical drag counts in opposite senses on the
    // two halves: moving up by 0.2 gives +0.2 at x 1 but -0.2 at x -1, which is +6 and -6 degrees
    // at 30 per unit.
    float delta = (p.x - prev.x) + (p.x >= 0 ? p.y - prev.y : prev.y - p.y);
    if (ball) {
        auto& tr = ball->transform();
        tr.SetRotation(tr.rotation() + kSteerDegreesPerUnit * delta);
        // The guide line has to share the ball's rotation, or the drawn path would differ from the
        // shot.
        if (ballLine) ballLine->transform().SetRotation(tr.rotation());
    }
    DrawGuide();
}

void PegManager::DrawGuide() {
    Guide().Draw(LaunchPoint(), ballLineForce, kGuideSteps, isBallGuide);
}

int PegManager::GetGuidePointCount() const {
    return Guide().PointCount();
}

// A release launches only after a press on the board has set isBallReady, so a stray or repeated
// release does nothing.
void PegManager::OnTriggerUp() {
    if (!isInit || pegFieldState != E_PEGFIELD_STATE::READY || !isBallReady) return;
    isBallReady = false;
    ShootBall();
}

void PegManager::ShootBall() {
    engine::Physics::SetAutoSimulation(true);
    // Set before the ball starts, because EndBall ignores a shot that is not in this state and
    // Update times the shot by it.
    pegFieldState = E_PEGFIELD_STATE::SHOOT;
    shotSeconds = 0;
    if (ball) ball->StartShoot();
    Guide().Hide();
}

void PegManager::SetField(GameField* field) {
    field_ = field;
}

GameField* PegManager::Field() const {
    return field_.Get();
}
