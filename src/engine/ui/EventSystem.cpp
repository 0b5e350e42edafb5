/*
 * Runs one pointer press from down to release and sends its events to UI components. `UiEvents`
 * reads the input and calls `Down`, `Move` and `Up`; `Down` finds the top graphic and stores the
 * handlers that the later steps use. Handlers can destroy objects or end the press, so objects are
 * held as refs and state is read again after sending. `Reset` clears the press and the selection
 * together, so `Down` and `Up` carry the selection across it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

struct Entry {
    DrawSort sort;
    size_t seq;
    Graphic* graphic;
};

// Visits a parent before its children, which gives draw order within a canvas. `canvas` and
// `raycasts` are passed by value, so a change made here reaches this object's subtree but not its
// siblings.
void Collect(GameObject* o, const Canvas* canvas, bool raycasts, std::vector<Entry>& out) {
    if (!o->activeInHierarchy()) return;
    if (auto* c = o->GetComponent<Canvas>()) {
        // Returning here also skips any canvas nested below.
        if (!c->enabled()) return;  // a switched-off canvas shows and takes nothing
        canvas = c;
    }
    for (auto* g : o->GetComponents<CanvasGroup>())
        if (g->isActiveAndEnabled() && !g->blocksRaycasts) raycasts = false;
    if (canvas && raycasts)
        for (auto& comp : o->components())
            if (auto* g = dynamic_cast<Graphic*>(comp.get());
                g && g->raycastTarget && g->isActiveAndEnabled())
                out.push_back({canvas->sortKey(), out.size(), g});
    for (int i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), canvas, raycasts, out);
}

std::vector<Ref<GameObject>> ChainOf(GameObject* o) {
    std::vector<Ref<GameObject>> chain;
    for (; o; o = o->parent()) chain.emplace_back(o);
    return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* o) {
    return std::any_of(chain.begin(), chain.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
}

}  // namespace

EventSystem& EventSystem::Instance() {
    static EventSystem es;
    return es;
}

// The stable sort keeps tree order among graphics that share a layer and order; persistent roots
// come after scene roots in such ties.
std::vector<Graphic*> EventSystem::RaycastOrder() const {
    std::vector<Entry> entries;
    for (auto& root : Scene::Active().roots()) Collect(root.get(), nullptr, true, entries);
    for (auto& root : Scene::Active().persistentRoots()) Collect(root.get(), nullptr, true, entries);
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.sort.layer != b.sort.layer) return a.sort.layer < b.sort.layer;
        return a.sort.order < b.sort.order;
    });
    std::vector<Graphic*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.graphic);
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
    upHandler_.Reset();
    moveHandler_.Reset();
    clickHandler_.Reset();
    dragHandler_.Reset();
    hovered_.clear();
    selected_.Reset();
}

// The new selection is stored before any event goes out, so a deselect handler already sees it and
// its own choice is not overwritten.
void EventSystem::SetSelected(GameObject* object) {
    if (selected_.Get() == object) return;
    GameObject* old = selected_.Get();
    selected_ = object;
    SendTo<IDeselectHandler>(old, [](auto& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else already.
    if (selected_.Get() == object) SendTo<ISelectHandler>(object, [](auto& h) { h.OnSelect(); });
}

// Moving from button A to button B in one panel sends exit to A and enter to B, while the panel
// hears nothing. The new chain is stored before sending, so handlers that change the hover work on
// current state.
void EventSystem::UpdateHover(GameObject* over) {
    std::vector<Ref<GameObject>> now = ChainOf(over);
    std::vector<Ref<GameObject>> old = std::move(hovered_);
    hovered_ = now;
    press_.pointerEnter = over;
    // Objects that stay in the chain (common ancestors) get nothing.
    for (auto& r : old)
        if (GameObject* o = r.Get(); o && !Contains(now, o))
            SendTo<IPointerExitHandler>(o, [&](auto& h) { h.OnPointerExit(press_); });
    for (auto& r : now)
        if (GameObject* o = r.Get(); o && !Contains(old, o))
            SendTo<IPointerEnterHandler>(o, [&](auto& h) { h.OnPointerEnter(press_); });
}

void EventSystem::SetPosition(Vec2 p) {
    press_.delta = p - press_.position;
    press_.position = p;
    if (Camera* cam = Camera::main()) press_.worldPosition = cam->ScreenToWorldPoint({p.x, p.y, 0});
}

void EventSystem::Down(Vec2 p) {
    // A press still open is ended first, so its handlers get their up before the new ones are
    // captured.
    if (active_) CancelPress();
    const Ref<GameObject> keepSelection = selected_;
    Reset();
    selected_ = keepSelection;
    active_ = true;
    SetPosition(p);
    // After the reset the old position is meaningless, so the delta just computed is dropped.
    press_.delta = {};
    press_.pressPosition = p;
    GameObject* hit = RaycastTop(p);
    // Compares the nearest selectable object, not the hit itself, so pressing a child of the
    // selected object keeps the selection.
    if (FindHandler<ISelectHandler>(hit) != selected_.Get()) SetSelected(nullptr);
    UpdateHover(hit);
    // An enter or exit handler may have ended the press.
    if (!hit || !active_) return;
    GameObject* downHandler = FindHandler<IPointerDownHandler>(hit);
    upHandler_ = FindHandler<IPointerUpHandler>(hit);
    moveHandler_ = FindHandler<IPointerMoveHandler>(hit);
    clickHandler_ = FindHandler<IPointerClickHandler>(hit);
    dragHandler_ = FindHandler<IDragHandler>(hit);
    // With no down handler, the click handler counts as the pressed object.
    press_.pointerPress = downHandler ? downHandler : clickHandler_.Get();
    SendTo<IInitializePotentialDragHandler>(dragHandler_.Get(),
                                            [&](auto& h) { h.OnInitializePotentialDrag(press_); });
    SendTo<IPointerDownHandler>(downHandler, [&](auto& h) { h.OnPointerDown(press_); });
}

// Clearing the handler keeps `Up` from sending a second up when a drag has already released the
// press.
void EventSystem::ReleasePressed() {
    SendTo<IPointerUpHandler>(upHandler_.Get(), [&](auto& h) { h.OnPointerUp(press_); });
    upHandler_.Reset();
}

void EventSystem::Move(Vec2 p) {
    SetPosition(p);
    SendTo<IPointerMoveHandler>(moveHandler_.Get(), [&](auto& h) { h.OnPointerMove(press_); });
    if (!active_) return;
    UpdateHover(RaycastTop(p));
    GameObject* drag = dragHandler_.Get();
    // Distance is measured from the press point, not from the last move: with a threshold of 10,
    // an offset of (6, 8) starts the drag.
    if (!press_.dragging && drag && (p - press_.pressPosition).Length() >= dragThreshold) {
        press_.dragging = true;
        press_.eligibleForClick = false;
        SendTo<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(press_); });
        if (press_.pointerPress.Get() != drag) {
            // The drag belongs to something above the pressed object: that press is over.
            ReleasePressed();
            press_.pointerPress.Reset();
            clickHandler_.Reset();
        }
    }
    // The handler is read again because the begin event may have destroyed it. The first drag
    // event follows begin in the same move.
    if (press_.dragging) SendTo<IDragHandler>(dragHandler_.Get(), [&](auto& h) { h.OnDrag(press_); });
}

// The order is up, click, end of drag, then exits; the press data is reset last because all of
// these events carry it.
void EventSystem::Up(Vec2 p) {
    SetPosition(p);
    ReleasePressed();
    GameObject* click = clickHandler_.Get();
    // The release may land on another child of the same button: what must match is the nearest
    // click handler.
    if (press_.eligibleForClick && click && FindHandler<IPointerClickHandler>(RaycastTop(p)) == click)
        SendTo<IPointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(press_); });
    if (press_.dragging) SendTo<IEndDragHandler>(dragHandler_.Get(), [&](auto& h) { h.OnEndDrag(press_); });
    UpdateHover(nullptr);
    const Ref<GameObject> keepSelection = selected_;
    Reset();
    selected_ = keepSelection;
}

void EventSystem::CancelPress() {
    if (!active_) return;
    press_.eligibleForClick = false;
    // Releasing at the last known position adds no movement.
    Up(press_.position);
}

void EventSystem::ApplicationPause(bool paused) {
    if (paused) CancelPress();
}

void EventSystem::UiEvents() {
    if (Input::pointerDown()) Down(Input::pointerPosition());
    if (!active_) return;
    // Motion that arrives together with the release is sent as a move first, so hover and drag are
    // current when `Up` runs.
    if (!(Input::pointerPosition() == press_.position) && (Input::pointerMoved() || Input::pointerUp()))
        Move(Input::pointerPosition());
    // A handler called by the move may have ended the press already.
    if (active_ && Input::pointerUp()) Up(Input::pointerPosition());
}

}  // namespace engine
