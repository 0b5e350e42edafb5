#pragma once

namespace engine {

class GameObject;

// Clones a live object with its whole tree under `parent` (a scene root when null) and activates the clone
// as attaching any new tree does. The clone holds what the template writer stores of the original (the
// component fields, names, flags and local transforms), so the clone of an inactive object is inactive.
// References between objects of the cloned tree point into the clone; references to objects outside it keep
// pointing at those. Returns null, with a logged error, when the tree cannot be written (an unregistered
// component type) or the original is null.
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);

}  // namespace engine
