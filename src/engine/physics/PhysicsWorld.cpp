/*
 * Runs two Box2D worlds: world_ for ordinary bodies and alone_ for those that step alone, which
 * meets copies of the static bodies of world_. RunStep pushes transforms into bodies, applies
 * queued rebuilds, spends forces, steps Box2D, reads poses back and then delivers the recorded
 * contacts. Steps requested meanwhile wait in queuedSteps_, and rebuilds requested during delivery
 * or a locked step wait in queued_. Epoch counters let a step skip the push when no transform or
 * material has changed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BodyBuilder.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Needs a body with an owner: copies of statics carry a null pointer here, so test for that first.
PhysicsBody& OwnerOf(b2Body* b) {
    return *reinterpret_cast<PhysicsBody*>(b->GetUserData().pointer);
}

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Resets a flag even when a handler throws, so the world does not stay locked in "running".
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    // Sets false rather than restoring the old value, so scopes on one flag must not nest;
    // Simulate and SimulateAlone check running_ before making one.
    ~FlagScope() { flag = false; }
};

// Accepts null, so the result of a handle's Get can be passed straight in.
bool Live(const Collider2D* c) {
    return c && !c->isDestroying() && c->isActiveAndEnabled() && !c->gameObject()->isDestroying();
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // The function static makes creation and registration with Runtime happen once, on first use.
    static PhysicsWorld* instance = [] {
        auto* w = new PhysicsWorld();
        Runtime::AddSystem(w);
        return w;
    }();
    return *instance;
}

PhysicsWorld::PhysicsWorld() {
    MakeWorld(kDefaultGravity);
}

void PhysicsWorld::MakeWorld(Vec2 gravity) {
    // Cleared before the worlds are replaced, because destroying a b2World frees the bodies in it.
    mirrors_.Clear(nullptr);
    // Both worlds share one filter and one recorder, so tag rules and contact delivery work alike
    // in each.
    for (auto* w : {&world_, &alone_}) {
        *w = std::make_unique<b2World>(b2Vec2{gravity.x, gravity.y});
        (*w)->SetContactFilter(&matrix_);
        (*w)->SetContactListener(&recorder_);
    }
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
    alone_->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::SetAutoSimulation(bool on) {
    auto_ = on;
    accumulator_ = 0;
}

void PhysicsWorld::Physics() {
    if (!auto_) return;
    // Time short of a whole step is carried over: with a step of 0.02, a frame of 0.05 runs two
    // steps and keeps 0.01. The 1e-9 in the loop lets a sum that falls short only by rounding
    // still count as a step.
    accumulator_ += Time::deltaTime();
    const double step = Time::kFixedDelta;
    // A handler may switch to scripted stepping in the middle of the frame.
    while (auto_ && accumulator_ + 1e-9 >= step) {
        // Taken off before the step: a handler that calls SetAutoSimulation zeroes the
        // accumulator, and subtracting afterwards would leave it negative.
        accumulator_ -= step;
        Simulate(Time::kFixedDelta);
    }
}

void PhysicsWorld::Simulate(float step) {
    // NaN fails the first test and infinity the second, so neither reaches Box2D.
    if (!(step > 0) || !std::isfinite(step)) return;
    if (running_) {
        queuedSteps_.push_back({step, false});
        return;
    }
    FlagScope running(running_);
    RunStep(step, false);
    // The size is read anew each round because handlers of a queued step may append more. RunStep
    // takes its arguments by value, so a reallocation of the vector does not disturb it.
    for (size_t i = 0; i < queuedSteps_.size(); ++i) RunStep(queuedSteps_[i].step, queuedSteps_[i].alone);
    queuedSteps_.clear();
}

void PhysicsWorld::SimulateAlone(float step) {
    if (!(step > 0) || !std::isfinite(step)) return;
    if (running_) {
        queuedSteps_.push_back({step, true});
        return;
    }
    FlagScope running(running_);
    RunStep(step, true);
    // The queue is shared, so a whole-world step requested during this one runs here too.
    for (size_t i = 0; i < queuedSteps_.size(); ++i) RunStep(queuedSteps_[i].step, queuedSteps_[i].alone);
    queuedSteps_.clear();
}

void PhysicsWorld::RunStep(float step, bool alone) {
    b2World& stepped = alone ? *alone_ : *world_;
    // Moves made by code go in first, so that the rebuilds, the coverage and the solver work from
    // current poses.
    PushTransforms();
    ApplyQueued();
    // Has to come before ApplyForces, which zeroes the pending forces that the reach is computed
    // from, and after the rebuilds, which may drop copies of statics.
    if (alone) CoverAloneBodies(step);
    ApplyForces(stepped);
    stepped.Step(step, kVelocityIterations, kPositionIterations);
    WriteBack(stepped);
    // Runs after the read-back, so handlers see transforms as this step left them. The rebuilds
    // they request are carried out by the call below.
    Deliver();
    ApplyQueued();
}

void PhysicsWorld::PushTransforms() {
    // The aim preview steps many times with nothing moved by code: then every pose is already in place.
    const bool posesMoved = Transform::changeEpoch() != syncedEpoch_;
    const bool materialsMoved = PhysicsMaterial2D::changeEpoch() != syncedMaterials_;
    if (!posesMoved && !materialsMoved) return;
    // Both worlds are pushed whichever is about to step, since the epochs noted below stand for
    // both.
    PushTransforms(*world_, posesMoved, materialsMoved);
    PushTransforms(*alone_, posesMoved, materialsMoved);
    syncedEpoch_ = Transform::changeEpoch();
    syncedMaterials_ = PhysicsMaterial2D::changeEpoch();
}

void PhysicsWorld::PushTransforms(b2World& world, bool posesMoved, bool materialsMoved) {
    ParentMatrixCache parents;
    // The chain stamp of the last parent: the pegs of a board share theirs.
    const Transform* stampParent = nullptr;
    uint64_t parentStamp = 0;
    const uint64_t now = Transform::changeEpoch();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        // The copies of statics have no owner: they follow their originals.
        if (!b->IsEnabled() || !b->GetUserData().pointer) continue;
        PhysicsBody& owner = OwnerOf(b);
        // A static nothing moved, rescaled or reshaped since its last check has nothing to push.
        if (!owner.rigidbody && owner.checkedAt && !materialsMoved && !owner.collider->shapeDirty_) {
            const Transform& t = owner.object->transform();
            const Transform* parent = t.parent();
            if (parent && parent != stampParent) stampParent = parent, parentStamp = parent->ChainStamp();
            // Checked at epoch 50, with an own stamp of 40 and a parent stamp of 45, the static is
            // skipped; a parent stamp of 60 sends it on to the full check.
            if (std::max(t.ownStamp(), parent ? parentStamp : 0) <= owner.checkedAt) continue;
        }
        const bool moved = posesMoved && BodyBuilder::PushPose(owner, false, &parents);
        // Accumulated, because a query may push the pose before the step does; a later pass that
        // finds nothing to push must not erase the flag before WriteBack uses it.
        if (owner.rigidbody) owner.pushed |= moved;
        bool changed = moved;
        if (!owner.rigidbody) {
            BodyBuilder::Refresh(*owner.collider, nullptr, posesMoved, &changed);
            // Only a pass that compared poses may stamp the body; one made for materials alone
            // says nothing about its pose.
            if (posesMoved) owner.checkedAt = now;
        } else {
            // Gathered over all colliders hosted by this body, so the mass is worked out once
            // however many of them changed.
            bool massDirty = false;
            for (auto& comp : owner.object->components())
                if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->host_ == b)
                    massDirty |= BodyBuilder::Refresh(*c, owner.rigidbody, posesMoved, &changed);
            if (massDirty) BodyBuilder::ApplyMass(*owner.rigidbody);
        }
        // The copy in alone_ no longer matches its original, so it is dropped; a later Cover can
        // bring in a current one.
        if (changed && b->GetType() == b2_staticBody && &world == world_.get()) mirrors_.Forget(*alone_, b);
    }
}

// Builds one box around everything the bodies in alone_ might reach in this step and has the
// statics of world_ within it covered by copies.
void PhysicsWorld::CoverAloneBodies(float step) {
    const b2Vec2 gravity = alone_->GetGravity();
    b2AABB need;
    // A b2AABB starts uninitialised, so the first box must be assigned and only later ones
    // combined; shaped plays the same part within one body.
    bool any = false;
    for (Rigidbody2D* rb : rigidbodies_) {
        b2Body* b = rb->body_.body;
        if (b->GetWorld() != alone_.get() || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        b2AABB box;
        bool shaped = false;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                b2AABB part;
                f->GetShape()->ComputeAABB(&part, b->GetTransform(), i);
                if (shaped)
                    box.Combine(part);
                else
                    box = part;
                shaped = true;
            }
        if (!shaped) continue;
        // How far the body's shapes can sweep in this step: its speed after gravity and this step's force,
        // turning included, twice over for what a bounce sends back, and a margin for the solver's
        // corrections.
        b2Vec2 accel = b->GetGravityScale() * gravity;
        // Only dynamic bodies respond to forces, and the mass test keeps the division defined. A
        // force of 6 on a mass of 2 adds 3.
        if (b->GetType() == b2_dynamicBody && b->GetMass() > 0)
            accel += (1 / b->GetMass()) * b2Vec2{rb->pendingForce_.x, rb->pendingForce_.y};
        // At speed 10, with an acceleration of 10 and a step of 0.02, travel is 0.02 * (10 + 0.2)
        // = 0.204; without turning, the reach is then 0.408 plus the margin.
        const float travel = step * (b->GetLinearVelocity().Length() + step * accel.Length());
        // Distance to the box's centre plus half its diagonal, which no shape point exceeds as
        // seen from the body's origin. A centre 3 away with extents (3, 4) gives 3 + 5 = 8.
        const float arm = (box.GetCenter() - b->GetPosition()).Length() + box.GetExtents().Length();
        const float turn = step * std::fabs(b->GetAngularVelocity()) * arm;
        float reach = 2 * (travel + turn) + 2 * b2_aabbExtension;
        // Box2D limits a contact's push per position iteration to b2_maxLinearCorrection, so each
        // touching contact adds that much for every iteration.
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
            if (e->contact->IsTouching()) reach += kPositionIterations * b2_maxLinearCorrection;
        box.lowerBound -= b2Vec2{reach, reach};
        box.upperBound += b2Vec2{reach, reach};
        if (any)
            need.Combine(box);
        else
            need = box;
        any = true;
    }
    // One box serves all the bodies, so two that are far apart also bring in the statics between
    // them.
    if (any) mirrors_.Cover(*world_, *alone_, need);
}

void PhysicsWorld::ApplyQueued() {
    if (queued_.empty()) return;
    // Moved out first, so a request queued while the rebuilds run does not alter the vector being
    // walked. Objects that died in the meantime are skipped through their handles.
    auto queued = std::move(queued_);
    queued_.clear();
    for (auto& r : queued)
        if (GameObject* o = r.Get()) Rebuild(o);
}

void PhysicsWorld::ApplyForces(const b2World& stepped) {
    for (Rigidbody2D* rb : rigidbodies_) {
        b2Body* b = rb->body_.body;
        // A force waits for a step of the world its body is in, so a preview step leaves the
        // forces of ordinary bodies pending.
        if (rb->pendingForce_ == Vec2{} || b->GetWorld() != &stepped) continue;
        Vec2 f = rb->pendingForce_;
        // Cleared before the enabled test, so a disabled body loses its force instead of saving it
        // up.
        rb->pendingForce_ = {};
        if (b->IsEnabled()) b->ApplyForceToCenter({f.x, f.y}, true);  // Box2D skips non-dynamic bodies
    }
}

void PhysicsWorld::WriteBack(const b2World& stepped) {
    // Sampled before the loop, because the writes below move the epoch themselves.
    const bool inSync = Transform::changeEpoch() == syncedEpoch_;
    for (Rigidbody2D* rb : rigidbodies_) {
        PhysicsBody& owner = rb->body_;
        b2Body* b = owner.body;
        // Cleared even for bodies skipped below. A pushed body is read back although the other
        // world was the one stepped.
        const bool pushed = std::exchange(owner.pushed, false);
        if ((b->GetWorld() != &stepped && !pushed) || !b->IsEnabled() || b->GetType() == b2_staticBody)
            continue;
        Transform& t = owner.object->transform();
        b2Vec2 p = b->GetPosition();
        // Box2D has no z, so the transform keeps its own.
        t.SetPosition({p.x, p.y, t.position().z});
        t.SetRotation(b->GetAngle() * kRad2Deg);
        // Read back what the transform holds, so that only a later move by code counts as one.
        owner.syncedPosition = t.position().xy();
        owner.syncedRotation = t.rotation();
    }
    // Our own writes leave bodies and transforms agreeing; anything else that moved meanwhile does not.
    if (inSync) syncedEpoch_ = Transform::changeEpoch();
}

void PhysicsWorld::Deliver() {
    auto contacts = recorder_.Take();
    if (contacts.empty()) return;
    FlagScope delivering(delivering_);
    for (auto& k : contacts) {
        // The recorded normal runs from a to b, and each receiver wants it pointing at itself, so
        // a gets it reversed. With velocities (3, 0) and (1, 0), a is told (2, 0) and b (-2, 0).
        DeliverTo(k.a, k.b, k.point, -k.normal, k.velocityA - k.velocityB);
        DeliverTo(k.b, k.a, k.point, k.normal, k.velocityB - k.velocityA);
    }
}

void PhysicsWorld::DeliverTo(const Ref<Collider2D>& self, const Ref<Collider2D>& other, Vec2 point,
                             Vec2 normal, Vec2 relativeVelocity) {
    if (!Live(self.Get()) || !Live(other.Get())) return;
    // Collected as handles before any call, since a handler may add or remove components and upset
    // a walk over the live list.
    std::vector<Ref<Component>> handlers;
    for (auto& comp : self->gameObject()->components())
        if (dynamic_cast<ICollisionHandler*>(comp.get())) handlers.emplace_back(comp.get());
    if (handlers.empty()) return;
    const Collision2D info{other->gameObject(), other.Get(), other->attachedRigidbody(),
                           self.Get(),          point,       normal,
                           relativeVelocity};
    for (auto& h : handlers) {
        // An earlier handler may have switched either side off, or even freed it.
        if (!Live(self.Get()) || !Live(other.Get())) return;
        Component* comp = h.Get();
        if (!comp || comp->isDestroying() || !comp->enabled()) continue;
        dynamic_cast<ICollisionHandler*>(comp)->OnCollisionEnter2D(info);
    }
}

void PhysicsWorld::Request(GameObject* object) {
    if (!object) return;
    // IsLocked covers the Box2D step itself; delivering_ covers the handlers, which run when both
    // worlds are unlocked again.
    if (delivering_ || world_->IsLocked() || alone_->IsLocked()) {
        queued_.emplace_back(object);
        return;
    }
    Rebuild(object);
}

void PhysicsWorld::Rebuild(GameObject* object) {
    touchedStatics_.clear();
    BodyBuilder::Rebuild(*world_, *alone_, rigidbodies_, object, touchedStatics_);
    // The builder lists the static bodies it touched; their copies in alone_ are out of date and
    // are dropped.
    for (const b2Body* b : touchedStatics_) mirrors_.Forget(*alone_, b);
}

void PhysicsWorld::ComponentDestroyed(Component* component) {
    if (dynamic_cast<Rigidbody2D*>(component) || dynamic_cast<Collider2D*>(component))
        Release(component->gameObject());
}

// Unlike Request, this does not wait for delivery to end: a PhysicsBody lives inside its
// component, so a postponed rebuild would come after that memory is gone.
void PhysicsWorld::Release(GameObject* object) {
    if (!object) return;
    if (world_->IsLocked() || alone_->IsLocked()) {
        LogError("physics: '" + object->name() + "' destroyed during a Box2D step");
        return;
    }
    Rebuild(object);
}

void PhysicsWorld::SetCollision(std::string_view tagA, std::string_view tagB, bool collide) {
    matrix_.Set(tagA, tagB, collide);
    // Contacts and overlaps that exist already are filtered again at the next step.
    for (b2World* w : {world_.get(), alone_.get()})
        for (b2Body* b = w->GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                // Relies on every fixture carrying its collider, those of the ownerless copies in
                // alone_ included.
                const std::string& tag = ColliderOf(f)->gameObject()->tag();
                if (tag == tagA || tag == tagB) f->Refilter();
            }
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point) {
    // During a step the query uses the bodies as they stand; a transform moved by a handler counts
    // from the next push.
    if (!running_) PushTransforms();
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // A collider may have several fixtures, hence the search before adding it.
            if (f->TestPoint(p) && Live(c) && std::find(hits.begin(), hits.end(), c) == hits.end())
                hits.push_back(c);
            return true;
        }
    } query;
    query.p = {point.x, point.y};
    b2AABB box;
    // The small box only picks candidates by their bounds; TestPoint decides.
    box.lowerBound = query.p - b2Vec2{1e-4f, 1e-4f};
    box.upperBound = query.p + b2Vec2{1e-4f, 1e-4f};
    world_->QueryAABB(&query, box);
    return query.hits;
}

std::vector<Collider2D*> PhysicsWorld::OverlapColliderAll(const Collider2D& collider) {
    if (!running_) PushTransforms();
    struct Query final : b2QueryCallback {
        const Collider2D* self;
        const b2Fixture* mine;
        int32 child;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (c == self || !Live(c) || std::find(hits.begin(), hits.end(), c) != hits.end()) return true;
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                // The query matched bounding boxes only, so the exact shapes are tested here. Tag
                // rules play no part.
                if (b2TestOverlap(mine->GetShape(), child, f->GetShape(), i, mine->GetBody()->GetTransform(),
                                  f->GetBody()->GetTransform())) {
                    hits.push_back(c);
                    break;
                }
            }
            return true;
        }
    } query;
    query.self = &collider;
    if (!Live(&collider)) return {};
    // Each child shape gets its own query, while hits is shared, so a collider met by several of
    // them is listed once.
    for (const b2Fixture* f : collider.fixtures_) {
        query.mine = f;
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            query.child = i;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
            world_->QueryAABB(&query, box);
        }
    }
    return query.hits;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance) {
    Vec2 d = direction.Normalized();
    if (d == Vec2{} || !(distance > 0) || !std::isfinite(distance)) return {};
    Vec2 end = origin + d * distance;
    b2Vec2 p1{origin.x, origin.y}, p2{end.x, end.y};
    // Rounding can swallow a short ray: from x = 1e8, where floats lie 8 apart, adding 1 changes
    // nothing. Box2D requires a ray of non-zero length.
    if (!((p2 - p1).LengthSquared() > 0)) return {};
    if (!running_) PushTransforms();
    struct Cast final : b2RayCastCallback {
        float length;
        std::vector<RaycastHit2D> hits;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!Live(c)) return -1;  // ignore it, go on
            // The fraction runs from 0 to 1 along the ray: 0.25 of a ray of length 8 is a distance
            // of 2.
            hits.push_back({c, {p.x, p.y}, {n.x, n.y}, fraction * length});
            return 1;  // keep the full ray: every hit is wanted
        }
    } cast;
    cast.length = (p2 - p1).Length();
    world_->RayCast(&cast, p1, p2);
    auto& hits = cast.hits;
    // Box2D reports hits in no particular order. Once sorted, the first hit of a collider is its
    // nearest, so the loop below keeps that one and drops the rest.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    std::vector<RaycastHit2D> out;
    for (auto& h : hits)
        if (std::none_of(out.begin(), out.end(), [&](auto& o) { return o.collider == h.collider; }))
            out.push_back(h);
    return out;
}

void PhysicsWorld::Reset() {
    // Replacing the worlds here would free them under the step that is still using them.
    if (running_) {
        LogError("Physics::Reset during a step is ignored");
        return;
    }
    queued_.clear();
    queuedSteps_.clear();
    recorder_.Clear();
    matrix_.Clear();
    auto_ = true;
    accumulator_ = 0;
    // Remaining components still point to their bodies, which a new world would free, so only the
    // settings are restored.
    if (world_->GetBodyCount() > 0 || alone_->GetBodyCount() > 0 || !rigidbodies_.empty()) {
        LogError("Physics::Reset: physics objects remain, so the world is kept");
        SetGravity(kDefaultGravity);
        return;
    }
    MakeWorld(kDefaultGravity);
}

}  // namespace engine
