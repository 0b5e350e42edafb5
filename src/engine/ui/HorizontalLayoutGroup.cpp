#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {
const bool registered = TypeRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
}
}  // namespace engine
