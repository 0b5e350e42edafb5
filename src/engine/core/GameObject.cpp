/*
 * Maintains the scene tree, in which a parent's child list or the scene's root lists own the nodes
 * through unique_ptr. Moving a node means taking that pointer out with DetachFromParent, then
 * handing it to AdoptChild or the scene roots, then copying the attached flag through the subtree.
 * Lifecycle::Refresh comes last in these moves, once links and transform are settled. Changes also
 * stamp the layout and tree clocks, which lets readers detect stale data.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

GameObject* FindActiveIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (auto& o : list) {
        if (!o->activeInHierarchy()) continue;
        if (o->name() == name) return o.get();
        // The tree walk cannot stop early, so this keeps the first match in pre-order and ignores
        // later ones.
        GameObject* found = nullptr;
        o->ForEachInTree([&](GameObject* x) {
            if (!found && x->activeInHierarchy() && x->name() == name) found = x;
        });
        if (found) return found;
    }
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components, so that nothing outlives what it may point at.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Attach(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* GameObject::Attach(std::unique_ptr<GameObject> detached, GameObject* parent,
                               bool worldPositionStays) {
    GameObject* o = detached.get();
    if (!o) return nullptr;
    // Read before linking, while the position does not yet depend on the new parent.
    Vec3 world = o->transform_.position();
    if (parent) {
        parent->AdoptChild(std::move(detached), parent->childCount());
        // Copies the parent's flag, so a tree added under a detached parent stays detached.
        o->MarkAttached(parent->attached_);
    } else {
        Scene::Active().roots_.push_back(std::move(detached));
        o->MarkAttached(true);
        TouchTree();
    }
    if (worldPositionStays) o->transform_.SetPosition(world);
    Lifecycle::Refresh(o);
    return o;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->isDestroying()) return;
    object->MarkDestroyQueued();
    Runtime::QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->isDestroying()) return;
    component->MarkDestroyQueued();
    Runtime::QueueDestroy(component);
}

GameObject* GameObject::Find(std::string_view name) {
    Scene& s = Scene::Active();
    if (GameObject* o = FindActiveIn(s.roots_, name)) return o;
    return FindActiveIn(s.persistent_, name);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    MarkLayoutChanged(true);
    Lifecycle::Refresh(this);
}

Scene* GameObject::scene() const {
    return attached_ ? &Scene::Active() : nullptr;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    transform_.Changed();
    auto take = [this](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        if (it == list.end()) return nullptr;
        // Moved out before the erase, which would otherwise destroy this object.
        std::unique_ptr<GameObject> me = std::move(*it);
        list.erase(it);
        return me;
    };
    if (parent_) {
        parent_->MarkLayoutChanged(true);
        auto me = take(parent_->children_);
        parent_ = nullptr;
        transform_.Changed();
        return me;
    }
    Scene& s = Scene::Active();
    TouchTree();
    if (auto me = take(s.roots_)) return me;
    // Null when neither scene list holds the object, as with a detached root; SetParent relies on
    // this.
    return take(s.persistent_);
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    child->transform_.Changed();
    child->parent_ = this;
    // Allows 0 to childCount, the last meaning append.
    index = std::clamp(index, 0, childCount());
    children_.insert(children_.begin() + index, std::move(child));
    // The argument is empty after the move, so the child is reached through the list.
    children_[static_cast<size_t>(index)]->transform_.Changed();
    MarkLayoutChanged(true);
}

void GameObject::MarkAttached(bool attached) {
    ForEachInTree([attached](GameObject* x) { x->attached_ = attached; });
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // Either case would make a cycle in which the subtree owns itself.
    if (newParent == this || (newParent && newParent->IsDescendantOf(this))) {
        LogError("SetParent: '" + name_ + "' cannot become a child of itself or of its own descendant");
        return;
    }
    // A detached root given a null parent passes this check and gets the error below instead of a
    // silent return.
    if (newParent == parent_ && (newParent || attached_)) return;
    // World values must be taken before detaching, since the parent they depend on is about to
    // change.
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    Vec2 worldScale = transform_.lossyScale();
    std::unique_ptr<GameObject> me = DetachFromParent();
    if (!me) {
        LogError("SetParent: '" + name_ + "' is a detached root and is owned by its builder");
        return;
    }
    if (newParent) {
        newParent->AdoptChild(std::move(me), newParent->childCount());
        MarkAttached(newParent->attached_);
    } else {
        Scene::Active().roots_.push_back(std::move(me));
        MarkAttached(true);
        TouchTree();
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        // Local scale is world scale divided by the parent's: 2 under a parent of 4 gives 0.5. An
        // axis where the parent's scale is 0 keeps its local value, avoiding a division by zero.
        Vec2 ps = newParent ? newParent->transform_.lossyScale() : Vec2{1, 1};
        Vec3 ls = transform_.localScale();
        transform_.SetLocalScale(
            {ps.x != 0 ? worldScale.x / ps.x : ls.x, ps.y != 0 ? worldScale.y / ps.y : ls.y, ls.z});
    }
    Lifecycle::Refresh(this);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Scene::Active().roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    // Also returned when the object is not in the list, so 0 alone does not prove it is first.
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : Scene::Active().roots_;
    int cur = GetSiblingIndex();
    // Confirms the slot really holds this object, which rules out detached roots and persistent
    // objects, as they are not in the scene's roots_.
    if (cur >= static_cast<int>(list.size()) || list[static_cast<size_t>(cur)].get() != this) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto me = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    // The index applies to the list after removal, so it is the final position: moving A to 2 in
    // A, B, C leaves B, C, then inserts A at the end.
    list.insert(list.begin() + index, std::move(me));
    if (parent_ && index != cur) parent_->MarkLayoutChanged(true);
    if (index != cur) TouchTree();
}

void GameObject::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to become the last position.
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "Panel//Text" equals "Panel/Text", and an empty path returns
        // this object.
        if (!part.empty()) cur = cur->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::PathFrom(const GameObject* root) const {
    std::string path;
    for (const GameObject* o = this; o && o != root; o = o->parent_)
        path = path.empty() ? o->name_ : o->name_ + "/" + path;
    return path;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    // Starts at the parent, so an object is not its own descendant.
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::MarkLayoutChanged(bool structure) {
    // One new stamp goes to this object and its ancestors, so a reader can compare an ancestor's
    // stamp with a remembered one. Descendants are not stamped.
    const uint64_t stamp = ++layoutClock_;
    ownLayoutStamp_ = stamp;
    if (structure) TouchTree();
    for (GameObject* o = this; o; o = o->parent_) {
        o->layoutStamp_ = stamp;
        if (structure) o->structureStamp_ = stamp;
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before Lifecycle::Enable, because callbacks may use the owner. On an inactive object no
    // lifecycle call is made here.
    c->owner_ = this;
    components_.push_back(std::move(component));
    MarkLayoutChanged(true);
    if (activeInHierarchy_) Lifecycle::Enable(c);
    return c;
}

}  // namespace engine
