/*
 * Maps property names to the float setters that Animator looks up when it binds a clip's curves.
 */
#include "engine/anim/AnimationProperties.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, AnimationProperties::FloatSetter, std::less<>>& Table() {
    // Built on the first call, so registration during static initialisation finds a live table.
    static std::map<std::string, AnimationProperties::FloatSetter, std::less<>> t;
    return t;
}

}  // namespace

void AnimationProperties::RegisterFloat(std::string name, FloatSetter setter) {
    Table()[std::move(name)] = std::move(setter);
}

const AnimationProperties::FloatSetter* AnimationProperties::FindFloat(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    // An empty setter counts as unregistered.
    return it == t.end() || !it->second ? nullptr : &it->second;
}

}  // namespace engine
