#pragma once

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// Reads or writes one component's fields as a JSON object. Components list their fields once, in Serialize:
//
//   void Serialize(Archive& ar) override { Field(ar, "speed", speed); Field(ar, "target", target); }
//
// and the same list serves the template loader, the writer (which keeps only values that differ from a
// freshly made component's) and cloning. Field kinds: bool, int, float, double, string, Vec2, Vec3, Color,
// enums (as int), std::vector of any field kind, Ref<GameObject> and Ref<T> (references inside the same tree,
// stored as a path of child names from the template root, "" being the root), and any type with a
// FieldCodec specialisation (asset references: sprites, templates, clips...).
class Archive {
  public:
    virtual ~Archive() = default;
    virtual bool IsReading() const = 0;

    // Reading: the stored value, or null when the field is absent (it keeps its default).
    virtual const nlohmann::json* Get(std::string_view key) = 0;
    // Writing: stores the value.
    virtual void Put(std::string_view key, nlohmann::json value) = 0;
    // Reports a field that cannot be read; the load fails with the file and JSON path in the message.
    virtual void Fail(std::string_view key, std::string_view message) = 0;

    // References inside the tree. Reading: `resolve` is called once the whole tree exists, with the object at
    // `path` (null when no object is there); it returns false when the reference cannot be made (no such
    // component), which fails the load. Writing: the path of `target` from the root; for a target outside
    // the tree being written, an external marker when cloning (the clone keeps pointing at it), otherwise
    // nullopt (a template file cannot hold such a reference, so it is not stored).
    virtual void DeferReference(std::string_view key, std::string path,
                                std::function<bool(GameObject*)> resolve) = 0;
    // The same for element `index` of a list field (so errors can name the element).
    virtual void DeferElementReference(std::string_view key, size_t /*index*/, std::string path,
                                       std::function<bool(GameObject*)> resolve) {
        DeferReference(key, std::move(path), std::move(resolve));
    }
    virtual std::optional<std::string> PathOf(const GameObject* target) = 0;
};

// Extension point for field types the engine core does not know (asset references).
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// The shortest decimal text that reads back as the same float, so saved files stay small and exact.
inline nlohmann::json FloatJson(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

template <class T>
const char* ExpectedKind() {
    if constexpr (std::is_same_v<T, bool>)
        return "a boolean";
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
        return "an integer in range";
    else if constexpr (std::is_floating_point_v<T>)
        return "a number";
    else if constexpr (std::is_same_v<T, std::string>)
        return "a string";
    else if constexpr (std::is_same_v<T, Vec2>)
        return "[x, y]";
    else if constexpr (std::is_same_v<T, Vec3>)
        return "[x, y, z]";
    else if constexpr (std::is_same_v<T, Color>)
        return "[r, g, b, a] or \"#RRGGBB(AA)\"";
    else if constexpr (IsVector<T>::value)
        return "a list";
    else
        return "this field's kind";
}
}  // namespace detail

// Converts one value to and from JSON. Returns false (reading) when the JSON has the wrong type.
template <class T>
bool ReadValue(Archive& ar, std::string_view key, const nlohmann::json& j, T& v);
template <class T>
nlohmann::json WriteValue(Archive& ar, const T& v);

template <class T>
void Field(Archive& ar, std::string_view key, T& value) {
    if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(value.Get())>;
        if (ar.IsReading()) {
            const nlohmann::json* j = ar.Get(key);
            if (!j || j->is_null()) return;
            if (!j->is_string()) {
                ar.Fail(key, "expected a path string");
                return;
            }
            ar.DeferReference(key, j->template get<std::string>(), [&value](GameObject* go) {
                if (!go) return false;
                if constexpr (std::is_same_v<Target, GameObject>) {
                    value = go;
                    return true;
                } else {
                    Target* c = go->GetComponent<Target>();
                    value = c;
                    return c != nullptr;
                }
            });
        } else {
            Target* t = value.Get();
            if (!t) return;
            GameObject* go;
            if constexpr (std::is_same_v<Target, GameObject>)
                go = t;
            else
                go = t->gameObject();
            if (auto p = ar.PathOf(go)) ar.Put(key, *p);
        }
    } else if (ar.IsReading()) {
        const nlohmann::json* j = ar.Get(key);
        if (!j) return;
        if (!ReadValue(ar, key, *j, value))
            ar.Fail(key, std::string("wrong type: expected ") + detail::ExpectedKind<T>());
    } else {
        ar.Put(key, WriteValue(ar, value));
    }
}

template <class T>
bool ReadValue(Archive& ar, std::string_view key, const nlohmann::json& j, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number_integer()) return false;
        v = static_cast<T>(j.get<int>());
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) return false;
        if (j.is_number_unsigned()) {
            auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            v = static_cast<T>(u);
        } else {
            auto i = j.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (i < 0 || static_cast<uint64_t>(i) > std::numeric_limits<T>::max()) return false;
            } else {
                if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return false;
            }
            v = static_cast<T>(i);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        v = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vec2>) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
        v = {j[0].get<float>(), j[1].get<float>()};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 2)) return false;
        for (auto& e : j)
            if (!e.is_number()) return false;
        v = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    } else if constexpr (std::is_same_v<T, Color>) {
        // [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            if (s.size() != 7 && s.size() != 9) return false;
            if (s[0] != '#') return false;
            unsigned int rgba[4] = {0, 0, 0, 255};
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                auto hex = [](char c) -> int {
                    if (c >= '0' && c <= '9') return c - '0';
                    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
                    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
                    return -1;
                };
                int hi = hex(s[1 + i * 2]), lo = hex(s[2 + i * 2]);
                if (hi < 0 || lo < 0) return false;
                rgba[i] = static_cast<unsigned int>(hi * 16 + lo);
            }
            v = Color::FromRGBA8(static_cast<uint8_t>(rgba[0]), static_cast<uint8_t>(rgba[1]),
                                 static_cast<uint8_t>(rgba[2]), static_cast<uint8_t>(rgba[3]));
            return true;
        }
        if (!j.is_array() || (j.size() != 4 && j.size() != 3)) return false;
        for (auto& e : j)
            if (!e.is_number()) return false;
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
             j.size() == 4 ? j[3].get<float>() : 1.0f};
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) return false;
        using E = typename T::value_type;
        T out;
        if constexpr (std::is_same_v<E, bool>) {
            for (auto& e : j) {
                bool b = false;
                if (!ReadValue(ar, key, e, b)) return false;
                out.push_back(b);
            }
        } else {
            // Elements are read in place: a codec may defer a reference to its element, and moving `out`
            // into `v` keeps the elements where they are.
            out.resize(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                if constexpr (detail::IsRef<E>::value) {
                    using Target = std::remove_pointer_t<decltype(out[i].Get())>;
                    if (j[i].is_null()) continue;  // a reference the writer could not store stays unset
                    if (!j[i].is_string()) return false;
                    T* self = &v;
                    ar.DeferElementReference(key, i, j[i].template get<std::string>(),
                                             [self, i](GameObject* go) {
                                                 if (!go || i >= self->size()) return false;
                                                 if constexpr (std::is_same_v<Target, GameObject>) {
                                                     (*self)[i] = go;
                                                     return true;
                                                 } else {
                                                     Target* c = go->GetComponent<Target>();
                                                     (*self)[i] = c;
                                                     return c != nullptr;
                                                 }
                                             });
                } else {
                    if (!ReadValue(ar, key, j[i], out[i])) return false;
                }
            }
        }
        v = std::move(out);
    } else {
        return FieldCodec<T>::Read(ar, key, j, v);
    }
    return true;
}

template <class T>
nlohmann::json WriteValue(Archive& ar, const T& v) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return detail::FloatJson(v);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return nlohmann::json::array({detail::FloatJson(v.x), detail::FloatJson(v.y)});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return nlohmann::json::array(
            {detail::FloatJson(v.x), detail::FloatJson(v.y), detail::FloatJson(v.z)});
    } else if constexpr (std::is_same_v<T, Color>) {
        return nlohmann::json::array(
            {detail::FloatJson(v.r), detail::FloatJson(v.g), detail::FloatJson(v.b), detail::FloatJson(v.a)});
    } else if constexpr (detail::IsVector<T>::value) {
        nlohmann::json arr = nlohmann::json::array();
        for (const auto& e : v) {
            if constexpr (detail::IsRef<typename T::value_type>::value) {
                auto* t = e.Get();
                GameObject* go = nullptr;
                if constexpr (std::is_same_v<std::remove_pointer_t<decltype(t)>, GameObject>)
                    go = t;
                else
                    go = t ? t->gameObject() : nullptr;
                auto p = go ? ar.PathOf(go) : std::nullopt;
                arr.push_back(p ? nlohmann::json(*p) : nlohmann::json(nullptr));
            } else {
                arr.push_back(WriteValue(ar, e));
            }
        }
        return arr;
    } else {
        return FieldCodec<T>::Write(ar, v);
    }
}

}  // namespace engine
