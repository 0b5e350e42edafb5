#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "profile/OrderedMap.h"
#include "profile/RecordJson.h"
#include "profile/WallTime.h"

// Start-up reads a stored record forgivingly, so one bad field never costs the rest of the record; the
// cloud bundle is outside input and must be exact, or it is refused whole.
enum class RecordReadMode { Lenient, Exact };

// Which keys a map field accepts: canonical decimal integers in [min, max], or texts passing `allowed`.
struct RecordKeys {
    int min = INT_MIN;
    int max = INT_MAX;
    bool (*allowed)(std::string_view) = nullptr;
};

// Reads the fields of one saved record. A field missing from the text keeps its default. A bad value (the
// wrong type, a number out of range of its type, a map key that is not a canonical decimal integer in
// range, a date that does not parse) fails the record in Exact mode; leniently it is logged and the field
// keeps its default (a bad date reads as the minimum date, a bad map or list entry is dropped). A `null`
// collection reads as empty, a `null` entry is dropped, and small mends (clamps) are noted: none of these
// fails.
class RecordReader {
  public:
    explicit RecordReader(std::string_view record, RecordReadMode mode = RecordReadMode::Lenient)
        : record_(record), mode_(mode) {}

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // A bad value at `where`: fails the record in Exact mode, else logs it with what was done instead.
    void Fail(std::string_view where, std::string_view what, std::string_view fallback = "ignored");
    // Logs a mend of the loaded value.
    void Repaired(std::string_view what);

    bool IsObject(const RecordValue& v, std::string_view where);

    // Fields of an object; false when missing or bad (the output is then untouched).
    bool Int(const RecordValue& obj, const char* field, int& out) { return FieldValue(obj, field, out); }
    bool Int64(const RecordValue& obj, const char* field, int64_t& out) {
        return FieldValue(obj, field, out);
    }
    bool Bool(const RecordValue& obj, const char* field, bool& out) { return FieldValue(obj, field, out); }
    // `null` reads as nullopt.
    bool Date(const RecordValue& obj, const char* field, std::optional<WallTime>& out);

    // A map field: integer or text keys per `keys`; values are ints, 64-bit ints, bools, nested maps or
    // element records (a class with `Read(value, reader)`). A `null` value keeps an empty slot when the
    // value is a pointer, else the entry is dropped.
    template <class K, class V>
    void Map(const RecordValue& obj, const char* field, OrderedMap<K, V>& out, RecordKeys keys = {}) {
        if (const RecordValue* m = ObjectField(obj, field)) ReadEntries(*m, field, out, keys);
    }
    // A list field of at most `maxCount` entries; `null` entries are dropped.
    template <class V>
    void List(const RecordValue& obj, const char* field, std::vector<V>& out, size_t maxCount = 10000) {
        const RecordValue* a = ArrayField(obj, field, maxCount);
        if (!a) return;
        for (const RecordValue& e : *a) {
            if (e.is_null()) {
                Repaired(std::string("empty entry of ") + field + " dropped");
                continue;
            }
            V v{};
            if (Value(e, field, v)) out.push_back(std::move(v));
        }
    }

  private:
    bool AsInt(const RecordValue& v, std::string_view where, int& out);
    bool AsInt64(const RecordValue& v, std::string_view where, int64_t& out);
    bool AsBool(const RecordValue& v, std::string_view where, bool& out);
    bool IntKey(const std::string& key, std::string_view where, int& out, int min, int max);
    // A collection field: the object / array, or nullptr when it is missing, `null` or bad.
    const RecordValue* ObjectField(const RecordValue& obj, const char* field);
    const RecordValue* ArrayField(const RecordValue& obj, const char* field, size_t maxCount);

    template <class V>
    bool Value(const RecordValue& v, std::string_view where, V& out) {
        if constexpr (std::is_same_v<V, int>) {
            return AsInt(v, where, out);
        } else if constexpr (std::is_same_v<V, int64_t>) {
            return AsInt64(v, where, out);
        } else if constexpr (std::is_same_v<V, bool>) {
            return AsBool(v, where, out);
        } else if constexpr (record_shape::IsOrderedMap<V>::value) {
            if (!IsObject(v, where)) return false;
            ReadEntries(v, where, out, {});
            return true;
        } else if constexpr (record_shape::IsSharedPtr<V>::value) {
            if (v.is_null()) {
                out = nullptr;
                return true;
            }
            auto element = std::make_shared<typename V::element_type>();
            if (!element->Read(v, *this)) return false;
            out = std::move(element);
            return true;
        } else {
            return out.Read(v, *this);
        }
    }

    template <class V>
    bool FieldValue(const RecordValue& obj, const char* field, V& out) {
        const RecordValue* v = Field(obj, field);
        if (!v) return false;
        V read{};
        if (!Value(*v, field, read)) return false;
        out = read;
        return true;
    }

    template <class K, class V>
    void ReadEntries(const RecordValue& m, std::string_view where, OrderedMap<K, V>& out, RecordKeys keys) {
        for (const auto& [k, v] : m.items()) {
            if (!Ok()) return;
            K key{};
            if constexpr (std::is_same_v<K, int>) {
                if (!IntKey(k, where, key, keys.min, keys.max)) continue;
            } else {
                if (keys.allowed && !keys.allowed(k)) {
                    Fail(where, "unknown key \"" + k + "\"", "entry dropped");
                    continue;
                }
                key = k;
            }
            if (v.is_null() && !record_shape::IsSharedPtr<V>::value) {
                Repaired("empty entry " + k + " of " + std::string(where) + " dropped");
                continue;
            }
            V value{};
            if (Value(v, where, value)) out.Set(key, std::move(value));
        }
    }

    const RecordValue* Field(const RecordValue& obj, const char* field);
    std::string record_;
    RecordReadMode mode_;
    std::string error_;
};
