#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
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

class FieldCopy;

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

    // Cloning a live object: fields go straight from the original's component into the copy's (see
    // FieldCopy), not through JSON. Null for every other archive.
    virtual FieldCopy* Copying() { return nullptr; }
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

namespace detail {
template <class T>
struct IsDirect
    : std::bool_constant<std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>> {};
template <class T>
struct IsDirect<std::vector<T>> : IsDirect<T> {};
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {};

// What the template writer accepts: no infinities or NaNs.
template <class T>
bool Finite(const T& v) {
    if constexpr (std::is_floating_point_v<T>)
        return std::isfinite(v);
    else if constexpr (std::is_same_v<T, Vec2>)
        return std::isfinite(v.x) && std::isfinite(v.y);
    else if constexpr (std::is_same_v<T, Vec3>)
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    else if constexpr (std::is_same_v<T, Color>)
        return std::isfinite(v.r) && std::isfinite(v.g) && std::isfinite(v.b) && std::isfinite(v.a);
    else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
        for (const auto& e : v)
            if (!Finite(e)) return false;
        return true;
    } else
        return true;
}

inline bool FiniteJson(const nlohmann::json& j) {
    if (j.is_number_float()) return std::isfinite(j.get<double>());
    if (j.is_structured())
        for (auto& e : j)
            if (!FiniteJson(e)) return false;
    return true;
}

// Points a reference at `go` the way a template's reference is resolved: the object, or its first
// component of the referenced type.
template <class Target>
bool Assign(Ref<Target>& ref, GameObject* go) {
    if (!go) return false;
    if constexpr (std::is_same_v<Target, GameObject>) {
        ref = go;
        return true;
    } else {
        Target* c = go->GetComponent<Target>();
        ref = c;
        return c != nullptr;
    }
}

template <class Target>
GameObject* ObjectOf(const Ref<Target>& ref) {
    Target* t = ref.Get();
    if constexpr (std::is_same_v<Target, GameObject>)
        return t;
    else
        return t ? t->gameObject() : nullptr;
}

constexpr uint64_t KeyHash(std::string_view key) {
    uint64_t h = 14695981039346656037ull;
    for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

template <class T>
const void* KindOf() {
    static const char tag = 0;
    return &tag;
}
}  // namespace detail

// Copies one component's fields into a fresh component of the same type, without JSON for plain values:
// the original's Serialize records every field (through an archive that writes), then the copy's Serialize
// takes them back in the same order (through one that reads), so each type's own field list and its
// after-read steps serve cloning. References are kept as the objects they point at and settled once the
// whole clone exists; codec kinds (asset references) go through their codec as a template would. A field
// taken out of order, a failing codec or a value a template cannot hold marks the copy failed.
class FieldCopy {
  public:
    // A reference to settle: `from` is the original's target object.
    struct Link {
        GameObject* from;
        std::function<bool(GameObject*)> resolve;
    };
    // A fresh component's codec fields as written: an equal value is not copied (a template omits it).
    using Defaults = std::vector<std::pair<uint64_t, nlohmann::json>>;

    void Begin(const Defaults* defaults) {
        entries_.clear();
        next_ = 0;
        defaults_ = defaults;
    }
    bool failed() const { return failed_; }
    void Fail() { failed_ = true; }
    std::vector<Link>& links() { return links_; }
    Defaults CodecFields() const {
        Defaults out;
        for (auto& e : entries_)
            if (e.codec) out.emplace_back(e.key, static_cast<Held<nlohmann::json>&>(*e.held).value);
        return out;
    }

    template <class T>
    void Record(Archive& ar, std::string_view key, const T& value) {
        Entry e{detail::KeyHash(key), detail::KindOf<T>(), false, false, nullptr};
        if constexpr (detail::IsRef<T>::value) {
            e.held = std::make_unique<Held<GameObject*>>(detail::ObjectOf(value));
        } else if constexpr (detail::IsRefList<T>::value) {
            std::vector<GameObject*> to;
            to.reserve(value.size());
            for (const auto& r : value) to.push_back(detail::ObjectOf(r));
            e.held = std::make_unique<Held<std::vector<GameObject*>>>(std::move(to));
        } else if constexpr (detail::IsDirect<T>::value) {
            if (!detail::Finite(value)) failed_ = true;
            e.held = std::make_unique<Held<T>>(value);
        } else {
            nlohmann::json j = WriteValue(ar, value);
            if (!detail::FiniteJson(j)) failed_ = true;
            if (defaults_)
                for (auto& d : *defaults_) e.skip = e.skip || (d.first == e.key && d.second == j);
            e.codec = true;
            e.held = std::make_unique<Held<nlohmann::json>>(std::move(j));
        }
        entries_.push_back(std::move(e));
    }

    template <class T>
    void Take(Archive& ar, std::string_view key, T& value) {
        if (next_ >= entries_.size() || entries_[next_].key != detail::KeyHash(key) ||
            entries_[next_].kind != detail::KindOf<T>()) {
            failed_ = true;
            return;
        }
        Entry& e = entries_[next_++];
        if constexpr (detail::IsRef<T>::value) {
            GameObject* from = static_cast<Held<GameObject*>&>(*e.held).value;
            if (from) links_.push_back({from, [&value](GameObject* go) { return detail::Assign(value, go); }});
        } else if constexpr (detail::IsRefList<T>::value) {
            auto& from = static_cast<Held<std::vector<GameObject*>>&>(*e.held).value;
            value = T(from.size());
            T* self = &value;
            for (size_t i = 0; i < from.size(); ++i)
                if (from[i])
                    links_.push_back({from[i], [self, i](GameObject* go) {
                                          return i < self->size() && detail::Assign((*self)[i], go);
                                      }});
        } else if constexpr (detail::IsDirect<T>::value) {
            value = std::move(static_cast<Held<T>&>(*e.held).value);
        } else {
            if (e.skip) return;
            if (!ReadValue(ar, key, static_cast<Held<nlohmann::json>&>(*e.held).value, value)) failed_ = true;
        }
    }

  private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <class V>
    struct Held final : Holder {
        explicit Held(V v) : value(std::move(v)) {}
        V value;
    };
    struct Entry {
        uint64_t key;
        const void* kind;
        bool codec;
        bool skip;
        std::unique_ptr<Holder> held;
    };
    std::vector<Entry> entries_;
    size_t next_ = 0;
    const Defaults* defaults_ = nullptr;
    std::vector<Link> links_;
    bool failed_ = false;
};

template <class T>
void Field(Archive& ar, std::string_view key, T& value) {
    if (FieldCopy* copy = ar.Copying()) {
        if (ar.IsReading())
            copy->Take(ar, key, value);
        else
            copy->Record(ar, key, value);
        return;
    }
    if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(value.Get())>;
        if (ar.IsReading()) {
            const nlohmann::json* j = ar.Get(key);
            if (!j || j->is_null()) return;
            if (!j->is_string()) {
                ar.Fail(key, "expected a path string");
                return;
            }
            ar.DeferReference(key, j->template get<std::string>(),
                              [&value](GameObject* go) { return detail::Assign(value, go); });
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
                    if (j[i].is_null()) continue;  // a reference the writer could not store stays unset
                    if (!j[i].is_string()) return false;
                    T* self = &v;
                    ar.DeferElementReference(key, i, j[i].template get<std::string>(),
                                             [self, i](GameObject* go) {
                                                 return i < self->size() && detail::Assign((*self)[i], go);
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
