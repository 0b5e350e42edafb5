#include "core/AnimationListener.h"

#include "engine/data/TypeRegistry.h"

namespace {
const bool registered = engine::TypeRegistry::Register<AnimationListener>("AnimationListener")
                            .Method("SetAnimationEventKey", &AnimationListener::SetAnimationEventKey);
}  // namespace

void AnimationListener::SetAnimationEventKey(const std::string& key) {
    if (auto cb = eventListener) cb(key);
}
