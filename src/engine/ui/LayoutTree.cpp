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
bool LayoutTree::Visit(GameObject* o, bool parentControls) {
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
    const auto index = static_cast<uint32_t>(nodes_.size());
    if (node)
        nodes_.push_back({o, first, static_cast<uint32_t>(parts_.size()) - first, controls});
    else
        parts_.resize(first);
    bool below = false;
    for (int i = 0; i < o->childCount(); ++i)
        if (GameObject* ch = o->GetChild(i); ch->activeSelf()) below = Visit(ch, controls) || below;
    if (node) bottomUp_.push_back(index);
    if (!node && below) spine_.push_back(o);
    return node || below;
}

uint64_t LayoutTree::Stamp() const {
    uint64_t s = 0;
    for (const GameObject* o : spine_) s = std::max(s, o->ownLayoutStamp());
    for (const Node& n : nodes_) s = std::max(s, n.object->layoutStamp());
    return s;
}

void LayoutTree::Collect(GameObject* root) {
    nodes_.clear();
    bottomUp_.clear();
    parts_.clear();
    spine_.clear();
    Visit(root, false);
    root_ = root;
    structureSeen_ = root->structureStamp();
}

uint64_t LayoutTree::Inputs(const GameObject* root) const {
    LayoutInputs in;
    const Vec2 size = root->transform().size();
    in.Add(size.x), in.Add(size.y);
    for (const Part& p : parts_) {
        in.Add(p.component->enabled());
        if (p.inputs) p.inputs->AddLayoutInputs(in);
    }
    return in.value();
}

void LayoutTree::Run() {
    for (int axis = 0; axis < 2; ++axis) {
        for (uint32_t n : bottomUp_)
            for (uint32_t i = nodes_[n].firstPart, end = i + nodes_[n].partCount; i < end; ++i)
                if (const Part& p = parts_[i]; p.element && p.component->enabled()) {
                    if (axis == 0)
                        p.element->CalculateLayoutInputHorizontal();
                    else
                        p.element->CalculateLayoutInputVertical();
                }
        for (const Node& node : nodes_) {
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

bool LayoutTree::Update(GameObject* root) {
    bool changed = false;
    if (root != root_ || root->structureStamp() != structureSeen_) {
        Collect(root);
        changed = true;
    }
    // Taken before the layout runs: if it moves anything, it runs again next frame.
    const uint64_t stamp = Stamp();
    const uint64_t inputs = Inputs(root);
    if (!changed && stamp == stampSeen_ && inputs == inputsSeen_) return false;
    stampSeen_ = stamp;
    inputsSeen_ = inputs;
    Run();
    return true;
}

void LayoutTree::Rebuild(GameObject* root) {
    Collect(root);
    stampSeen_ = Stamp();
    inputsSeen_ = Inputs(root);
    Run();
}

}  // namespace engine
