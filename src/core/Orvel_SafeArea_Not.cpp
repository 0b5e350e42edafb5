#include "core/Orvel_SafeArea_Not.h"

#include "engine/data/TypeRegistry.h"

namespace {
const bool registered = engine::TypeRegistry::Register<Orvel_SafeArea_Not>("Orvel_SafeArea_Not");
}  // namespace
