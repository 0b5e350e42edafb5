#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Archive.h"

namespace engine {

// Surface settings shared by every collider or body that refers to it. A change reaches every fixture using
// the material before the next physics step. Touching surfaces mix as Box2D does: the larger bounciness and
// the geometric mean of the two frictions.
//
// Materials have names so templates can refer to them. `Create("Ball")` registers a material that lives for
// the rest of the program (an asset made in code); `Create()` gets a generated unique name that resolves
// while the material is alive, so a copied component keeps sharing the same instance.
class PhysicsMaterial2D {
  public:
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    // Registering a name again replaces the earlier material for later look-ups.
    static std::shared_ptr<PhysicsMaterial2D> Create(std::string name = {}, float friction = kDefaultFriction,
                                                     float bounciness = kDefaultBounciness);
    // Null when no live material has that name.
    static std::shared_ptr<PhysicsMaterial2D> Find(std::string_view name);

    const std::string& name() const { return name_; }
    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }
    // Negative and NaN values are taken as 0.
    void SetFriction(float friction);
    void SetBounciness(float bounciness);
    // Changes at every write; fixtures compare it with the value they were built with.
    uint32_t version() const { return version_; }

    // Counts every write to any material and every change of the material a collider or body refers to:
    // the physics skips its material check between steps while it stays put.
    static uint64_t changeEpoch() { return epoch_; }
    static void Touch() { ++epoch_; }

  private:
    PhysicsMaterial2D(std::string name, float friction, float bounciness);

    std::string name_;
    float friction_;
    float bounciness_;
    uint32_t version_ = 0;
    static inline uint64_t epoch_ = 0;
};

// Templates store a material by its name; a name that is not registered fails the load.
template <>
struct FieldCodec<std::shared_ptr<PhysicsMaterial2D>> {
    static bool Read(Archive& ar, std::string_view key, const nlohmann::json& j,
                     std::shared_ptr<PhysicsMaterial2D>& value);
    static nlohmann::json Write(Archive& ar, const std::shared_ptr<PhysicsMaterial2D>& value);
};

}  // namespace engine
