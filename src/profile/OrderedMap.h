#pragma once

#include <algorithm>
#include <utility>
#include <vector>

// A small map that keeps its entries in insertion order: saved records list map entries in the order they
// were first added, and readers of old records expect that order back.
template <class K, class V>
class OrderedMap {
  public:
    using Entry = std::pair<K, V>;

    V* Find(const K& key) {
        auto it = Locate(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    // The value of `key`, or `fallback` when absent.
    V Get(const K& key, V fallback = V{}) const {
        const V* v = Find(key);
        return v ? *v : fallback;
    }
    // Sets the value, appending a new entry at the end when the key is new.
    V& Set(const K& key, V value) {
        V& slot = operator[](key);
        slot = std::move(value);
        return slot;
    }
    V& operator[](const K& key) {
        auto it = Locate(key);
        if (it != entries_.end()) return it->second;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    bool Erase(const K& key) {
        auto it = Locate(key);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void Clear() { entries_.clear(); }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OrderedMap&) const = default;

  private:
    typename std::vector<Entry>::iterator Locate(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    }
    std::vector<Entry> entries_;
};
