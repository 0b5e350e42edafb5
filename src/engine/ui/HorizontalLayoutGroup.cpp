/*
 * Makes the row group known to the type registry under its name.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
void RegisterHorizontalLayoutGroup() {
    TypeRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
}
}  // namespace engine
