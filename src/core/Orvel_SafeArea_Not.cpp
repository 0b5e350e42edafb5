/*
 * Registers the marker class by name with the type registry.
 */
#include "core/Orvel_SafeArea_Not.h"

#include "core/CoreTypes.h"
#include "engine/data/TypeRegistry.h"

void RegisterOrvel_SafeArea_Not() {
    engine::TypeRegistry::Register<Orvel_SafeArea_Not>("Orvel_SafeArea_Not");
}
