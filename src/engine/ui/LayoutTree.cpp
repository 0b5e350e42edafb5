#include "engine/ui/LayoutTree.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {
namespace {

// Whether components of this kind play any part in a layout. Asked of every component whenever a tree's
// structure changes, so the answer is kept per type: most components are not layout ones, and four failed
// casts across the interfaces cost far more than one look-up.
bool TakesPart(const Component& c) {
    static std::unordered_map<std::type_index, bool> kinds;
    auto [it, fresh] = kinds.try_emplace(std::type_index(typeid(c)), false);
    if (fresh)
        it->second = dynamic_cast<const ILayoutElement*>(&c) || dynamic_cast<const ILayoutController*>(&c) ||
                     dynamic_cast<const ILayoutInputs*>(&c) || dynamic_cast<const ILayoutIgnorer*>(&c);
    return it->second;
}

}  // namespace

// Children are taken by their own active flag: a group switched on inside a tree that is being activated
// lays out before its children's activation has reached them.
// True when `o` or something under it takes part.
bool LayoutTree::Visit(GameObject* o, int parentGroup, bool parentControls) {
    // Effects and texts come and go under a canvas: subtrees without controllers are looked at only once.
    if (!parentControls)
        if (auto it = free_.find(o); it != free_.end() && o->structureStamp() <= it->second) return false;
    const auto first = static_cast<uint32_t>(parts_.size());
    bool controls = false;
    for (auto& c : o->components()) {
        if (!TakesPart(*c)) continue;
        Part p{c.get(), dynamic_cast<ILayoutElement*>(c.get()), dynamic_cast<ILayoutController*>(c.get()),
               dynamic_cast<ILayoutInputs*>(c.get())};
        if (!p.element && !p.controller && !p.inputs && !dynamic_cast<ILayoutIgnorer*>(c.get())) continue;
        controls = controls || p.controller;
        parts_.push_back(p);
    }
    const bool node = controls || parentControls;
    int group = -1;
    const auto index = static_cast<uint32_t>(nodes_.size());
    if (node) {
        nodes_.push_back({o, first, static_cast<uint32_t>(parts_.size()) - first, controls});
        if (parentControls) {
            group = parentGroup;
        } else {
            group = static_cast<int>(groups_.size());
            groups_.push_back({o, {}, {}, path_});
        }
        groups_[static_cast<size_t>(group)].topDown.push_back(index);
    } else {
        parts_.resize(first);
    }
    path_.push_back(o);
    bool below = false;
    for (int i = 0; i < o->childCount(); ++i)
        if (GameObject* ch = o->GetChild(i); ch->activeSelf()) below = Visit(ch, group, controls) || below;
    path_.pop_back();
    if (node) groups_[static_cast<size_t>(group)].bottomUp.push_back(index);
    if (!parentControls && !node && !below) free_[o] = o->structureStamp();
    return node || below;
}

uint64_t LayoutTree::Stamp(const Group& g) const {
    uint64_t s = 0;
    for (const GameObject* o : g.above) s = std::max(s, o->ownLayoutStamp());
    for (uint32_t n : g.topDown) s = std::max(s, nodes_[n].object->layoutStamp());
    return s;
}

void LayoutTree::Collect(GameObject* root) {
    std::vector<Group> old;
    old.swap(groups_);
    nodes_.clear();
    parts_.clear();
    path_.clear();
    if (free_.size() > 4096) free_.clear();  // objects come and go; forget the gone ones now and then
    Visit(root, -1, false);
    root_ = root;
    structureSeen_ = root->structureStamp();
    for (Group& g : groups_) {
        LayoutInputs shape;
        for (const GameObject* o : g.above) shape.Add(o);
        for (uint32_t n : g.topDown) {
            const Node& node = nodes_[n];
            shape.Add(node.object), shape.Add(node.controls), shape.Add(uint64_t{node.partCount});
            for (uint32_t i = node.firstPart; i < node.firstPart + node.partCount; ++i)
                shape.Add(static_cast<const void*>(parts_[i].component));
        }
        g.shape = shape.value();
    }
    // A group the change left as it was keeps what it last saw, so it runs only if that changed too.
    std::unordered_map<const GameObject*, const Group*> before;
    for (const Group& g : old) before.emplace(g.top, &g);
    for (Group& g : groups_)
        if (auto it = before.find(g.top);
            it != before.end() && it->second->shape == g.shape && !it->second->fresh) {
            g.stampSeen = it->second->stampSeen;
            g.inputsSeen = it->second->inputsSeen;
            g.fresh = false;
        }
}

uint64_t LayoutTree::Inputs(const Group& g) const {
    LayoutInputs in;
    const Vec2 size = root_->transform().size();
    in.Add(size.x), in.Add(size.y);
    for (uint32_t n : g.topDown)
        for (uint32_t i = nodes_[n].firstPart, end = i + nodes_[n].partCount; i < end; ++i) {
            const Part& p = parts_[i];
            in.Add(p.component->enabled());
            if (p.inputs) p.inputs->AddLayoutInputs(in);
        }
    return in.value();
}

void LayoutTree::Run(const Group& g) {
    for (int axis = 0; axis < 2; ++axis) {
        for (uint32_t n : g.bottomUp)
            for (uint32_t i = nodes_[n].firstPart, end = i + nodes_[n].partCount; i < end; ++i)
                if (const Part& p = parts_[i]; p.element && p.component->enabled()) {
                    if (axis == 0)
                        p.element->CalculateLayoutInputHorizontal();
                    else
                        p.element->CalculateLayoutInputVertical();
                }
        for (uint32_t n : g.topDown) {
            const Node& node = nodes_[n];
            if (!node.controls) continue;
            // Self controllers (fitters) before those that place the children.
            for (bool self : {true, false})
                for (uint32_t i = node.firstPart, end = i + node.partCount; i < end; ++i)
                    if (const Part& p = parts_[i];
                        p.controller && p.component->enabled() && p.controller->controlsSelf() == self) {
                        if (axis == 0)
                            p.controller->SetLayoutHorizontal();
                        else
                            p.controller->SetLayoutVertical();
                    }
        }
    }
}

// Taken before the group runs: if it moves anything, it runs again next frame.
bool LayoutTree::UpdateGroup(Group& g) {
    const uint64_t stamp = Stamp(g);
    const uint64_t inputs = Inputs(g);
    if (!g.fresh && stamp == g.stampSeen && inputs == g.inputsSeen) return false;
    g.stampSeen = stamp;
    g.inputsSeen = inputs;
    g.fresh = false;
    Run(g);
    return true;
}

bool LayoutTree::Update(GameObject* root) {
    if (root != root_ || root->structureStamp() != structureSeen_) {
        if (root != root_) groups_.clear();
        Collect(root);
    }
    bool ran = false;
    for (Group& g : groups_) ran = UpdateGroup(g) || ran;
    return ran;
}

void LayoutTree::Rebuild(GameObject* root) {
    groups_.clear();
    Collect(root);
    for (Group& g : groups_) UpdateGroup(g);
}

}  // namespace engine
