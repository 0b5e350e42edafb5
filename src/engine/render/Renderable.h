#pragma once

#include "engine/core/Component.h"

namespace engine {

class DrawList;

// A component that draws. Each frame the renderer walks the scene pre-order (roots, then the persistent
// roots; inactive objects and their subtrees are skipped) and calls `Draw` on every enabled Renderable, so
// items added with equal sort keys come out in tree order, siblings in sibling order. Scopes pushed in
// `Draw` cover the rest of the object and its subtree.
class Renderable : public Component {
  public:
    virtual void Draw(DrawList& list) = 0;
};

}  // namespace engine
