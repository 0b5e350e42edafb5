/*
 * Registers the vertical layout group with the type registry under its name.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
void RegisterVerticalLayoutGroup() {
    TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
}
}  // namespace engine
