/*
 * Brings one object's Box2D bodies and fixtures in line with its Rigidbody2D and Collider2D
 * components. Rebuild picks one live Rigidbody2D, puts the enabled colliders on its body or on
 * static bodies of their own, and enables bodies once their fixtures and type are settled. A
 * body's user data points to its PhysicsBody and a fixture's to its Collider2D, which leads from
 * Box2D pointers back to components. PushPose and Refresh are the lighter paths for an object that
 * was moved, rescaled or given another material. Reshape and Refresh only report that the mass is
 * stale, so their caller has to follow with ApplyMass.
 */
#include "engine/physics/BodyBuilder.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// The object's world pose, the same values Transform computes; false when code left it non-finite (Box2D's
// broad phase cannot take that).
bool ReadPose(const GameObject* object, Vec2& position, float& degrees, ParentMatrixCache* cache = nullptr) {
    const Transform& t = object->transform();
    const Transform* parent = t.parent();
    if (cache && parent) {
        // Siblings that come one after another share a single LocalToWorld; a different parent
        // overwrites the entry. The matrix goes stale as soon as the parent moves.
        if (cache->parent != parent) *cache = {parent, parent->LocalToWorld()};
        position = cache->matrix.Apply(t.localPosition().xy());
    } else {
        position = t.position().xy();
    }
    degrees = t.rotation();
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(degrees);
}

// The owner needs its object set beforehand, since the pose is read through it, and must keep its
// address while the body lives, because the body's user data holds that address. With a non-finite
// pose the def keeps its default origin and angle.
b2Body* NewBody(b2World& world, PhysicsBody& owner, b2BodyDef& def) {
    Vec2 p;
    float degrees;
    if (ReadPose(owner.object, p, degrees)) {
        def.position.Set(p.x, p.y);
        def.angle = degrees * kDeg2Rad;
    }
    def.enabled = false;  // SetEnabled places and enables it
    def.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
    owner.syncedPosition = p;
    owner.syncedRotation = degrees;
    owner.checkedAt = 0;
    return world.CreateBody(&def);
}

bool OwnedBy(b2Fixture* f, const Collider2D& c) {
    return f->GetUserData().pointer == reinterpret_cast<uintptr_t>(&c);
}

// A collider's own static body has only object and collider set in its PhysicsBody, which tells
// the two kinds apart.
bool IsRigidbodyBody(b2Body* body) {
    return reinterpret_cast<const PhysicsBody*>(body->GetUserData().pointer)->rigidbody != nullptr;
}

}  // namespace

void BodyBuilder::Rebuild(b2World& world, b2World& alone, std::vector<Rigidbody2D*>& rigidbodies,
                          GameObject* object, std::vector<const b2Body*>& statics) {
    const bool alive = !object->isDestroying();
    const bool active = alive && object->activeInHierarchy();

    // A second Rigidbody2D on one object is ignored.
    Rigidbody2D* rb = nullptr;
    for (auto& comp : object->components()) {
        auto* r = dynamic_cast<Rigidbody2D*>(comp.get());
        if (!r) continue;
        // Recorded before a release below can free the body, so the pointer is good for comparing
        // but not for dereferencing. A body that stays static is listed a second time at the end.
        if (r->body_.body && r->body_.body->GetType() == b2_staticBody) statics.push_back(r->body_.body);
        // The first live component wins, so one that is being destroyed hands its role to the next
        // in the same pass.
        if (!rb && alive && !r->isDestroying())
            rb = r;
        else
            ReleaseRigidbody(rigidbodies, *r);
    }
    b2World& home = rb && rb->alone_ ? alone : world;
    // Switched to or from stepping alone: the body moves to the other world, keeping its velocity.
    if (rb && rb->body_.body && rb->body_.body->GetWorld() != &home) ReleaseRigidbody(rigidbodies, *rb);
    // Only an active object gets a new body; one that turns inactive keeps its body, disabled
    // further down. After a change of world the new body starts with the velocities that
    // ReleaseRigidbody stored in the component.
    if (rb && !rb->body_.body && active) CreateRigidbody(home, rigidbodies, *rb);
    b2Body* rbBody = rb ? rb->body_.body : nullptr;
    // Read after CreateRigidbody, which sets the flag. Fixture and type changes below add to it,
    // so ApplyMass runs at most once, at the end.
    bool massDirty = rb && rb->massDirty_;

    for (auto& comp : object->components()) {
        auto* c = dynamic_cast<Collider2D*>(comp.get());
        if (!c) continue;
        if (c->ownBody_.body) statics.push_back(c->ownBody_.body);
        const bool keep = alive && !c->isDestroying() && c->enabled();
        // This also clears host_ and fixtures_, so DestroyFixtures below cannot touch fixtures
        // that went with the body.
        if (!keep || rb) ReleaseOwnBody(world, *c);
        b2Body* host = nullptr;
        // While the Rigidbody2D has no body (an object not yet active), host stays null and the
        // collider gets no fixtures.
        if (keep && rb) host = rbBody;
        if (keep && !rb) {
            if (!c->ownBody_.body && active) {
                c->ownBody_.object = object;
                c->ownBody_.collider = c;
                CreateOwnBody(world, *c);
            }
            host = c->ownBody_.body;
        }
        // Off and on again while the body stayed in the world: leave and re-enter, so contacts begin anew.
        const bool reenter = c->reenter_ && active && host && host->IsEnabled();
        // Dropped even when unused: a disabled body has already lost its contacts, so enabling it
        // is a fresh start anyway.
        c->reenter_ = false;
        if (c->host_ != host || reenter) {
            // Has to run while host_ still names the old body, because Box2D destroys a fixture
            // through the body that owns it.
            DestroyFixtures(*c);
            c->host_ = host;
            c->shapeDirty_ = true;
            // A collider that leaves gets no Reshape below, so the loss of its fixtures must mark
            // the mass here.
            massDirty |= rb != nullptr;
        }
        if (host && (c->shapeDirty_ || c->fixtures_.empty())) massDirty |= Reshape(*c);
    }

    if (rbBody) {
        b2BodyType type = ToBox2D(rb->type_);
        if (rbBody->GetType() != type) {
            rbBody->SetType(type);  // resets the mass
            massDirty = true;
        }
        rbBody->SetGravityScale(rb->gravityScale_);
        rbBody->SetBullet(rb->bullet_);
        // Fixtures added to a disabled body enter the broad phase only when it is enabled, so this
        // follows the collider loop.
        SetEnabled(rb->body_, active && rb->simulated_, rb->reenter_);
        rb->reenter_ = false;
        if (massDirty) ApplyMass(*rb);
        // Can be cleared for a kinematic or static body too, since a later change to dynamic sets
        // massDirty above.
        rb->massDirty_ = false;
        if (rbBody->GetType() == b2_staticBody) statics.push_back(rbBody);
    }
    for (auto& comp : object->components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->ownBody_.body) {
            // No re-entry is asked for, as the loop above has already recreated the fixtures of a
            // collider that needs it.
            SetEnabled(c->ownBody_, active, false);
            statics.push_back(c->ownBody_.body);
        }
}

void BodyBuilder::CreateRigidbody(b2World& world, std::vector<Rigidbody2D*>& rigidbodies, Rigidbody2D& rb) {
    rb.body_.object = rb.gameObject();
    rb.body_.rigidbody = &rb;
    b2BodyDef def;
    def.type = ToBox2D(rb.type_);
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocity_;
    def.angularDamping = Rigidbody2D::kAngularDamping;
    def.gravityScale = rb.gravityScale_;
    def.bullet = rb.bullet_;
    rb.body_.body = NewBody(world, rb.body_, def);
    // The body has no fixtures yet; the flag makes Rebuild apply the mass after the colliders are
    // attached.
    rb.massDirty_ = true;
    rigidbodies.push_back(&rb);
}

void BodyBuilder::CreateOwnBody(b2World& world, Collider2D& c) {
    b2BodyDef def;
    def.type = b2_staticBody;
    c.ownBody_.body = NewBody(world, c.ownBody_, def);
}

void BodyBuilder::ReleaseRigidbody(std::vector<Rigidbody2D*>& rigidbodies, Rigidbody2D& rb) {
    b2Body* b = rb.body_.body;
    if (!b) return;
    std::erase(rigidbodies, &rb);
    // Read before the body is destroyed, so a body created later carries on at the same speed.
    rb.velocity_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    rb.angularVelocity_ = b->GetAngularVelocity();
    // The fixtures go with the body.
    for (auto& comp : rb.gameObject()->components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->host_ == b) {
            c->fixtures_.clear();
            c->host_ = nullptr;
        }
    // The body is asked for its world because it may live in either of the two.
    b->GetWorld()->DestroyBody(b);
    rb.body_.body = nullptr;
}

void BodyBuilder::ReleaseOwnBody(b2World& world, Collider2D& c) {
    if (!c.ownBody_.body) return;
    if (c.host_ == c.ownBody_.body) {
        c.fixtures_.clear();
        c.host_ = nullptr;
    }
    world.DestroyBody(c.ownBody_.body);
    c.ownBody_.body = nullptr;
}

void BodyBuilder::DestroyFixtures(Collider2D& c) {
    if (c.host_)
        for (b2Fixture* f : c.fixtures_) c.host_->DestroyFixture(f);
    c.fixtures_.clear();
}

void BodyBuilder::SetEnabled(PhysicsBody& body, bool enabled, bool reenter) {
    b2Body* b = body.body;
    if (b->IsEnabled() && (!enabled || reenter)) b->SetEnabled(false);
    if (enabled && !b->IsEnabled()) {
        // Forced, so the body enters at the object's current pose even if the synced values match.
        // A non-finite pose leaves it where it was, and it is enabled all the same.
        PushPose(body, true);
        b->SetEnabled(true);
    }
}

bool BodyBuilder::PushPose(PhysicsBody& body, bool force, ParentMatrixCache* cache) {
    Vec2 p;
    float degrees;
    if (!ReadPose(body.object, p, degrees, cache)) return false;
    // The comparison is exact: any difference from the last synced pose counts as a move.
    if (!force && p == body.syncedPosition && degrees == body.syncedRotation) return false;
    body.syncedPosition = p;
    body.syncedRotation = degrees;
    body.checkedAt = 0;
    body.body->SetTransform({p.x, p.y}, degrees * kDeg2Rad);
    // SetTransform does not wake a body, so a sleeping one would hang in the air at its new place.
    if (body.body->GetType() == b2_dynamicBody) body.body->SetAwake(true);
    return true;
}

bool BodyBuilder::Reshape(Collider2D& c) {
    b2Body* host = c.host_;
    if (!host) return false;
    Vec2 scale = c.transform().lossyScale();
    auto shapes = c.BuildShapes(scale);
    c.builtScale_ = scale;
    c.shapeDirty_ = false;

    // Editing the shapes in place keeps the contacts they have (a peg growing under a resting ball stays
    // one contact), which recreating them would restart.
    bool inPlace = !shapes.empty() && shapes.size() == c.fixtures_.size();
    for (size_t i = 0; inPlace && i < shapes.size(); ++i)
        inPlace = shapes[i]->GetType() == c.fixtures_[i]->GetType();
    if (inPlace) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            b2Shape* dst = c.fixtures_[i]->GetShape();
            switch (dst->GetType()) {
                case b2Shape::e_circle:
                    *static_cast<b2CircleShape*>(dst) = *static_cast<b2CircleShape*>(shapes[i].get());
                    break;
                case b2Shape::e_polygon:
                    *static_cast<b2PolygonShape*>(dst) = *static_cast<b2PolygonShape*>(shapes[i].get());
                    break;
                // Everything except circles and polygons is taken for an edge, so a collider that
                // builds another shape type needs its own case.
                default:
                    *static_cast<b2EdgeShape*>(dst) = *static_cast<b2EdgeShape*>(shapes[i].get());
                    break;
            }
        }
        host->SetTransform(host->GetPosition(), host->GetAngle());  // refreshes the broad-phase boxes
    } else {
        // A collider too small for any shape also ends up here: it loses its fixtures but keeps
        // host_, so it can grow back.
        DestroyFixtures(c);
        for (auto& shape : shapes) {
            b2FixtureDef def;
            def.shape = shape.get();
            def.density = 1;  // the mass is set explicitly; density only shapes the inertia
            def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
            // Box2D clones the shape, so `shapes` may be freed on return.
            c.fixtures_.push_back(host->CreateFixture(&def));
        }
    }
    const auto* owner = reinterpret_cast<const PhysicsBody*>(host->GetUserData().pointer);
    ApplyMaterial(c, owner->rigidbody);
    return IsRigidbodyBody(host);
}

bool BodyBuilder::Refresh(Collider2D& c, const Rigidbody2D* rigidbody, bool poseMayHaveChanged,
                          bool* changed) {
    const bool rescaled = (poseMayHaveChanged || c.shapeDirty_) &&
                          (c.shapeDirty_ || c.transform().lossyScale() != c.builtScale_);
    // Reshape applies the material itself, so the check below then finds nothing new.
    const bool reshaped = rescaled && Reshape(c);
    const PhysicsMaterial2D* m = c.sharedMaterial().get();
    // Must choose the same material as ApplyMaterial, or the check below would see a change on
    // each call.
    if (!m && rigidbody) m = rigidbody->sharedMaterial().get();
    const bool material = m != c.appliedMaterial_ || (m && m->version() != c.appliedVersion_);
    if (material) ApplyMaterial(c, rigidbody);
    if (changed && (rescaled || material)) *changed = true;
    return reshaped;
}

void BodyBuilder::ApplyMaterial(Collider2D& c, const Rigidbody2D* rigidbody) {
    const PhysicsMaterial2D* m = c.sharedMaterial().get();
    if (!m && rigidbody) m = rigidbody->sharedMaterial().get();
    c.appliedMaterial_ = m;
    c.appliedVersion_ = m ? m->version() : 0;
    float friction = m ? m->friction() : PhysicsMaterial2D::kDefaultFriction;
    float bounciness = m ? m->bounciness() : PhysicsMaterial2D::kDefaultBounciness;
    for (b2Fixture* f : c.fixtures_) {
        f->SetFriction(friction);
        f->SetRestitution(bounciness);
    }
    if (!c.host_) return;
    // Contacts mix their fixtures' values once, when made.
    for (b2ContactEdge* e = c.host_->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        // The list holds the contacts of the whole body, so those of its other colliders are
        // skipped.
        if (OwnedBy(k->GetFixtureA(), c) || OwnedBy(k->GetFixtureB(), c)) {
            k->ResetFriction();
            k->ResetRestitution();
        }
    }
}

void BodyBuilder::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_.body;
    if (!b || b->GetType() != b2_dynamicBody) return;  // Box2D ignores mass on other types
    // Starts again from the shapes at density 1, so repeated calls do not scale an earlier result.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float d2 = b2Dot(md.center, md.center);
    float centralInertia = md.I - md.mass * d2;
    float ratio = md.mass > 0 ? rb.mass_ / md.mass : 0.0f;
    md.mass = rb.mass_;
    // Adding mass * d2 can round a tiny central inertia away, so the check below also tests the
    // sum.
    md.I = centralInertia * ratio + md.mass * d2;
    // Box2D asserts a positive central inertia; a shape with none (an edge only) does not turn.
    if (!(centralInertia * ratio > 0) || !(md.I - md.mass * d2 > 0)) md.I = 0;
    b->SetMassData(&md);
}

}  // namespace engine
