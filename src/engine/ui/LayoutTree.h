#pragma once

#include <cstdint>
#include <unordered_map>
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
// The taking part objects fall into independent groups: each top-most controller with the controlled
// children below it, down to children that control nothing. A group reads only its own objects and the rects
// of the objects above it, so each is checked and laid out on its own, top-most first.
//
// `Update` lays a group out only when something it reads changed since the last time: a rect or an enabled
// flag at or under one of its objects, or on one of their ancestors (stamped on the objects, see
// GameObject::MarkLayoutChanged), or a layout component's settings (LayoutInputs). A group that moves rects
// runs again next frame, until it settles. A structure change re-runs only the groups that it altered.
class LayoutTree {
  public:
    // True when it laid out any part of the subtree.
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
    struct Group {
        const GameObject* top;
        std::vector<uint32_t> topDown, bottomUp;  // node indices
        std::vector<const GameObject*> above;     // the top's ancestors within the subtree
        uint64_t shape = 0;                       // which objects and components, in which order
        uint64_t stampSeen = 0, inputsSeen = 0;
        bool fresh = true;
    };
    void Collect(GameObject* root);
    bool Visit(GameObject* o, int parentGroup, bool parentControls);
    uint64_t Stamp(const Group& g) const;
    uint64_t Inputs(const Group& g) const;
    void Run(const Group& g);
    bool UpdateGroup(Group& g);

    std::vector<Node> nodes_;  // tree order (pre-order)
    std::vector<Part> parts_;
    std::vector<Group> groups_;            // in tree order of their tops
    std::vector<const GameObject*> path_;  // ancestors of the object being visited
    // Subtrees found without any layout controller, with the structure stamp they were seen at: they stay
    // so until their structure stamp moves on (a new object at a freed address starts with no structure).
    std::unordered_map<const GameObject*, uint64_t> free_;
    const GameObject* root_ = nullptr;
    uint64_t structureSeen_ = 0;
};

}  // namespace engine
