#pragma once

#include <box2d/box2d.h>

#include <unordered_map>

namespace engine {

// Copies, in the world of the bodies that step alone, of the main world's static bodies near them: same
// pose, same shapes, materials, filter and colliders behind the fixtures, so a body stepping there meets
// exactly what it would meet in the main world. Only statics near where the bodies went are copied (a
// preview crossing a full board meets a handful of pegs, and Box2D's step walks every body).
class StaticMirrors {
  public:
    // Makes sure every static body of `main` whose fixtures reach into `need` has its copy in `alone`.
    // When many copies gathered, those outside the new region that touch nothing are dropped.
    void Cover(b2World& main, b2World& alone, const b2AABB& need);
    // The main body changed or is about to go: its copy is dropped and the region is gathered again.
    void Forget(b2World& alone, const b2Body* mainBody);
    // Every copy is dropped (`alone` is about to be destroyed when null).
    void Clear(b2World* alone);
    size_t size() const { return copies_.size(); }

  private:
    void Copy(b2World& alone, b2Body* mainBody);

    std::unordered_map<const b2Body*, b2Body*> copies_;  // main body -> its copy
    b2AABB covered_{};
    bool valid_ = false;  // covered_ holds every static reaching into it
};

}  // namespace engine
