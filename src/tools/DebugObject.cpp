/*
 * Switches its object off on waking unless PEG_DEV_TOOLS is defined; otherwise it does nothing.
 */
#include "tools/DebugObject.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "tools/ToolsTypes.h"

void RegisterDebugObject() {
    engine::TypeRegistry::Register<DebugObject>("DebugObject");
}

void DebugObject::Awake() {
#ifndef PEG_DEV_TOOLS
    gameObject()->SetActive(false);
#endif
}
