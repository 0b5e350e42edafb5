/*
 * Keeps preferences in one map, with typed getters and setters as thin layers over Find and Set.
 * Deleting erases the entry at once, as there is nothing to commit later.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include <utility>

namespace engine {

const PreferenceValue* MemoryPreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryPreferenceStore::Set(std::string_view key, PreferenceValue value) {
    // The map's transparent comparator lets a string_view search without building a string; the
    // key is copied just when it is new.
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // The kind is replaced with the value: after SetFloat and then SetInt on one key, GetFloat
        // gives its default.
        it->second = std::move(value);
    }
}

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) {
    return PreferenceValueOr(Find(key), defaultValue);
}
void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    return PreferenceValueOr(Find(key), defaultValue);
}
void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    // The default becomes a std::string because the template type must be one of the variant's
    // kinds.
    return PreferenceValueOr(Find(key), std::string(defaultValue));
}
void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

}  // namespace engine
