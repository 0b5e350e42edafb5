#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;

// A contact that began during a step, kept by handle so that it can be delivered safely afterwards.
struct RecordedContact {
    Ref<Collider2D> a, b;
    Vec2 point{};
    Vec2 normal{};  // from a towards b
    Vec2 velocityA{}, velocityB{};
};

// Box2D reports contacts from inside its step, where the world may not be changed; this only writes them
// down in the order they began.
class ContactRecorder final : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override;
    std::vector<RecordedContact> Take();
    void Clear() { contacts_.clear(); }

  private:
    std::vector<RecordedContact> contacts_;
};

}  // namespace engine
