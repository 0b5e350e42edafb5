#pragma once

#include <optional>
#include <string>

#include "profile/OrderedMap.h"
#include "profile/RecordJson.h"
#include "profile/WallTime.h"

// The value forms shared by every record writer: dates as text (null when unset), integer-keyed maps as
// objects with decimal keys, in insertion order.
struct RecordWriter {
    static RecordValue Date(const std::optional<WallTime>& t) {
        return t ? RecordValue(t->ToText()) : RecordValue();
    }

    template <class K, class V, class F>
    static RecordValue Map(const OrderedMap<K, V>& map, F&& valueToJson) {
        RecordValue j = RecordValue::object();
        for (const auto& [k, v] : map) j[KeyText(k)] = valueToJson(v);
        return j;
    }
    template <class K, class V>
    static RecordValue Map(const OrderedMap<K, V>& map) {
        return Map(map, [](const V& v) { return RecordValue(v); });
    }

  private:
    static std::string KeyText(int k) { return std::to_string(k); }
    static const std::string& KeyText(const std::string& k) { return k; }
};
