#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// Saved records keep their field order, so they are always ordered JSON.
using RecordValue = nlohmann::ordered_json;

template <class K, class V>
class OrderedMap;

// The shapes a record field can take, for the shared reader and writer.
namespace record_shape {
template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
}  // namespace record_shape

// Reading and writing the JSON text of saved records and of the cloud bundle. Reading never throws: texts
// that are too large, nested too deeply or not JSON give nullopt with the reason.
class RecordJson {
  public:
    static constexpr size_t kMaxBytes = 1 << 20;  // 1 MiB
    static constexpr int kMaxDepth = 8;           // the deepest record nests 4 levels inside a bundle

    static std::optional<RecordValue> Parse(std::string_view text, std::string& error,
                                            size_t maxBytes = kMaxBytes, int maxDepth = kMaxDepth);
    // Compact form (no indentation); invalid UTF-8 in texts is replaced, never thrown.
    static std::string Dump(const RecordValue& value);
};
