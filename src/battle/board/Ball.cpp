/*
 * Runs a ball from its table row through launch and contacts until it leaves the board. SetBall
 * comes first because it loads the launch force and body settings; SetReady then parks the ball
 * and StartShoot releases it. isShoot marks the flight: it gates the stuck watch and the battle
 * contacts, and leaving the battle board clears it. Peg contacts set off the peg's kind and the
 * active abilities through PegManager's shared counters, while blocks push the ball back or end
 * its flight. Without a PegManager, contacts take the shorter editor path.
 */
#include "battle/board/Ball.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleEvents.h"
#include "battle/BattleTypes.h"
#include "battle/board/BattlePhysics.h"
#include "battle/board/E_BALL.h"
#include "battle/effects/Eff_Battle.h"
#include "battle/effects/EffectManager.h"
#include "battle/field/GameField.h"
#include "battle/board/Peg.h"
#include "battle/board/PegManager.h"
#include "battle/board/Peg_Map.h"
#include "battle/units/Player.h"
#include "core/GameUtil.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTween.h"
#include "profile/GameManager.h"

namespace {

constexpr int kAbilityBlockHit = 102;
constexpr int kAbilityBottomHit = 10021;
constexpr int kAbilityHealPerContacts = 105;
constexpr int kAbilityBombPerContacts = 106;
constexpr int kAbilityBounce = 108;
constexpr int kAbilityRoadHeal = 112;
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr uint32_t kPinParticleWhite = 0xFFFFFFFF;

void ShowParticle(const engine::Ref<engine::ParticleEmitter>& p, bool on) {
    if (p) p->gameObject()->SetActive(on);
}

engine::Vec2 XY(engine::Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

void RegisterBall() {
    engine::TypeRegistry::Register<Ball>("Ball");
}

void Ball::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spBall", spBall);
    engine::Field(ar, "trail", trail);
    engine::Field(ar, "coll", coll);
    engine::Field(ar, "rigid", rigid);
    engine::Field(ar, "particle_Ice", particle_Ice);
    engine::Field(ar, "particle_Shuriken", particle_Shuriken);
    engine::Field(ar, "particle_Meteor", particle_Meteor);
}

PegManager* Ball::Manager() const {
    return pegManager.Get();
}

Player* Ball::FieldPlayer() const {
    return pegManager ? pegManager->FieldPlayer() : nullptr;
}

BattleEvents& Ball::Events() const {
    // Callers get an object to talk to even on a board without a manager, so they need no null
    // test.
    if (pegManager) return pegManager->Events();
    return BattleEvents::None();
}

void Ball::SetBall(int ballIdx_, int level_) {
    ballIdx = ballIdx_;
    level = level_;
    isFirstPeg = false;
    ballInfo = TableManager::Data_Ball.GetInfo(ballIdx);
    bounding_BombCount = 0;
    if (!ballInfo) engine::LogError("Ball: no ball row " + std::to_string(ballIdx));

    if (ballInfo) {
        if (spBall) spBall->SetSprite(engine::SpriteLibrary::Get(ballInfo->GetImg()));
        float s = ballInfo->GetScale();
        transform().SetLocalScale({s, s, 1});
        force = ballInfo->GetForce();
        if (rigid) {
            rigid->SetMass(ballInfo->GetMass());
            rigid->SetGravityScale(ballInfo->GetGravity());
            // The material must exist before bounce and friction are written to it below.
            if (!rigid->sharedMaterial()) rigid->SetSharedMaterial(BattlePhysics::BallMaterial());
            rigid->sharedMaterial()->SetBounciness(ballInfo->GetBounce());
            rigid->sharedMaterial()->SetFriction(ballInfo->GetFriction());
        }
    }
    // Stays zero for other balls and for a missing row, which keeps SetPegAbility from making
    // copies.
    createCopyBallCount = (ballIdx == E_BALL::COPY && ballInfo) ? ballInfo->GetAbility_Value(level) : 0;
    isShoot = false;
    ShowParticle(particle_Ice, ballIdx == E_BALL::ICE);
    ShowParticle(particle_Shuriken, ballIdx == E_BALL::SHURIKEN);
    ShowParticle(particle_Meteor, ballIdx == E_BALL::METEOR);
    if (trail) trail->SetEnabled(ballIdx != E_BALL::METEOR);
}

void Ball::SetReady(engine::Vec3 startPos) {
    if (rigid) {
        // Kinematic keeps gravity from pulling the waiting ball down, and the cleared speeds keep
        // the last flight from leaking into the next.
        rigid->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rigid->SetVelocity({0, 0});
        rigid->SetAngularVelocity(0);
    }
    transform().SetPosition({startPos.x, startPos.y, 0});
    gameObject()->SetActive(true);
    isShoot = false;
    stuckResets = 0;
    ResetStuckWatch();
}

void Ball::StartShoot() {
    bounding_BombCount = 0;
    if (rigid) {
        rigid->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // The force acts along the ball's own up direction, so the ball must be turned to its aim
        // before this call. The body has to be dynamic by now or the force is lost.
        rigid->AddRelativeForce({0, force}, engine::ForceMode2D::Force);
    }
    isShoot = true;
    stuckResets = 0;
    exitRoad = 0;
    ResetStuckWatch();
}

void Ball::ResetStuckWatch() {
    ballStopTimer = 0;
    engine::Vec3 p = transform().localPosition();
    ballPos = {p.x, p.y};
}

void Ball::Update() {
    if (!isShoot) return;
    engine::Vec3 p = transform().localPosition();
    engine::Vec2 now{p.x, p.y};
    double d = engine::Vec2::Distance(now, ballPos);
    bePosDis = d;
    // The distance is measured from the last anchor, not from the previous frame, so a slowly
    // creeping ball still counts as moving once it has gone far enough.
    if (d >= kStuckDistance) {
        ballPos = now;
        ballStopTimer = 0;
        return;
    }
    // Time adds up only while the ball stays near the anchor. stuckResets, by contrast, is not
    // cleared by movement, so the tries are counted over the whole shot.
    ballStopTimer += engine::Time::deltaTime();
    if (ballStopTimer <= kStuckSeconds) return;
    ballStopTimer = 0;
    // Switching the object off and on puts the body back into the world, but a ball balanced on a peg or
    // wedged between two would stay where it is: nudge it, and after a few tries take it off the board.
    if (++stuckResets > kMaxStuckResets) {
        engine::LogInfo("Ball: wedged, taken off the board");
        TakeOffBoard();
        return;
    }
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    if (rigid) {
        float angle = engine::Random::Range(0.0f, 6.2831853f);
        // The upward part is 0.5 + 0.5 * sin, between 0 and 1, so the nudge never pushes down;
        // sideways it lies between -0.5 and 0.5.
        rigid->AddForce({0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)},
                        engine::ForceMode2D::Impulse);
    }
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // A ball without the battle's shot controller is on a board outside the battle.
    if (!pegManager) {
        OnContactEditor(collision);
        return;
    }
    // A ball that has left (or was parked) in this step takes no more contacts: two exits touched in one
    // step must not move the run twice.
    if (!isShoot || !gameObject()->activeInHierarchy()) return;
    OnContactBattle(collision);
}

void Ball::OnContactBattle(const engine::Collision2D& collision) {
    if (collision.tag() == BattlePhysics::kTagPeg) {
        Events().PlaySfx("sfx_pin_touch");
        if (Peg* peg = collision.gameObject->GetComponent<Peg>()) OnPeg(peg);
    } else if (collision.tag() == BattlePhysics::kTagBlock) {
        OnBlock(collision);
    }
}

void Ball::OnPeg(Peg* peg) {
    // Counted even for a peg that is already hiding, although such a peg triggers nothing more.
    ++bounding_BombCount;
    if (peg->IsRectHideAni()) return;
    peg->SetOff(true, true);
    PegManager* pm = Manager();
    if (ballIdx != E_BALL::ROAD) {
        SetPegAbility(peg);
    } else if (pm && peg->GetPegType() != E_PEG::BOMB) {
        // A road ball only counts its contacts; the peg's kind and the per-contact abilities are
        // left out.
        pm->AddPegCollCount();
        if (GameManager::IsAbilityActive(kAbilityRoadHeal)) {
            // The number grows with the count: with a value of 2, a count of 3 shows 6.
            int heal = pm->GetPegCollCount() * GameManager::GetAbilityValue(kAbilityRoadHeal);
            Events().ShowPegDmgEff(peg->transform().position(), heal, kGreen);
        }
    }
    // The kind is read again because MakeBomb may have turned this very peg into a bomb during
    // SetPegAbility.
    if (peg->GetPegType() == E_PEG::BOMB) {
        if (ballIdx == E_BALL::FIRE) peg->SetOff(true, false);
        // If the peg's object is now switched off, the ball is thrown away from where the peg
        // stood.
        if (!peg->gameObject()->activeSelf()) BounceFrom(XY(peg->transform().position()));
    }
    // Set last, because SetPegAbility has to see it still false to recognise the first peg of the
    // shot.
    isFirstPeg = true;
}

void Ball::OnBlock(const engine::Collision2D& collision) {
    const std::string& name = collision.name();
    if ((name == "Block_L" || name == "Block_R") && rigid) {
        engine::Vec2 v = rigid->velocity();
        // The ball leaves a side wall inwards with at least kWallMinSpeed, so it cannot slide down
        // along it: the right wall gives a negative x speed, the left a positive one.
        float vx = std::max(std::fabs(v.x), kWallMinSpeed);
        rigid->SetVelocity({name == "Block_R" ? -vx : vx, v.y});
    }
    if (name == "Block_Road_1" || name == "Block_Road_2" || name == "Block_Road_3") {
        // The last character is the road number: Block_Road_2 gives '2' - '0' = 2.
        LeaveBoard(name.back() - '0');
        return;
    }
    if (name == "Block_Bot") {
        // The floor counts as a hit only with both abilities active. The return keeps the general
        // block hit below from counting it a second time.
        if (GameManager::IsAbilityActive(kAbilityBlockHit) && GameManager::IsAbilityActive(kAbilityBottomHit))
            BlockHit();
        return;
    }
    if (GameManager::IsAbilityActive(kAbilityBlockHit)) BlockHit();
}

void Ball::BlockHit() {
    PegManager* pm = Manager();
    if (!pm) return;
    // Counted before the damage is read, so the number shown includes this hit.
    pm->AddPegCollCount();
    Events().ShowPegDmgEff(transform().position(), pm->GetPegDmg(false), engine::Color::White());
}

void Ball::LeaveBoard(int road) {
    // Lets a flight end only once. The flag is cleared and the object hidden before the field or
    // manager is told, so they find the ball already off the board.
    if (!isShoot) return;
    isShoot = false;
    exitRoad = road;
    gameObject()->SetActive(false);
    if (ballIdx == E_BALL::ROAD) {
        // Road 0 means that no exit was reached, so there is no next stage to pick.
        if (road < 1) return;
        if (GameField* f = pegManager ? pegManager->Field() : nullptr) f->SetNextStage(road);
        return;
    }
    if (PegManager* pm = Manager()) pm->CheckEndBall();
}

void Ball::SetPegAbility(Peg* peg) {
    PegManager* pm = Manager();
    if (!pm) return;
    // Must run before the bomb abilities below: MakeBomb changes the peg's kind, and a bomb adds
    // neither a contact nor damage in StartPegTypeAbility.
    StartPegTypeAbility(peg);

    // The order of the && matters: the contact counter is not touched while the ability is off.
    if (GameManager::IsAbilityActive(kAbilityHealPerContacts) &&
        pm->AddAbility_BoundingCount(kAbilityHealPerContacts, 1)) {
        if (Player* p = FieldPlayer()) p->AddHP_Percent(1);
    }
    // Also held back once a refresh peg has raised the refresh count above zero.
    if (GameManager::IsAbilityActive(kAbilityBounce) && pm->RefreshCount() == 0 &&
        pm->AddAbility_BoundingCount(kAbilityBounce, 1))
        BounceFrom(XY(peg->transform().position()));

    if (ballIdx == E_BALL::BOMB && ballInfo) {
        int n = ballInfo->GetAbility_Value(level);
        // With n = 3 the third contact makes a bomb and the count restarts. The test is >= because
        // hiding pegs raise the count in OnPeg without getting here, so it can pass n.
        if (n > 0 && bounding_BombCount >= n) {
            bounding_BombCount = 0;
            MakeBomb(peg);
        } else if (level >= 2 && !isFirstPeg) {
            MakeBomb(peg);
        }
    } else if (ballIdx == E_BALL::SPARK) {
        SparkAround(peg);
    }

    if (GameManager::IsAbilityActive(kAbilityBombPerContacts) &&
        pm->AddAbility_BoundingCount(kAbilityBombPerContacts, 1))
        MakeBomb(peg);

    if (createCopyBallCount > 0) MakeCopy();
}

void Ball::MakeCopy() {
    PegManager* pm = Manager();
    if (!pm) return;
    // Lowered before the copy is made, so the copy is told how many remain: a count of 2 passes on
    // 1. One contact makes at most one copy.
    --createCopyBallCount;
    Ball* copy = pm->CreateCopyBall(createCopyBallCount, this);
    if (!copy) return;
    // StartShoot pushes along the ball's own up direction, so a random turn sends the copy off in
    // a random direction.
    copy->transform().SetLocalRotation(static_cast<float>(engine::Random::Range(0, 360)));
    copy->StartShoot();
}

void Ball::SparkAround(Peg* peg) {
    PegManager* pm = Manager();
    Peg_Map* map = pm ? pm->GetMap() : nullptr;
    EffectManager* eff = EffectManager::Instance();
    engine::Vec2 at = XY(peg->transform().position());
    if (eff) eff->StartBattleEff(E_BATTLE_EFF::ELECTRIC_CIRCLE, at, 0.4f, 2, 1);
    if (!map || !ballInfo) return;
    // The ability value for the ball's level is handed to the search. The effect on the struck peg
    // has already been shown, even if there is no map to search.
    const std::vector<Peg*>* found = map->FindAroundPeg(peg, ballInfo->GetAbility_Value(level));
    if (!found) return;
    // The search list is reused: keep a copy, the kind effects below may search again.
    std::vector<Peg*> around = *found;
    for (Peg* n : around) {
        engine::Vec2 np = XY(n->transform().position());
        if (eff) eff->StartBattleEff(E_BATTLE_EFF::ELECTRIC_CIRCLE, np, 0.4f, 2, 1);
        n->SetOff(true, true);
        if (eff) {
            if (Eff_Battle* bolt = eff->GetBattleEff()) {
                // The bolt sits halfway between the pegs and is turned along the line joining
                // them: pegs at (0, 0) and (2, 0) put it at (1, 0).
                bolt->ShowEffect(E_BATTLE_EFF::ELECTRIC_3, (at + np) * 0.5f, 1, 1, 1);
                bolt->transform().SetLocalRotation(GameUtil::GetAngle(np, at));
            }
        }
        // Neighbours get only their kind's effect, not the whole of SetPegAbility, so sparks do
        // not spread further and the per-contact abilities are not counted again.
        StartPegTypeAbility(n);
    }
}

void Ball::MakeBomb(Peg* peg) {
    peg->SetInfo(E_PEG::BOMB, false);
    peg->InitCollCount();
    // Switches the peg back on after the hit that OnPeg has just registered, so the bomb stays on
    // the board to be struck.
    peg->SetOff(false, false);
    auto& tr = peg->transform();
    // Starts from nothing so that the tween grows the bomb to its resting size; z stays 1
    // throughout.
    tr.SetLocalScale({0, 0, 1});
    engine::TransformTween::Scale(tr, {Peg::kRestScale, Peg::kRestScale, 1}, 0.15f);
}

void Ball::BounceFrom(engine::Vec2 pegPos) {
    if (!rigid) return;
    engine::Vec3 p = transform().position();
    engine::Vec2 dir = GameUtil::GetDirNor(pegPos, engine::Vec2{p.x, p.y});
    engine::Vec2 v = rigid->velocity();
    // Each speed part keeps its size but takes the direction away from the peg: direction (0.6,
    // 0.8) and velocity (-5, 10) give (3, 8).
    rigid->SetVelocity({dir.x * std::fabs(v.x), dir.y * std::fabs(v.y)});
    rigid->AddForce(dir * kBounceImpulse, engine::ForceMode2D::Impulse);
    v = rigid->velocity();
    float top = std::max(std::fabs(v.x), std::fabs(v.y));
    // Both parts shrink by one factor, so the direction is kept and the larger part ends exactly
    // at the limit. The test also rules out a division by zero.
    if (top > kBounceMaxSpeed) rigid->SetVelocity(v * (kBounceMaxSpeed / top));
}

// Reached for the struck peg and, with a spark ball, for each neighbour found. It reads the peg's
// kind as it stands at the call.
void Ball::StartPegTypeAbility(Peg* peg) {
    PegManager* pm = Manager();
    if (!pm) return;
    BattleEvents& hud = Events();
    const engine::Color numberColor = ballIdx == E_BALL::HEALING ? kGreen : engine::Color::White();
    engine::Vec3 at = peg->transform().position();
    switch (peg->GetPegType()) {
        case E_PEG::NORMAL: {
            // Raised before GetPegDmg so that the number shown already includes this peg.
            pm->AddPegCollCount();
            hud.ShowPegDmgEff(at, pm->GetPegDmg(false), numberColor);
            if (Player* p = FieldPlayer()) {
                engine::Vec3 pp = p->transform().position();
                if (EffectManager* eff = EffectManager::Instance())
                    eff->StartPinParticleEff(XY(at), {pp.x, pp.y + 0.05f}, kPinParticleWhite, 0.75f);
                p->ShowReadyEff(true, true);
            }
            break;
        }
        case E_PEG::CRITICAL:
            hud.PlaySfx("sfx_pin_critical");
            // Set before the damage is read, so the number shown is worked out with the critical
            // on. A critical peg does not raise the contact count.
            pm->SetPegCri(true);
            hud.ShowPegDmgEff(at, pm->GetPegDmg(false), numberColor);
            break;
        case E_PEG::REFRESH:
            pm->SetRefreshPeg(peg);
            pm->SetRefreshCount(pm->RefreshCount() + 1);
            break;
        case E_PEG::BOMB:
            // Nothing to do for the kind itself; OnPeg handles the contact with a bomb.
            break;
    }
}

void Ball::OnContactEditor(const engine::Collision2D& collision) {
    if (collision.tag() == BattlePhysics::kTagPeg) {
        Peg* peg = collision.gameObject->GetComponent<Peg>();
        if (!peg) return;
        ++bounding_BombCount;
        if (!peg->IsRectHideAni()) {
            peg->SetOff(true, false);
            if (peg->GetPegType() == E_PEG::REFRESH) {
                // There is no manager on this path, so the map that owns the peg is found through
                // its parents.
                if (Peg_Map* map = peg->gameObject()->GetComponentInParent<Peg_Map>())
                    map->SetRefreshPeg(peg);
            }
        }
        isFirstPeg = true;
    } else if (collision.name() == "Block_Play_Mode_B") {
        // Hidden before the callback, which may ready the ball again: SetReady switches the object
        // on, and hiding it afterwards would undo that.
        gameObject()->SetActive(false);
        if (editorReadyBall) editorReadyBall(*this);
    }
}

void Ball::TakeOffBoard() {
    if (ballIdx == E_BALL::ROAD) {
        isShoot = false;
        // A wedged road ball is offered for another shot, because LeaveBoard with road 0 would
        // return without choosing a stage and the run would not go on.
        if (PegManager* pm = Manager()) pm->SetReadyBall(E_BALL::ROAD, 1);
        return;
    }
    LeaveBoard(0);
}

void Ball::SetPegManager(PegManager* manager) {
    // Decides how contacts are handled: while this is null, they go to OnContactEditor instead of
    // the battle path.
    pegManager = manager;
}
