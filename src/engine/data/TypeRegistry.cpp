/*
 * Keeps the process-wide table of component types and calls their methods by name. Add fills a
 * TypeInfo, which lookups then find by name or by a live component's class. A MethodBinding is
 * checked against this table when it is read, while its target is found later, when the archive
 * resolves references. Both Invoke functions end in the same stored method functions.
 */
#include "engine/data/TypeRegistry.h"

#include <cstdint>

#include "engine/Log.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    // Points into the entries that byName owns. The unique_ptr there keeps an entry's address
    // fixed, which bindings holding a TypeInfo rely on.
    std::map<std::type_index, TypeInfo*> byType;
};
Tables& T() {
    static Tables t;
    return t;
}

}  // namespace

TypeInfo* TypeRegistry::Add(const std::string& name, std::type_index type,
                            std::function<std::unique_ptr<Component>()> factory,
                            std::function<bool(const Component*)> isInstance) {
    auto& t = T();
    auto& slot = t.byName[name];
    // A repeated name reuses its TypeInfo, so pointers held elsewhere stay valid and see the new
    // functions. Methods already entered stay until they are overwritten one by one.
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->factory = std::move(factory);
    slot->isInstance = std::move(isInstance);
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
    // The typeid of a reference gives the object's real class, not Component; a base class's entry
    // is not found for a derived object.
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
    // With a type set, the method is looked up there and not in the target's own class, whose
    // entry does not inherit methods: a derived component could otherwise miss one registered for
    // its base.
    if (!type) return TypeRegistry::Invoke(c, method, arg);
    auto it = type->methods.find(method);
    if (it == type->methods.end()) {
        LogError("Invoke: " + type->name + " has no method '" + method + "'");
        return false;
    }
    it->second(c, arg);
    return true;
}

bool FieldCodec<MethodBinding>::Read(Archive& ar, std::string_view key, const nlohmann::json& j,
                                     MethodBinding& v) {
    // Resetting first makes null an unset binding. A value of another wrong kind returns false;
    // the faults below report their own message through Fail and return true.
    v = MethodBinding{};
    if (j.is_null()) return true;
    if (!j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg") {
            ar.Fail(key, "unknown key '" + it.key() + "' in a method binding");
            return true;
        }
    auto comp = j.find("component");
    auto method = j.find("method");
    if (comp == j.end() || !comp->is_string() || method == j.end() || !method->is_string()) {
        ar.Fail(key, "a method binding needs \"component\" and \"method\" strings");
        return true;
    }
    const TypeInfo* info = TypeRegistry::Find(comp->get<std::string>());
    if (!info) {
        ar.Fail(key, "unknown component type '" + comp->get<std::string>() + "'");
        return true;
    }
    if (!info->methods.count(method->get<std::string>())) {
        ar.Fail(key, info->name + " has no method '" + method->get<std::string>() + "'");
        return true;
    }
    v.type = info;
    v.method = method->get<std::string>();
    if (auto arg = j.find("arg"); arg != j.end()) {
        // Compared as 64 bits before narrowing, so 3000000000 is refused and not cut down to an
        // int.
        if (arg->is_number_integer() && arg->get<int64_t>() >= INT32_MIN && arg->get<int64_t>() <= INT32_MAX)
            v.arg = arg->get<int>();
        else if (arg->is_string())
            v.arg = arg->get<std::string>();
        else if (!arg->is_null()) {
            ar.Fail(key, "a method argument is an integer or a string");
            return true;
        }
    }
    auto target = j.find("target");
    if (target == j.end() || target->is_null()) return true;
    if (!target->is_string()) {
        ar.Fail(key, "a binding target is a path string");
        return true;
    }
    // The component is picked once the path is resolved, and the first match in list order wins.
    // The callback holds v by reference, so the binding must stay at its address until then.
    ar.DeferReference(key, target->get<std::string>(), [&v, info](GameObject* go) {
        if (!go) return false;
        for (auto& c : go->components())
            if (info->isInstance && info->isInstance(c.get())) {
                v.target = c.get();
                return true;
            }
        return false;
    });
    return true;
}

nlohmann::json FieldCodec<MethodBinding>::Write(Archive& ar, const MethodBinding& v) {
    if (!v.IsSet()) return nullptr;
    const TypeInfo* info = v.type;
    Component* c = v.target.Get();
    // The named type is preferred, so a derived target stays bound through its base when read
    // again.
    if (!info && c) info = TypeRegistry::Find(*c);
    nlohmann::json out = nlohmann::json::object();
    if (c)
        if (auto path = ar.PathOf(c->gameObject())) out["target"] = *path;
    if (info) out["component"] = info->name;
    out["method"] = v.method;
    if (auto* i = std::get_if<int>(&v.arg)) out["arg"] = *i;
    if (auto* s = std::get_if<std::string>(&v.arg)) out["arg"] = *s;
    return out;
}

}  // namespace engine
