#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

#include "engine/core/Component.h"
#include "engine/data/Archive.h"

namespace engine {

// The constant argument a bound method may take.
using MethodArg = std::variant<std::monostate, int, std::string>;

// What the template loader knows of a component type: its name, how to make one, and its methods that
// templates may bind by name (buttons, animation events).
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> factory;
    // True for components of this type or of a type derived from it.
    std::function<bool(const Component*)> isInstance;
    std::map<std::string, std::function<void(Component*, const MethodArg&)>, std::less<>> methods;
};

// Registration, in a named function in the component's own .cpp that its library's Register...Types()
// calls (registering a name again replaces its entry in place, so repeats are harmless):
//
//   void RegisterPopup_Notice() {
//       engine::TypeRegistry::Register<Popup_Notice>("Popup_Notice")
//           .Method("OnClick_Yes", &Popup_Notice::OnClick_Yes);
//   }
class TypeRegistry {
  public:
    template <class T>
    class Builder {
      public:
        explicit Builder(TypeInfo* info) : info_(info) {}
        Builder& Method(const std::string& name, void (T::*fn)()) {
            info_->methods[name] = [fn](Component* c, const MethodArg&) { (static_cast<T*>(c)->*fn)(); };
            return *this;
        }
        Builder& Method(const std::string& name, void (T::*fn)(int)) {
            info_->methods[name] = [fn](Component* c, const MethodArg& a) {
                (static_cast<T*>(c)->*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
            };
            return *this;
        }
        Builder& Method(const std::string& name, void (T::*fn)(const std::string&)) {
            info_->methods[name] = [fn](Component* c, const MethodArg& a) {
                static const std::string empty;
                (static_cast<T*>(c)->*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a)
                                                                                 : empty);
            };
            return *this;
        }
        operator bool() const { return info_ != nullptr; }  // NOLINT: lets a registration initialise a bool

      private:
        TypeInfo* info_;
    };

    template <class T>
    static Builder<T> Register(const std::string& name) {
        TypeInfo* info = Add(
            name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
            [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
        return Builder<T>(info);
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(const Component& component);
    // Calls a method of a component by name; false (and a log) when its type has no such method.
    static bool Invoke(Component* component, std::string_view method, const MethodArg& arg);

  private:
    static TypeInfo* Add(const std::string& name, std::type_index type,
                         std::function<std::unique_ptr<Component>()> factory,
                         std::function<bool(const Component*)> isInstance);
};

// A method bound in a template: {"target": path, "component": type, "method": name, "arg": int or string}.
// The component is the first on the target object that is of the named type (or derives from it), and the
// method is looked up in that named type. Invoking a binding whose target is gone does nothing.
struct MethodBinding {
    Ref<Component> target;
    std::string method;
    MethodArg arg;
    const TypeInfo* type = nullptr;  // the named type; unset: the target's own registered type
    bool Invoke() const;
    bool IsSet() const { return !method.empty(); }
};

// Reads and writes a binding; an unknown component type or a method unknown to it fails the load.
template <>
struct FieldCodec<MethodBinding> {
    static bool Read(Archive& ar, std::string_view key, const nlohmann::json& j, MethodBinding& v);
    static nlohmann::json Write(Archive& ar, const MethodBinding& v);
};

}  // namespace engine
