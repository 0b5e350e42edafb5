#include "engine/ui/UiSystem.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

void LayoutCanvases(GameObject* o) {
    if (!o->activeInHierarchy()) return;
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) {
        c->Fit();
        LayoutRebuilder::ForceRebuildLayoutImmediate(o);
        return;
    }
    for (int i = 0; i < o->childCount(); ++i) LayoutCanvases(o->GetChild(i));
}

}  // namespace

UiSystem& UiSystem::Instance() {
    static UiSystem system;
    return system;
}

void UiSystem::Install() {
    Runtime::AddSystem(&Input::Instance());
    Runtime::AddSystem(&EventSystem::Instance());
    Runtime::AddSystem(&Instance());
}

void UiSystem::Uninstall() {
    Runtime::RemoveSystem(&EventSystem::Instance());
    Runtime::RemoveSystem(&Instance());
}

void UiSystem::Layout() {
    for (auto& root : Scene::Active().roots()) LayoutCanvases(root.get());
    for (auto& root : Scene::Active().persistentRoots()) LayoutCanvases(root.get());
}

}  // namespace engine
