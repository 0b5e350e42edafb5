#include "engine/data/TypeRegistry.h"

#include "engine/Log.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};
Tables& T() {
    static Tables t;
    return t;
}

}  // namespace

TypeInfo* TypeRegistry::Add(const std::string& name, std::type_index type,
                            std::function<std::unique_ptr<Component>()> factory) {
    auto& t = T();
    auto& slot = t.byName[name];
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->factory = std::move(factory);
    t.byType[type] = slot.get();
    return slot.get();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& t = T();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const Component& component) {
    auto& t = T();
    auto it = t.byType.find(std::type_index(typeid(component)));
    return it == t.byType.end() ? nullptr : it->second;
}

bool TypeRegistry::Invoke(Component* component, std::string_view method, const MethodArg& arg) {
    if (!component) return false;
    const TypeInfo* info = Find(*component);
    if (!info) {
        LogError("Invoke: unregistered component type for method '" + std::string(method) + "'");
        return false;
    }
    auto it = info->methods.find(method);
    if (it == info->methods.end()) {
        LogError("Invoke: " + info->name + " has no method '" + std::string(method) + "'");
        return false;
    }
    it->second(component, arg);
    return true;
}

bool MethodBinding::Invoke() const {
    Component* c = target.Get();
    if (!c || method.empty()) return false;
    return TypeRegistry::Invoke(c, method, arg);
}

}  // namespace engine
