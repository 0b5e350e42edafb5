#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored preference. The kinds are distinct: a key holds an int, a float or a string, and reading it
// as another kind gives the caller's default.
using PreferenceValue = std::variant<int, float, std::string>;

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// The value of `value` when it holds a T, else `defaultValue` (also when `value` is null).
template <class T>
T PreferenceValueOr(const PreferenceValue* value, T defaultValue) {
    if (value != nullptr) {
        if (const T* held = std::get_if<T>(value)) return *held;
    }
    return defaultValue;
}

}  // namespace engine
