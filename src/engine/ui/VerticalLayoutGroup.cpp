#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {
const bool registered = TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
}
}  // namespace engine
