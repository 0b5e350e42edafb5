#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;

// Base of the shapes an object collides with. On an object with a Rigidbody2D the collider is a fixture of
// that body; without one it is a static collider of its own. The object's rotation turns the shape and its
// scale scales it (a scale change rebuilds the shape before the next step; a shape scaled below about a
// millimetre takes no part until it grows again).
//
// The component's enabled flag switches the collider in and out of the world; switching it from a contact
// handler takes effect after the contact delivery. Switching it off and on again re-enters the world, so
// contacts with what it still overlaps begin anew.
class Collider2D : public Component {
  public:
    static constexpr float kMinExtent = 0.001f;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // The collider's own material; when null the Rigidbody2D's applies, then the defaults.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
        material_ = std::move(material);
        PhysicsMaterial2D::Touch();
    }
    // The Rigidbody2D of this object, or null.
    Rigidbody2D* attachedRigidbody() const;

    void Serialize(Archive& ar) override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    // This collider's Box2D shapes in body space for the object's world scale; none when too small.
    virtual std::vector<std::unique_ptr<b2Shape>> BuildShapes(Vec2 scale) const = 0;
    // Subclasses call it after a size change.
    void ShapeChanged();

  private:
    friend class BodyBuilder;
    friend class PhysicsWorld;

    Vec2 offset_{};
    std::shared_ptr<PhysicsMaterial2D> material_;

    b2Body* host_ = nullptr;  // the body its fixtures are (or are to be) on
    std::vector<b2Fixture*> fixtures_;
    Vec2 builtScale_{};
    const PhysicsMaterial2D* appliedMaterial_ = nullptr;
    uint32_t appliedVersion_ = 0;
    bool shapeDirty_ = false;
    bool reenter_ = false;
    PhysicsBody ownBody_;  // the static body of a collider on an object without a Rigidbody2D
};

}  // namespace engine
