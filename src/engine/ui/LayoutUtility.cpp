/*
 * Combines what an object's enabled layout elements report into one size per axis, applying the
 * same priority rule to each field of LayoutSizes separately.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {
namespace {

template <class Pick>
float Property(const GameObject* object, int axis, Pick pick) {
    if (!object) return 0;
    float result = 0;
    int best = INT_MIN;
    for (auto& c : object->components()) {
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e || !c->enabled()) continue;
        float v = pick(e->layoutSizes(axis));
        // Skipped before priorities are compared, so an element can win one field and leave
        // another: at priority 1 with min -1 and preferred 80, it overrides a priority 0 preferred
        // of 120 but not its min of 40.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > best) {
            best = p;
            result = v;
        } else if (p == best) {
            result = std::max(result, v);
        }
    }
    return result;
}

}  // namespace

float LayoutUtility::GetMinSize(const GameObject* object, int axis) {
    return Property(object, axis, [](const LayoutSizes& s) { return s.min; });
}

float LayoutUtility::GetPreferredSize(const GameObject* object, int axis) {
    // The two may come from different elements: min 100 with preferred 60 gives 100.
    return std::max(GetMinSize(object, axis),
                    Property(object, axis, [](const LayoutSizes& s) { return s.preferred; }));
}

float LayoutUtility::GetFlexibleSize(const GameObject* object, int axis) {
    return Property(object, axis, [](const LayoutSizes& s) { return s.flexible; });
}

}  // namespace engine
