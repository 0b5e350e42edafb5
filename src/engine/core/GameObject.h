#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene tree: name, tag, layer, active flag, transform, components and ordered children
// (sibling order is UI draw order). Parents own their children; the scene owns the roots.
//
// An object built outside a scene ("detached", as the template loader does) runs no lifecycle until it is
// attached: `Attach` hands it to a parent (or the scene) and activates it.
class GameObject : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creates an object under `parent` (a scene root when null) and activates it.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Hands a detached tree to `parent` (the active scene's roots when null) and activates it.
    static GameObject* Attach(std::unique_ptr<GameObject> detached, GameObject* parent,
                              bool worldPositionStays = false);
    // Destroys at the end of the frame, children with it. Null or already destroying: nothing happens.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // The first active object with this name in the active scene (roots and their subtrees, tree order).
    static GameObject* Find(std::string_view name);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Takes effect at once for every query; lifecycle calls run before it returns.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    bool isAttached() const { return attached_; }
    Scene* scene() const;

    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // Moves this object under `parent` (a scene root when null), keeping its world position unless told not
    // to.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A direct child by name, inactive ones included.
    GameObject* FindChild(std::string_view name) const;
    // A descendant by path of child names ("Panel/Button/Text"), inactive ones included.
    GameObject* FindPath(std::string_view path) const;
    // The path of names from `root` (exclusive) down to this object; empty for the root itself.
    std::string PathFrom(const GameObject* root) const;
    bool IsDescendantOf(const GameObject* ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Polymorphic: the first component that is a T (or derives from one). Components waiting for destruction
    // are still returned until the end of the frame.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Pre-order over this object and its descendants; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && attached_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Something a UI layout reads changed on this object: a rect value or an enabled flag, or (structure) a
    // child added, removed, moved, shown or hidden, a component added or removed. Stamps this object (its
    // own stamp) and its ancestors, so a layout can tell whether anything at or under an object changed.
    void MarkLayoutChanged(bool structure);
    uint64_t ownLayoutStamp() const { return ownLayoutStamp_; }
    uint64_t layoutStamp() const { return layoutStamp_; }
    uint64_t structureStamp() const { return structureStamp_; }

    // Moves on whenever an object joins, leaves or moves in the scene, is shown, or a component is added or
    // enabled: a tree-order list of what was active and enabled still holds (at least) all of it, in order,
    // while this stands still.
    static uint64_t treeClock() { return treeClock_; }
    static void TouchTree() { ++treeClock_; }

    // Visits this object and every descendant, pre-order.
    template <class F>
    void ForEachInTree(F&& f) {
        f(this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(f);
    }

  private:
    friend class Scene;
    friend class Lifecycle;
    friend class Runtime;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && attached_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    std::unique_ptr<GameObject> DetachFromParent();
    void AdoptChild(std::unique_ptr<GameObject> child, int index);
    void MarkAttached(bool attached);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool attached_ = false;
    Transform transform_{this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t ownLayoutStamp_ = 0, layoutStamp_ = 0, structureStamp_ = 0;
    // Where this subtree's components sit in the frame loop's lists, as of the walk that last took them.
    uint64_t walk_ = 0;
    uint32_t walkBegin_[3] = {}, walkEnd_[3] = {};
    static inline uint64_t layoutClock_ = 0;
    static inline uint64_t treeClock_ = 0;
};

}  // namespace engine
