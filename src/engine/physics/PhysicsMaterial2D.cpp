/*
 * Creates surface settings, keeps them findable by name in one registry, and reads and writes
 * references to them as names. Each setter raises both the material's own version and the shared
 * epoch, so a write can be noticed without comparing values.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <cmath>
#include <map>

namespace engine {
namespace {

struct Entry {
    // Set for named and unnamed materials alike, and the pointer that Find locks; it does not keep
    // the material alive.
    std::weak_ptr<PhysicsMaterial2D> live;
    std::shared_ptr<PhysicsMaterial2D> kept;  // named materials are assets and stay alive
};

std::map<std::string, Entry, std::less<>>& Registry() {
    // Built on first use, so Create also works from static initialisers in other files.
    static std::map<std::string, Entry, std::less<>> registry;
    return registry;
}

float NonNegative(float v) {
    return v > 0 ? v : 0.0f;  // also maps NaN to 0
}

}  // namespace

PhysicsMaterial2D::PhysicsMaterial2D(std::string name, float friction, float bounciness)
    : name_(std::move(name)), friction_(NonNegative(friction)), bounciness_(NonNegative(bounciness)) {}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Create(std::string name, float friction,
                                                             float bounciness) {
    static uint64_t generated = 0;
    auto& registry = Registry();
    // Drops unnamed materials that have died; a named one is held by its own entry and cannot
    // expire here.
    std::erase_if(registry, [](const auto& e) { return e.second.live.expired(); });
    bool named = !name.empty();
    if (!named) name = "PhysicsMaterial2D#" + std::to_string(++generated);
    std::shared_ptr<PhysicsMaterial2D> m(new PhysicsMaterial2D(name, friction, bounciness));
    // An earlier material of the same name loses the registry's hold but stays valid for whoever
    // still shares it.
    registry[name] = Entry{m, named ? m : nullptr};
    return m;
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.live.lock();
}

void PhysicsMaterial2D::SetFriction(float friction) {
    friction_ = NonNegative(friction);
    ++version_;
    Touch();
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    bounciness_ = NonNegative(bounciness);
    ++version_;
    Touch();
}

bool FieldCodec<std::shared_ptr<PhysicsMaterial2D>>::Read(Archive& ar, std::string_view key,
                                                          const nlohmann::json& j,
                                                          std::shared_ptr<PhysicsMaterial2D>& value) {
    if (j.is_null()) {
        value = nullptr;
        return true;
    }
    // False is returned only for a wrong JSON type; an unknown name is reported through Fail and
    // leaves the value null.
    if (!j.is_string()) return false;
    const auto& name = j.get_ref<const std::string&>();
    value = PhysicsMaterial2D::Find(name);
    if (!value) ar.Fail(key, "unknown physics material '" + name + "'");
    return true;
}

nlohmann::json FieldCodec<std::shared_ptr<PhysicsMaterial2D>>::Write(
    Archive&, const std::shared_ptr<PhysicsMaterial2D>& value) {
    return value ? nlohmann::json(value->name()) : nlohmann::json(nullptr);
}

}  // namespace engine
