/*
 * Keeps a list of tag pairs that must not touch and answers Box2D's filter question from it. Set
 * and CanCollide both sort a pair first, so either argument order finds the same entry.
 */
#include "engine/physics/CollisionMatrix.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

std::pair<std::string_view, std::string_view> Sorted(std::string_view a, std::string_view b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

const std::string& TagOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer)->gameObject()->tag();
}

}  // namespace

void CollisionMatrix::Set(std::string_view tagA, std::string_view tagB, bool collide) {
    auto key = Sorted(tagA, tagB);
    auto it = std::find_if(ignored_.begin(), ignored_.end(),
                           [&](const auto& p) { return p.first == key.first && p.second == key.second; });
    // Changing the list only on a real difference keeps a pair in it at most once, so one erase is
    // enough to switch it back on.
    if (collide && it != ignored_.end()) ignored_.erase(it);
    if (!collide && it == ignored_.end()) ignored_.emplace_back(key.first, key.second);
}

bool CollisionMatrix::CanCollide(std::string_view tagA, std::string_view tagB) const {
    if (ignored_.empty()) return true;
    auto key = Sorted(tagA, tagB);
    return std::none_of(ignored_.begin(), ignored_.end(),
                        [&](const auto& p) { return p.first == key.first && p.second == key.second; });
}

// Replaces Box2D's default test, so category bits, masks and group indices have no effect.
bool CollisionMatrix::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return CanCollide(TagOf(fixtureA), TagOf(fixtureB));
}

}  // namespace engine
