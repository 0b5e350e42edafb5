#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

// Turns the frame's pointer input into UI events (the UiEvents phase). The target is the topmost raycast
// target under the pointer: canvases by their sorting slot, then tree order, the last drawn on top; canvas
// groups that block nothing, widgets of a disabled canvas and inactive or disabled widgets are passed over.
// Each event goes to the nearest object, from the one hit up through its parents, that handles it.
//
// A press captures its handlers: moves, up and click go to them wherever the pointer goes. Enter and exit
// are sent to every object of the hovered chain as the pointer crosses objects while pressed (and exit
// to all of them on release). A drag starts once the pointer has moved `dragThreshold` pixels; it goes to
// the nearest drag handler above the pressed object. When that is another object (a scroll view above a
// button), the pressed object gets its up at once and the press ends without a click.
// Click = release over the pressed object's click handler with no drag.
//
// The event system also keeps one selected object (a focused text field): a press on anything that does
// not handle selection clears it.
class EventSystem : public EngineSystem {
  public:
    static EventSystem& Instance();
    float dragThreshold = 10;  // screen pixels

    void UiEvents() override;
    void ApplicationPause(bool paused) override;

    // The topmost raycast target under a screen point (null: none).
    GameObject* RaycastTop(Vec2 screenPoint) const;
    // Every raycast target in draw order, bottom first (tests and tools).
    std::vector<Graphic*> RaycastOrder() const;
    bool IsPointerOverUI(Vec2 screenPoint) const { return RaycastTop(screenPoint) != nullptr; }
    // Forgets the current press and the selection without sending anything (between tests, scene changes).
    void Reset();
    // Ends the current press as a release without a click (pause, focus loss).
    void CancelPress();
    // The object that took the current press (null once a drag on another object took it over).
    GameObject* pressed() const { return press_.pointerPress.Get(); }
    bool dragging() const { return active_ && press_.dragging; }

    GameObject* selected() const { return selected_.Get(); }
    // Moves the selection: the old object gets OnDeselect, the new one OnSelect.
    void SetSelected(GameObject* object);

  private:
    void Down(Vec2 p);
    void Move(Vec2 p);
    void Up(Vec2 p);
    void SetPosition(Vec2 p);
    void UpdateHover(GameObject* over);
    void ReleasePressed();

    PointerEventData press_;
    bool active_ = false;
    Ref<GameObject> upHandler_, moveHandler_, clickHandler_, dragHandler_;
    std::vector<Ref<GameObject>> hovered_;  // the hovered object and its ancestors, bottom first
    Ref<GameObject> selected_;
};

// The nearest object, from `o` up through its parents, with an active component of interface T.
template <class T>
GameObject* FindHandler(GameObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

// Calls `fn` on every active component of `o` implementing T. Handlers may destroy or deactivate things.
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
