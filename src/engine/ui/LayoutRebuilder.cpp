/*
 * Runs each forced layout on a temporary LayoutTree, so nothing is remembered between calls.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutTree.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    LayoutTree().Rebuild(root);
}

}  // namespace engine
