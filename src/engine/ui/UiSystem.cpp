#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// A canvas lays out its own tree unless a canvas above it does (then it is part of that tree).
bool IsLayoutRoot(const Canvas* c, const std::vector<Canvas*>& live) {
    const GameObject* o = c->gameObject();
    if (!o->activeInHierarchy() || o->GetComponent<Canvas>() != c) return false;
    for (const GameObject* p = o->parent(); p; p = p->parent())
        for (const Canvas* other : live)
            if (other->gameObject() == p && p->GetComponent<Canvas>() == other) return false;
    return true;
}

}  // namespace

void UiSystem::LayOut(GameObject* o) {
    auto it = std::find_if(canvases_.begin(), canvases_.end(),
                           [o](const CanvasLayout& l) { return l.canvas.Get() == o; });
    if (it == canvases_.end()) it = canvases_.insert(canvases_.end(), {o, std::make_unique<LayoutTree>()});
    it->seen = true;
    it->tree->Update(o);
}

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
    // Canvases gone (or dead) since the last frame drop their layouts first: those point into their trees.
    std::erase_if(canvases_, [](const CanvasLayout& l) { return !l.canvas; });
    for (auto& l : canvases_) l.seen = false;
    roots_.clear();
    for (Canvas* c : Canvas::live())
        if (IsLayoutRoot(c, Canvas::live())) roots_.push_back(c);
    for (Canvas* c : roots_) {
        c->Fit();
        LayOut(c->gameObject());
    }
    std::erase_if(canvases_, [](const CanvasLayout& l) { return !l.seen; });
}

}  // namespace engine
