#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {
namespace {

// Children are taken by their own active flag: a group switched on inside a tree that is being activated
// lays out before its children's activation has reached them.
void Calculate(GameObject* o, int axis) {
    for (int i = 0; i < o->childCount(); ++i)
        if (GameObject* ch = o->GetChild(i); ch->activeSelf()) Calculate(ch, axis);
    for (auto& c : o->components())
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get()); e && c->enabled()) {
            if (axis == 0)
                e->CalculateLayoutInputHorizontal();
            else
                e->CalculateLayoutInputVertical();
        }
}

void Control(GameObject* o, int axis) {
    for (bool self : {true, false})
        for (auto& c : o->components())
            if (auto* lc = dynamic_cast<ILayoutController*>(c.get());
                lc && c->enabled() && lc->controlsSelf() == self) {
                if (axis == 0)
                    lc->SetLayoutHorizontal();
                else
                    lc->SetLayoutVertical();
            }
    for (int i = 0; i < o->childCount(); ++i)
        if (GameObject* ch = o->GetChild(i); ch->activeSelf()) Control(ch, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(root, axis);
        Control(root, axis);
    }
}

}  // namespace engine
