#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class GameObject;
class ILayoutController;
class ILayoutElement;
class ILayoutInputs;

// The layout components of one UI subtree, found once and kept until its structure changes (a child added,
// removed, moved, shown or hidden; a component added or removed). Only objects with a layout controller and
// the children of such objects take part: nothing else is read or set by a layout.
//
// `Update` lays the subtree out only when something it reads changed since the last time: a rect or an
// enabled flag at or under a taking part object, or on one of their ancestors (stamped on the objects, see
// GameObject::MarkLayoutChanged), or a layout component's settings (LayoutInputs). A layout that moves
// rects runs again next frame, until it settles.
class LayoutTree {
  public:
    // True when it laid the subtree out.
    bool Update(GameObject* root);
    // Lays the subtree out now, whatever changed.
    void Rebuild(GameObject* root);

  private:
    struct Part {
        Component* component;
        ILayoutElement* element;
        ILayoutController* controller;
        ILayoutInputs* inputs;
    };
    struct Node {
        const GameObject* object;
        uint32_t firstPart, partCount;
        bool controls;
    };
    void Collect(GameObject* root);
    bool Visit(GameObject* o, bool parentControls);
    uint64_t Stamp() const;
    uint64_t Inputs(const GameObject* root) const;
    void Run();

    std::vector<Node> nodes_;       // tree order (pre-order)
    std::vector<uint32_t> bottomUp_;  // node indices, children before their parent
    std::vector<Part> parts_;
    std::vector<const GameObject*> spine_;  // the ancestors of taking part objects that take no part
    const GameObject* root_ = nullptr;
    uint64_t structureSeen_ = 0, stampSeen_ = 0, inputsSeen_ = 0;
};

}  // namespace engine
