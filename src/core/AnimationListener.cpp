/*
 * Registers a component whose method, bound by name, forwards a string key to a replaceable
 * callback.
 */
#include "core/AnimationListener.h"

#include "core/CoreTypes.h"
#include "engine/data/TypeRegistry.h"

void RegisterAnimationListener() {
    engine::TypeRegistry::Register<AnimationListener>("AnimationListener")
        .Method("SetAnimationEventKey", &AnimationListener::SetAnimationEventKey);
}

void AnimationListener::SetAnimationEventKey(const std::string& key) {
    // Calling a copy lets the callback replace or clear eventListener while it runs; an empty one
    // is skipped.
    if (auto cb = eventListener) cb(key);
}
