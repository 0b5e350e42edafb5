#pragma once

namespace engine {

class GameObject;

// Lays out a UI subtree: layout elements compute their sizes bottom-up and controllers (fitters, then
// groups) set rects top-down, the widths of the whole subtree before any height. The UI system does it for
// every canvas in the Layout phase of each frame where something the layout reads changed; code that must read sizes or positions back at once (a
// list just filled, a content height to scroll by) calls ForceRebuildLayoutImmediate.
//
// Inactive objects are skipped with their subtrees and take no space; so are disabled components.
class LayoutRebuilder {
  public:
    // Does nothing for a null or inactive object.
    static void ForceRebuildLayoutImmediate(GameObject* root);
};

}  // namespace engine
