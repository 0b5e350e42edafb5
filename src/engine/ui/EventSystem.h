#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

// Turns the frame's pointer input into UI events (the UiEvents phase). The target is the topmost raycast
// target under the pointer: canvases by their sorting slot, then tree order, the last drawn on top; canvas
// groups that block nothing and inactive or disabled widgets are passed over.
//
// A press captures its object: moves, drags, up and click go to it wherever the pointer goes. Enter and
// exit are sent as the pointer crosses objects while pressed. A drag starts once the pointer has moved
// `dragThreshold` pixels; it goes to the nearest drag handler above the pressed object, and the press then
// ends without a click. Click = release over the pressed object's click handler with no drag.
class EventSystem : public EngineSystem {
public:
    static EventSystem& Instance();
    float dragThreshold = 10;  // screen pixels

    void UiEvents() override;
    // The topmost raycast target under a screen point (null: none).
    GameObject* RaycastTop(Vec2 screenPoint) const;
    // Every raycast target in draw order, bottom first (tests and tools).
    std::vector<Graphic*> RaycastOrder() const;
    bool isPointerOverUI(Vec2 screenPoint) const { return RaycastTop(screenPoint) != nullptr; }
    // Cancels the current press (no up, no click): used when the scene changes under a finger.
    void Reset();
    GameObject* pressed() const { return press_.pointerPress.Get(); }

private:
    void Down(Vec2 p);
    void Move(Vec2 p);
    void Up(Vec2 p);
    void UpdateHover(GameObject* over);

    PointerEventData press_;
    bool active_ = false;
    Ref<GameObject> clickHandler_, dragHandler_, hovered_;
};

// The nearest object, from `o` up through its parents, with a component of interface T.
template <class T>
GameObject* FindHandler(GameObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

// Calls `fn` on every active component of `o` implementing T.
template <class T, class F>
void SendTo(GameObject* o, F&& fn) {
    if (!o) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components())
        if (dynamic_cast<T*>(c.get())) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<T*>(c));
}

}  // namespace engine
