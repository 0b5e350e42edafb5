/*
 * A static initialiser runs the registrations once, the core types first.
 */
#include "profile/ProfileTypes.h"

#include "core/CoreTypes.h"

void RegisterProfileTypes() {
    static const bool done = [] {
        RegisterCoreTypes();
        RegisterItem_Reward();
        return true;
    }();
    (void)done;
}
