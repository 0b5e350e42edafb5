#pragma once

#include <memory>

namespace engine {

class GameObject;

// Clones a live object with its whole tree under `parent` (a scene root when null) and activates the clone
// as attaching any new tree does. The clone holds what the template writer stores of the original (the
// component fields, names, flags and local transforms), so the clone of an inactive object is inactive.
// References between objects of the cloned tree point into the clone; references to objects outside it keep
// pointing at those. Returns null, with a logged error, when the tree cannot be written (an unregistered
// component type) or the original is null.
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);

// The detached copy Instantiate attaches, made by copying each component's fields straight across; null when
// the tree needs the general path (an unregistered type, a value a template cannot hold). With
// `keepPositions` every local position is copied, also a rect's under a rect (whose stored template may set
// one); otherwise the copy holds what a template written from the original would.
std::unique_ptr<GameObject> CloneDetached(const GameObject& original, bool keepPositions);

}  // namespace engine
