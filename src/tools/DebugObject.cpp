#include "tools/DebugObject.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

namespace {

const bool registered = engine::TypeRegistry::Register<DebugObject>("DebugObject");

}  // namespace

void DebugObject::Awake() {
#ifndef PEG_DEV_TOOLS
    gameObject()->SetActive(false);
#endif
}
