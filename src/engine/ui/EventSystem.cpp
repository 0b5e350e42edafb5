#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

EventSystem& EventSystem::Instance() {
    static EventSystem es;
    return es;
}

std::vector<Graphic*> EventSystem::RaycastOrder() const {
    struct Entry {
        int layer, order;
        size_t seq;
        Graphic* g;
    };
    std::vector<Entry> entries;
    auto visit = [&](const std::vector<std::unique_ptr<GameObject>>& roots) {
        for (auto& root : roots) {
            std::vector<Canvas*> canvasStack;
            // Pre-order with the innermost canvas known at every object.
            std::function<void(GameObject*, Canvas*)> walk = [&](GameObject* o, Canvas* canvas) {
                if (!o->activeInHierarchy()) return;
                if (auto* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvas = c;
                if (canvas && CanvasGroup::RaycastsAllowed(o))
                    for (auto& comp : o->components())
                        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->raycastTarget && g->isActiveAndEnabled())
                            entries.push_back({SortingLayers::IndexOf(canvas->sortingLayer), canvas->sortingOrder,
                                               entries.size(), g});
                for (int i = 0; i < o->childCount(); ++i) walk(o->GetChild(i), canvas);
            };
            walk(root.get(), nullptr);
        }
    };
    visit(Scene::Active().roots());
    visit(Scene::Active().persistentRoots());
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    std::vector<Graphic*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.g);
    return out;
}

GameObject* EventSystem::RaycastTop(Vec2 screenPoint) const {
    auto order = RaycastOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->Raycast(screenPoint)) return (*it)->gameObject();
    return nullptr;
}

void EventSystem::Reset() {
    press_ = PointerEventData{};
    active_ = false;
    clickHandler_.Reset();
    dragHandler_.Reset();
    hovered_.Reset();
}

void EventSystem::UpdateHover(GameObject* over) {
    GameObject* old = hovered_.Get();
    if (old == over) return;
    if (old) SendTo<IPointerExitHandler>(FindHandler<IPointerExitHandler>(old), [&](auto& h) { h.OnPointerExit(press_); });
    hovered_ = over;
    press_.pointerEnter = over;
    if (over)
        SendTo<IPointerEnterHandler>(FindHandler<IPointerEnterHandler>(over),
                                     [&](auto& h) { h.OnPointerEnter(press_); });
}

void EventSystem::Down(Vec2 p) {
    Reset();
    active_ = true;
    press_.position = press_.pressPosition = p;
    if (Camera* cam = Camera::main()) press_.worldPosition = cam->ScreenToWorldPoint({p.x, p.y, 0});
    GameObject* hit = RaycastTop(p);
    UpdateHover(hit);
    if (!hit) return;
    GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    clickHandler_ = FindHandler<IPointerClickHandler>(hit);
    dragHandler_ = FindHandler<IBeginDragHandler>(hit);
    if (!dragHandler_) dragHandler_ = FindHandler<IDragHandler>(hit);
    press_.pointerPress = downTarget ? downTarget : clickHandler_.Get() ? clickHandler_.Get() : hit;
    SendTo<IPointerDownHandler>(downTarget, [&](auto& h) { h.OnPointerDown(press_); });
}

void EventSystem::Move(Vec2 p) {
    press_.delta = p - press_.position;
    press_.position = p;
    if (Camera* cam = Camera::main()) press_.worldPosition = cam->ScreenToWorldPoint({p.x, p.y, 0});
    SendTo<IPointerMoveHandler>(press_.pointerPress.Get(), [&](auto& h) { h.OnPointerMove(press_); });
    UpdateHover(RaycastTop(p));
    GameObject* drag = dragHandler_.Get();
    if (!press_.dragging && drag && (p - press_.pressPosition).Length() >= dragThreshold) {
        press_.dragging = true;
        press_.eligibleForClick = false;
        SendTo<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(press_); });
    }
    if (press_.dragging && drag) SendTo<IDragHandler>(drag, [&](auto& h) { h.OnDrag(press_); });
}

void EventSystem::Up(Vec2 p) {
    press_.delta = p - press_.position;
    press_.position = p;
    if (Camera* cam = Camera::main()) press_.worldPosition = cam->ScreenToWorldPoint({p.x, p.y, 0});
    GameObject* target = press_.pointerPress.Get();
    SendTo<IPointerUpHandler>(FindHandler<IPointerUpHandler>(target), [&](auto& h) { h.OnPointerUp(press_); });
    GameObject* over = RaycastTop(p);
    if (press_.eligibleForClick && clickHandler_ && over && FindHandler<IPointerClickHandler>(over) == clickHandler_.Get())
        SendTo<IPointerClickHandler>(clickHandler_.Get(), [&](auto& h) { h.OnPointerClick(press_); });
    if (press_.dragging)
        SendTo<IEndDragHandler>(dragHandler_.Get(), [&](auto& h) { h.OnEndDrag(press_); });
    UpdateHover(nullptr);
    Reset();
}

void EventSystem::UiEvents() {
    if (Input::pointerDown()) Down(Input::pointerPosition());
    if (active_ && Input::pointerMoved() && !Input::pointerUp()) Move(Input::pointerPosition());
    if (active_ && Input::pointerUp()) {
        if (!(Input::pointerPosition() == press_.position)) Move(Input::pointerPosition());
        Up(Input::pointerPosition());
    }
}

}  // namespace engine
