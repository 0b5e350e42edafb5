/*
 * Hands a layout the sizes set on the component, one axis at a time, and reads or writes those
 * same fields by name when the component is archived.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/EngineTypes.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
void RegisterLayoutElement() {
    TypeRegistry::Register<LayoutElement>("LayoutElement");
}

LayoutSizes LayoutElement::layoutSizes(int axis) const {
    // Unset fields go out as -1: with only minWidth = 50, axis 0 gives {50, -1, -1}.
    if (axis == 0) return {minWidth, preferredWidth, flexibleWidth};
    return {minHeight, preferredHeight, flexibleHeight};
}

void LayoutElement::Serialize(Archive& ar) {
    Field(ar, "ignoreLayout", ignoreLayout);
    Field(ar, "minWidth", minWidth);
    Field(ar, "minHeight", minHeight);
    Field(ar, "preferredWidth", preferredWidth);
    Field(ar, "preferredHeight", preferredHeight);
    Field(ar, "flexibleWidth", flexibleWidth);
    Field(ar, "flexibleHeight", flexibleHeight);
    Field(ar, "priority", priority);
}

}  // namespace engine
