/*
 * Resizes an object along one axis to its minimum or preferred layout size, with both layout
 * passes sharing one routine.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {
void RegisterContentSizeFitter() {
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
}

// Axis 0 is horizontal, 1 vertical. An unconstrained axis returns before anything is measured, so
// its size stays as set elsewhere.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                          : LayoutUtility::GetPreferredSize(gameObject(), axis);
    transform().SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::Serialize(Archive& ar) {
    Field(ar, "horizontalFit", horizontalFit);
    Field(ar, "verticalFit", verticalFit);
}

}  // namespace engine
