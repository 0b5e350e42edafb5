/*
 * Works out how canvas groups affect an object by walking from it up to its root. Nothing is
 * cached, so a changed alpha or flag counts from the next call. Drawing does not use the walk: a
 * group pushes its alpha onto the draw list as a scope.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
void RegisterCanvasGroup() {
    TypeRegistry::Register<CanvasGroup>("CanvasGroup");
}

void CanvasGroup::Draw(DrawList& list) {
    list.PushScope({std::nullopt, std::nullopt, alpha});
}

void CanvasGroup::Serialize(Archive& ar) {
    Field(ar, "alpha", alpha);
    Field(ar, "interactable", interactable);
    Field(ar, "blocksRaycasts", blocksRaycasts);
}

// Nested groups multiply: 0.5 inside 0.5 gives 0.25. A null object gives 1.
float CanvasGroup::AlphaAbove(const GameObject* object) {
    float a = 1;
    for (const GameObject* o = object; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->isActiveAndEnabled()) a *= g->alpha;
    return a;
}

// One blocking group is enough; a group nearer the object cannot allow the pointer again.
bool CanvasGroup::RaycastsAllowed(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->isActiveAndEnabled() && !g->blocksRaycasts) return false;
    return true;
}

bool CanvasGroup::InteractableAbove(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->isActiveAndEnabled() && !g->interactable) return false;
    return true;
}

}  // namespace engine
