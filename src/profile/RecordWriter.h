#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "profile/OrderedMap.h"
#include "profile/RecordJson.h"
#include "profile/WallTime.h"

// The value forms shared by every record writer: dates as text (null when unset), integer-keyed maps as
// objects with decimal keys in insertion order, lists as arrays, element records through their ToJson,
// an empty pointer as null.
struct RecordWriter {
    static RecordValue Date(const std::optional<WallTime>& t) {
        return t ? RecordValue(t->ToText()) : RecordValue();
    }

    template <class V>
    static RecordValue Value(const V& v) {
        if constexpr (std::is_arithmetic_v<V>) {
            return RecordValue(v);
        } else if constexpr (record_shape::IsSharedPtr<V>::value) {
            return v ? Value(*v) : RecordValue();
        } else if constexpr (record_shape::IsOrderedMap<V>::value) {
            RecordValue j = RecordValue::object();
            for (const auto& [k, e] : v) j[KeyText(k)] = Value(e);
            return j;
        } else if constexpr (record_shape::IsVector<V>::value) {
            RecordValue j = RecordValue::array();
            for (const auto& e : v) j.push_back(Value(e));
            return j;
        } else {
            return v.ToJson();
        }
    }

  private:
    static std::string KeyText(int k) { return std::to_string(k); }
    static const std::string& KeyText(const std::string& k) { return k; }
};
